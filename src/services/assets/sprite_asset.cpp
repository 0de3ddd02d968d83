/*
 * Reads the two dot sprite recipes from JSON through one constant key table, which marks both keys
 * as required and fills the caller's asset.
 */
#include "services/assets/sprite_asset.h"

#include "settings/key_table.h"

namespace game {
namespace {
const settings::Table<SpriteAsset> kSpriteKeys{{
    settings::Required(records::Content("circleSprite", &SpriteAsset::CircleSprite)),
    settings::Required(records::Content("coinSprite", &SpriteAsset::CoinSprite)),
}};
}  // namespace

void LoadSpriteAsset(const nlohmann::json& root, SpriteAsset& asset, const settings::Report& report) {
  kSpriteKeys.Apply(root, asset, report);
}

}  // namespace game
