#pragma once
// The registry of the authored records: audio, missions, shop items and the play-field sprites. It
// loads them from the assets folder when it is created, so it must be created before anything that
// reads them (the audio controller reads the audio records when it is created), and it lives for the
// whole run of the application.
//
// Files (in the assets folder, game::SceneSettings::AssetsDir() unless the constructor names one):
//   audio.json       AudioAsset
//   missions.json    MissionAsset and the mission controller's ladder settings
//   shop_items.json  ShopItemAsset and the shop's last offered item
//   sprites.json     SpriteAsset
// A missing or broken file is logged as an error and leaves that record at its defaults; a broken
// member or entry is logged as a warning and skipped. Nothing here throws.
#include <string>

#include "platform/core/component.h"
#include "progression/mission_asset.h"
#include "progression/shop_item_asset.h"
#include "services/assets/audio_asset.h"
#include "services/assets/record_json.h"
#include "services/assets/sprite_asset.h"

namespace game {

class AssetController : public eng::ComponentOf<AssetController> {
 public:
  static AssetController* Instance;

  explicit AssetController(std::string assetsDir = {}) : _assetsDir(std::move(assetsDir)) {}

  ::game::AudioAsset AudioAsset;
  ::game::MissionAsset MissionAsset;
  ::game::ShopItemAsset ShopItemAsset;
  ::game::SpriteAsset SpriteAsset;
  // Settings authored beside the records they index.
  MissionLadderSettings MissionLadder;
  ShopSettings Shop;

  // Puts every record back to its defaults and reads all four files from the folder. Returns every
  // problem found (each is also logged); empty when all files were read cleanly.
  records::Problems Load(const std::string& assetsDir);
  const std::string& AssetsDir() const { return _assetsDir; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::string _assetsDir;
};

}  // namespace game
