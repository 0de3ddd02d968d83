#pragma once
namespace game {
// The start-up screen: the studio's logo over a dark backdrop, and the controller that loads the
// game scene behind it. Also creates the asset registry, which every later scene reads.
void BuildLoadingScene();
}  // namespace game
