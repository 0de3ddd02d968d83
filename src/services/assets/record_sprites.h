#pragma once
// Turns the sprite recipes of the authored records into sprites (256 px, one world unit across).
// A recipe's sprite exists at once, with its texture's size, but its pixels are painted only when
// something needs them:
//   - asked for ahead of use (RecordSprite, PrefetchRecordSprite): the bakery paints it a band of
//     rows at a time within a small budget of each drawn frame, oldest request first;
//   - drawn or read before the bakery got to it: painted whole there and then.
// Each picture is painted once for the whole run. A headless run that draws nothing paints nothing.
#include <cstddef>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "services/assets/generated_content.h"

namespace game {

// The sprite a recipe draws, its pixels asked for (whatever asks for a sprite mostly draws it
// soon); an empty sprite for an empty or unknown recipe.
const eng::Sprite& RecordSprite(const GeneratedContent& recipe);
// The same sprite without asking for its pixels yet: for pictures that may never be shown, such
// as the shop's cards, which prefetch their picture when they come near the view.
const eng::Sprite& RecordSpriteOnDemand(const GeneratedContent& recipe);
// Asks for a recipe's pixels ahead of use (nothing when they are painted or asked for already).
void PrefetchRecordSprite(const GeneratedContent& recipe);

namespace record_sprites {
// Rows painted between two looks at the clock: a band costs well under a millisecond.
constexpr int kBandRows = 16;
// What a drawn frame gives the bakery: with the rest of the frame's work it stays far inside a
// frame at 60 Hz.
constexpr double kFrameBudgetSeconds = 0.003;

// Paints asked-for pictures, a band at a time, until `seconds` have passed (at least one band).
// True while more is asked for.
bool Bake(double seconds);
// Whether a recipe's picture is asked for and not painted yet.
bool Queued(const GeneratedContent& recipe);
// Whether a recipe's picture is painted.
bool Painted(const GeneratedContent& recipe);
// Pictures painted since start-up: every one exactly once.
std::size_t PicturesPainted();
}  // namespace record_sprites

// Drives the bakery once a frame, just before drawing, in runs that draw (headless runs paint a
// picture only when it is drawn). Created by the first request.
class RecordSpriteBakery : public eng::EngineSystem {
 public:
  void AfterRoutines() override;
};

}  // namespace game
