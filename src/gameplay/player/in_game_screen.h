#pragma once
// Whether the in-game screen is the active screen. The player and the joystick only play while it
// is: on menus and overlays they stand still.
//
// The screen stack does not answer this yet, so for now the in-game screen counts as always
// active. Connect this one function to the screen controller's active-screen query when it lands.

namespace game {

inline bool InGameScreenActive() { return true; }

}  // namespace game
