#pragma once
// Makes what the game's look draws with: the rounded nine-slice sprites of panels, buttons and bars
// (generated, so any size stays crisp) and the fonts by name (the rounded title face, the icon
// font). Call once before the game scene's sprites are generated; calling again is harmless.
namespace game::style {

void RegisterStyleAssets();

}  // namespace game::style
