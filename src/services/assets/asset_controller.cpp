#include "services/assets/asset_controller.h"

#include "diagnostics/debug.h"
#include "platform/core/game_object.h"
#include "settings/json_file.h"
#include "settings/scene_settings.h"

namespace game {

AssetController* AssetController::Instance = nullptr;

namespace {
// Reads one file and hands its JSON to the record's loader with a report that names the file; a file
// that cannot be read leaves the record as it is.
template <class LoadRecord>
void LoadFile(const std::string& dir, const char* file, records::Problems& all, LoadRecord loadRecord) {
  const std::string path = dir + "/" + file;
  nlohmann::json root;
  std::string error;
  if (!settings::ReadJsonObject(path, root, error)) {
    std::string line = error + "; the defaults are used";
    Debug::LogError("Asset Error - " + line);
    all.push_back(line);
    return;
  }
  std::vector<settings::Problem> problems;
  loadRecord(root, settings::Report(path, problems));
  for (auto& p : problems) {
    Debug::LogWarning("Asset Warning - " + p.Text());
    all.push_back(p.Text());
  }
}
}  // namespace

records::Problems AssetController::Load(const std::string& assetsDir) {
  _assetsDir = assetsDir;
  AudioAsset = {};
  MissionAsset = {};
  ShopItemAsset = {};
  SpriteAsset = {};
  MissionLadder = {};
  Shop = {};
  records::Problems all;
  LoadFile(assetsDir, "audio.json", all,
           [&](auto& j, const settings::Report& report) { LoadAudioAsset(j, AudioAsset, report); });
  LoadFile(assetsDir, "missions.json", all,
           [&](auto& j, const settings::Report& report) { LoadMissionAsset(j, MissionAsset, MissionLadder, report); });
  // The shop always has item 1, even without its file, and then offers only that one.
  bool shopRead = false;
  LoadFile(assetsDir, "shop_items.json", all, [&](auto& j, const settings::Report& report) {
    shopRead = true;
    LoadShopItemAsset(j, ShopItemAsset, Shop, report);
  });
  if (!shopRead) {
    ShopItemAsset.ShopItemDictionary[ShopItemType::ShopItem1] = DefaultShopItem();
    Shop.LastShopItemType = ShopItemType::ShopItem1;
  }
  LoadFile(assetsDir, "sprites.json", all,
           [&](auto& j, const settings::Report& report) { LoadSpriteAsset(j, SpriteAsset, report); });
  return all;
}

void AssetController::OnCreate() {
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  Load(_assetsDir.empty() ? SceneSettings::AssetsDir() : _assetsDir);
}

void AssetController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

}  // namespace game
