#pragma once
// The calls the player makes on its size label. The label's growth, reset, colour and fade are not
// built yet; these four functions are the one place to connect them (SizeText::Grow, ResetSize,
// its text colour and its fade) once the label has them.
#include "platform/core/math.h"

namespace game {

class SizeText;

namespace player_label {

// Shows the size and tweens the label to the size's scale.
void Grow(SizeText* label, int size);
// Size 1, text "1", scale 1 at once.
void ResetSize(SizeText* label);
void SetTextColor(SizeText* label, eng::Color color);
// Fades the text to transparent.
void FadeOut(SizeText* label, float seconds);

}  // namespace player_label
}  // namespace game
