/*
 * Four calls on the player's size label, each accepting a null label; none of them changes the
 * label or reads its other argument.
 */
#include "gameplay/player/player_label.h"

#include "gameplay/size_text/size_text.h"

namespace game::player_label {

void Grow(SizeText* label, int /*size*/) {
  if (!label) return;
}

void ResetSize(SizeText* label) {
  if (!label) return;
}

void SetTextColor(SizeText* label, eng::Color /*color*/) {
  if (!label) return;
}

void FadeOut(SizeText* label, float /*seconds*/) {
  if (!label) return;
}

}  // namespace game::player_label
