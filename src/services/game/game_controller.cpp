/*
 * Keeps the game-wide state and device actions on one persistent object: coins, score, frame rate,
 * pausing, vibration, camera shake and store pages. Coin changes are written to the save record,
 * saved at once and then shown by the registered view; score changes reach the record and the view
 * but are not saved here. Without a save controller, both do nothing. OnCreate must run before the
 * store and rating methods, because it builds the links they open.
 */
#include "services/game/game_controller.h"

#include <algorithm>
#include <cctype>

#include "diagnostics/debug.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "progression/mission_controller.h"
#include "settings/scene_settings.h"
#include "services/assets/asset_controller.h"
#include "services/audio/audio_controller.h"
#include "services/game/number_text.h"
#include "services/game/ui_view_counter.h"
#include "services/save/save_game_controller.h"
#include "util/color_extension.h"
#include "util/string_extension.h"

namespace game {
namespace {
// Points into the save controller's live data, so a write through it changes the record directly.
// It is null without a save controller, and callers have to check for that.
SaveGameData* Record() { return SaveGameController::Instance ? &SaveGameController::Instance->SaveGameData() : nullptr; }
void Save() {
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
}
std::string Lower(std::string s) {
  // Taken as unsigned char because tolower is undefined for negative values, which bytes outside
  // ASCII can have where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
// Treats chars as a set, not as a sequence: "- " removes every hyphen and every space, wherever
// they stand.
std::string WithoutChars(std::string s, const std::string& chars) {
  std::erase_if(s, [&](char c) { return chars.find(c) != std::string::npos; });
  return s;
}
}  // namespace

namespace {
using Settings = GameControllerSettings;
// As the tables get names without enum values, the order in each of these lists must follow its
// enum.
constexpr std::array<std::string_view, 3> kFrameRateNames{"Uncapped", "ThirtyFramesPerSecond", "SixtyFramesPerSecond"};
constexpr std::array<std::string_view, 2> kCurrencyColorNames{"MatchCurrencyTextColor", "SetToColor"};
constexpr std::array<std::string_view, 2> kRewardAmountNames{"MatchShopItemTypePrice", "SetToAmount"};
constexpr std::array<std::string_view, 3> kBuildNames{"DebugBuild", "QABuild", "PublishBuild"};

const settings::Section<Settings> kGameSettings{"game", {{
    settings::Enum("targetFrameRate", &Settings::targetFrameRate, kFrameRateNames),
    settings::Flag("multiTouchEnabled", &Settings::multiTouchEnabled),
    settings::Text("currencyName", &Settings::currencyName),
    settings::Enum("currencyColorType", &Settings::currencyColorType, kCurrencyColorNames),
    settings::Colour("currencyColor", &Settings::currencyColor),
    settings::Enum("rewardAmountType", &Settings::rewardAmountType, kRewardAmountNames),
    settings::Choice("rewardShopItemType", &Settings::rewardShopItemType, "a shop item \"ShopItem1\" ... \"ShopItem50\"",
                     ParseShopItemType, ShopItemName),
    settings::Number("rewardAmount", &Settings::rewardAmount, settings::AtLeast(0)),
    settings::Colour("rewardColor", &Settings::rewardColor),
    settings::Colour("warningColor", &Settings::warningColor),
    settings::Enum("buildType", &Settings::buildType, kBuildNames),
    settings::Number("appleID", &Settings::appleID, settings::AtLeast(0)),
    settings::Text("androidStoreHost", &Settings::androidStoreHost),
    settings::Text("iOSStoreHost", &Settings::iOSStoreHost),
    settings::Text("androidPackagePrefix", &Settings::androidPackagePrefix),
    settings::Text("appName", &Settings::appName, true),
}}};
}  // namespace

GameControllerSettings GameControllerSettings::FromSceneSettings() { return kGameSettings.Read(); }

void GameController::OnCreate() {
  // A duplicate returns before it is made persistent and before it derives any links.
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  DeriveStoreLinks();
}

// The update methods test the view pointers only for null, so a registered view must be replaced
// or cleared before it is destroyed.
void GameController::RegisterView(UIViewCoin* coin) { _uiViewCoin = coin; }
void GameController::RegisterView(UIViewScore* score) { _uiViewScore = score; }
void GameController::SetCurrencyColorText(eng::Text* text) { _currencyColorText = text; }

void GameController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void GameController::OnSceneStart() {
  switch (_settings.targetFrameRate) {
    case TargetFrameRateType::SixtyFramesPerSecond:
      eng::Application::targetFrameRate = 60;
      eng::Application::vSyncCount = 0;
      break;
    case TargetFrameRateType::ThirtyFramesPerSecond:
      eng::Application::targetFrameRate = 30;
      eng::Application::vSyncCount = 2;
      break;
    case TargetFrameRateType::Uncapped:
      // Leaves both values as they are, so a limit set earlier stays in force.
      break;
  }
  eng::Input::Get().multiTouchEnabled = _settings.multiTouchEnabled;
}

void GameController::AddCoin(int amount, float duration) {
  auto* record = Record();
  if (!record) return;
  record->Coin = SaturatingAdd(record->Coin, amount);
  Save();
  // The view receives only the duration, not the amount, so the record has to hold the new balance
  // before this call.
  if (_uiViewCoin) _uiViewCoin->UpdateCoinText(duration);
}

void GameController::RemoveCoin(int amount, float duration) {
  auto* record = Record();
  if (!record) return;
  // Removing more than there is empties the balance without any sign of failure: 30 coins less 50
  // leaves 0. A caller that sells something must compare the price with the balance first.
  record->Coin = std::max(0, SaturatingSubtract(record->Coin, amount));
  Save();
  if (_uiViewCoin) _uiViewCoin->UpdateCoinText(duration);
}

void GameController::SetCoin(int amount, float duration) {
  auto* record = Record();
  if (!record) return;
  record->Coin = std::max(0, amount);
  Save();
  if (_uiViewCoin) _uiViewCoin->UpdateCoinText(duration);
}

void GameController::AddScore(int amount, float duration) {
  auto* record = Record();
  if (!record) return;
  record->Score = SaturatingAdd(record->Score, amount);
  if (_uiViewScore) _uiViewScore->UpdateScoreText(duration);
  // The missions get the new total, not the amount added: adding 5 to a score of 10 sets their
  // counter to 15.
  if (auto* missions = MissionController::Instance)
    missions->UpdateMissionGroupCounter(missions->ScoreMissionTypeGroupList(), record->Score,
                                        MissionController::MissionCounterType::SetToCounter);
}

void GameController::SetScore(int amount, float duration) {
  auto* record = Record();
  if (!record) return;
  // The lowest score this can store is 1, so SetScore(0) also gives 1. Unlike AddScore, it does
  // not update the missions.
  record->Score = amount <= 0 ? 1 : amount;
  if (_uiViewScore) _uiViewScore->UpdateScoreText(duration);
}

std::string GameController::NumberToStringCommaNumber(int number) { return FormatGroupedNumber(number); }

void GameController::PauseGame() { eng::Time::timeScale = 0; }
// Returns to normal speed, not to the scale in force before the pause. Pauses are not counted, so
// one resume ends them all.
void GameController::ResumeGame() { eng::Time::timeScale = 1; }

void GameController::Vibrate() {
  auto* record = Record();
  // Without a save record the player's choice is unknown, and the device does not vibrate.
  if (record && record->VibrateEnabled) eng::Device::Vibrate();
}

void GameController::ShakeCamera(float duration, float strength, int vibrato, float randomness) {
  // A shake asked for while another runs is dropped, not queued.
  if (_shakingCamera) return;
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  // Set only once a camera is found; set earlier, a missing camera would leave the flag on and
  // block all later shakes.
  _shakingCamera = true;
  // A tween can end by completing or by being killed, and both must clear the flag or no further
  // shake would start. The callbacks hold this controller, so it has to outlive the tween.
  eng::tween::ShakePosition(camera->transform(), duration, strength, vibrato, randomness, true)
      .OnComplete([this] { _shakingCamera = false; })
      .OnKill([this] { _shakingCamera = false; });
}

bool GameController::CheckInternetAvailability() const {
  return eng::Device::internetReachability() != eng::Device::NetworkReachability::NotReachable;
}

void GameController::RateGame() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(SoundEffectType::ButtonClick);
  switch (eng::Application::platform) {
    case eng::Application::Platform::Android:
      eng::Device::OpenURL(_androidURL);
      break;
    case eng::Application::Platform::IPhonePlayer:
      // Joined with "&" because the link already has a query, the "?mt=8" that DeriveStoreLinks
      // puts at its end.
      eng::Device::OpenURL(_iOSURL + "&action=write-review");
      break;
    case eng::Application::Platform::Desktop:
      break;
  }
}

// Gives null when there is no pool or the pool has no object to hand out. The bar is placed once,
// at the target's position plus the offset; a caller whose target moves must move the bar itself.
eng::GameObject* GameController::GetWorldUIProgressBarFromPool(PoolController::PoolType poolType,
                                                               eng::Transform& parentTransformContainer,
                                                               const eng::Transform& targetTransform,
                                                               eng::Vector3 targetBufferPosition) {
  if (!PoolController::Instance) return nullptr;
  eng::GameObject* object = PoolController::Instance->GetPooledObject(poolType);
  if (!object) return nullptr;
  object->SetActive(true);
  object->transform().SetPosition(targetTransform.position() + targetBufferPosition);
  object->SetParent(&parentTransformContainer.gameObject(), true);
  return object;
}

eng::Color GameController::CurrencyColor() const {
  switch (_settings.currencyColorType) {
    case CurrencyColorType::MatchCurrencyTextColor:
      // White stands in until a currency text has been registered.
      return _currencyColorText ? _currencyColorText->color : eng::Color::White();
    case CurrencyColorType::SetToColor:
      return _settings.currencyColor;
  }
  return eng::Color::White();
}

// The shop price counts only if the settings ask for it, the asset registry exists and the item is
// listed. In every other case the fixed rewardAmount is used.
int GameController::DerivedVideoRewardAmount() const {
  if (_settings.rewardAmountType == CurrencyRewardVideoAdRewardAmountType::SetToAmount) return _settings.rewardAmount;
  if (!AssetController::Instance) return _settings.rewardAmount;
  const auto& items = AssetController::Instance->ShopItemAsset.ShopItemDictionary;
  auto it = items.find(_settings.rewardShopItemType);
  return it == items.end() ? _settings.rewardAmount : it->second.Price;
}

void GameController::DeriveStoreLinks() {
  // The key table already sets this limit; the check here also covers settings that did not come
  // through it.
  if (_settings.appleID < 0) _settings.appleID = 0;
  std::string appName = _settings.appName;
  if (appName.empty()) {
    // The project's folder: the second-to-last part of the data folder's path.
    std::string path = eng::Application::persistentDataPath;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is stored too. "/data/My Game/files" gives
    // "", "data", "My Game" and "files", so the name is "My Game". A path without a slash gives
    // one part and leaves the name empty.
    for (std::size_t i = 0; i <= path.size(); ++i)
      if (i == path.size() || path[i] == '/') {
        parts.push_back(path.substr(start, i - start));
        start = i + 1;
      }
    if (parts.size() >= 2) appName = parts[parts.size() - 2];
  }
  // The package name takes neither spaces nor hyphens from the app name: "My Dot-Game" becomes
  // "mydotgame" after the prefix.
  _androidURL = StringExtension::RemoveWhiteSpaces("https://" + _settings.androidStoreHost + "/store/apps/details?id=" +
                                                   _settings.androidPackagePrefix + WithoutChars(Lower(appName), "- "));
  std::string iosName = Lower(appName);
  // Has to come before RemoveWhiteSpaces, which would otherwise run the words together. "My
  // Dot-Game" becomes "my-dot-game" here, and an appleID of 123 adds "/id123?mt=8".
  std::replace(iosName.begin(), iosName.end(), ' ', '-');
  _iOSURL = StringExtension::RemoveWhiteSpaces("https://" + _settings.iOSStoreHost + "/ca/app/" + iosName + "/id" +
                                               std::to_string(_settings.appleID) + "?mt=8");
}

// Does not look at the platform, unlike RateGame, so it opens the Android page wherever it is
// called.
void GameController::OpenAndroidStorePage() {
  if (_androidURL.empty()) {
    Debug::LogError("Build Error - Android store page URL not setup properly.\nWill fail android publish build.");
    return;
  }
  eng::Device::OpenURL(_androidURL);
}

// Opens the plain store page on any platform, without the review action that RateGame adds.
void GameController::OpenIOSStorePage() {
  if (_iOSURL.empty()) {
    Debug::LogError("Build Error - iOS store page URL not setup properly.\nWill fail iOS publish build.");
    return;
  }
  eng::Device::OpenURL(_iOSURL);
}

}  // namespace game
