#pragma once
// The play-field sprites of the dots. Both are generated when the game loads (generated_content.h);
// the defaults below stand when the sprite file is missing or broken.
#include <nlohmann/json.hpp>

#include "services/assets/generated_content.h"
#include "settings/problems.h"

namespace game {

struct SpriteAsset {
  // An ordinary dot: a plain white disc, tinted by the dot's colour at run time.
  GeneratedContent CircleSprite{"circle", {{"color", "#FFFFFFFF"}}};
  // A coin dot.
  GeneratedContent CoinSprite{"coin", {{"face", "#FFC83DFF"}, {"rim", "#C98A12FF"}}};
};

// Reads {"circleSprite": recipe, "coinSprite": recipe}; what is wrong is reported and keeps its default.
void LoadSpriteAsset(const nlohmann::json& root, SpriteAsset& asset, const settings::Report& report);

}  // namespace game
