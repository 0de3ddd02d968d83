#pragma once
// Input-script lines aimed at UI objects, so that tests tap "the Play button" rather than pixels:
//
//   engine.RunFrames(1);                                        // the layout is up to date
//   auto script = eng::InputScript::Parse(eng::TapLine(0, *playButton), error);
//   eng::InputScriptPlayer::Get().Play(*script);
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace eng {

// The centre of the object's UI rectangle in screen pixels (origin bottom-left), as the last
// layout placed it; the object's position when it has no rectangle.
Vector2 ScreenCentreOf(const GameObject& uiObject);
// "FRAME tap X Y" at that centre, in script coordinates of the current screen.
std::string TapLine(long frame, const GameObject& uiObject);

}  // namespace eng
