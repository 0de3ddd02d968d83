#pragma once
namespace game {
// The start-up screen: the studio's logo over a dark backdrop, and the controller that loads the
// game scene behind it. Also creates, before anything else, the debug object with the log file,
// and then the asset registry, which every later scene reads; both are kept across scene loads.
void BuildLoadingScene();
}  // namespace game
