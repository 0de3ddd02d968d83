#include "services/assets/sprite_asset.h"

namespace game {

void LoadSpriteAsset(const nlohmann::json& root, SpriteAsset& asset, records::Problems& problems) {
  if (!root.contains("CircleSprite")) problems.push_back("sprites: no CircleSprite, the plain disc is used");
  if (!root.contains("CoinSprite")) problems.push_back("sprites: no CoinSprite, the plain coin is used");
  records::ReadContent(root, "CircleSprite", asset.CircleSprite, "sprites", problems);
  records::ReadContent(root, "CoinSprite", asset.CoinSprite, "sprites", problems);
}

}  // namespace game
