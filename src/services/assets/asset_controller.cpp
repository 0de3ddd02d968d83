#include "services/assets/asset_controller.h"

#include "diagnostics/debug.h"
#include "platform/core/game_object.h"
#include "settings/scene_settings.h"

namespace game {

AssetController* AssetController::Instance = nullptr;

namespace {
// Reads one file and hands its JSON to the record's loader; a file that cannot be read leaves the
// record as it is.
template <class LoadRecord>
void LoadFile(const std::string& dir, const char* file, records::Problems& all, LoadRecord loadRecord) {
  nlohmann::json root;
  std::string error;
  if (!records::ReadJsonFile(dir + "/" + file, root, error)) {
    std::string line = error + "; the defaults are used";
    Debug::LogError("Asset Error - " + line);
    all.push_back(line);
    return;
  }
  records::Problems problems;
  loadRecord(root, problems);
  for (auto& p : problems) {
    Debug::LogWarning(std::string("Asset Warning - ") + file + ": " + p);
    all.push_back(std::string(file) + ": " + p);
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
  LoadFile(assetsDir, "audio.json", all, [&](auto& j, auto& p) { LoadAudioAsset(j, AudioAsset, p); });
  LoadFile(assetsDir, "missions.json", all,
           [&](auto& j, auto& p) { LoadMissionAsset(j, MissionAsset, MissionLadder, p); });
  // The shop always has item 1, even without its file.
  bool shopRead = false;
  LoadFile(assetsDir, "shop_items.json", all, [&](auto& j, auto& p) {
    shopRead = true;
    LoadShopItemAsset(j, ShopItemAsset, Shop, p);
  });
  if (!shopRead) ShopItemAsset.ShopItemDictionary[ShopItemType::ShopItem1] = DefaultShopItem();
  LoadFile(assetsDir, "sprites.json", all, [&](auto& j, auto& p) { LoadSpriteAsset(j, SpriteAsset, p); });
  return all;
}

void AssetController::OnCreate() {
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  Load(_assetsDir.empty() ? SceneSettings::AssetsDir() : _assetsDir);
}

void AssetController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

}  // namespace game
