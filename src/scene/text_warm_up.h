#pragma once
// The texts of a scene built a step a frame, made ready before it is first drawn: each text on its
// screen canvases is laid out once as its first frame will draw it. That makes the glyph caches of
// its fonts and sizes (a couple of milliseconds each, for the font's metrics) and rasterises its
// glyphs, so that the first frame of the main menu (or of the age gate) does not pay for every
// text of every screen at once.
#include "platform/core/scene.h"

namespace game {
// For SceneRecipe::makeWarmUp: texts are laid out until the frame's budget is spent, the rest on
// later frames.
eng::SceneRecipe::WarmUp WarmUpTexts();
}  // namespace game
