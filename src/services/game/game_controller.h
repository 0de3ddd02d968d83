#pragma once
// The game's shared services: the coin balance and the level counter (kept in the save record and
// shown by the two counter widgets), the run counters, pausing game time, device services, the
// store links used by the rating flow, and presentation settings several screens share.
// One instance, kept across scene loads.
#include <string>

#include "gameplay/pools/pool_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "progression/shop_item_type.h"
#include "util/saturating_math.h"

namespace eng {
class Text;
class Transform;
class GameObject;
}  // namespace eng

namespace game {

class UIViewCoin;
class UIViewScore;

struct GameControllerSettings {
  enum class TargetFrameRateType { Uncapped = 0, ThirtyFramesPerSecond = 1, SixtyFramesPerSecond = 2 };
  enum class CurrencyColorType { MatchCurrencyTextColor = 0, SetToColor = 1 };
  enum class CurrencyRewardVideoAdRewardAmountType { MatchShopItemTypePrice = 0, SetToAmount = 1 };
  enum class BuildType { DebugBuild = 0, QABuild = 1, PublishBuild = 2 };

  TargetFrameRateType targetFrameRate = TargetFrameRateType::SixtyFramesPerSecond;
  bool multiTouchEnabled = true;
  std::string currencyName = "Coin";
  CurrencyColorType currencyColorType = CurrencyColorType::MatchCurrencyTextColor;
  eng::Color currencyColor = eng::Color::White();
  CurrencyRewardVideoAdRewardAmountType rewardAmountType = CurrencyRewardVideoAdRewardAmountType::MatchShopItemTypePrice;
  ShopItemType rewardShopItemType = ShopItemType::ShopItem2;
  int rewardAmount = 25;
  eng::Color rewardColor = eng::Color::White();
  eng::Color warningColor = eng::Color::White();
  BuildType buildType = BuildType::DebugBuild;
  int appleID = 0;
  // Store pages are derived from these: the hosts, the Android package prefix and the app name.
  std::string androidStoreHost = "play.google.com";
  std::string iOSStoreHost = "apps.apple.com";
  std::string androidPackagePrefix = "com.orbitdot.";
  std::string appName;  // empty: taken from the data folder's path

  // The "game" scene settings; a missing, malformed or out-of-range value keeps its default.
  static GameControllerSettings FromSceneSettings();
};

class GameController : public eng::ComponentOf<GameController> {
 public:
  using TargetFrameRateType = GameControllerSettings::TargetFrameRateType;
  using CurrencyColorType = GameControllerSettings::CurrencyColorType;
  using CurrencyRewardVideoAdRewardAmountType = GameControllerSettings::CurrencyRewardVideoAdRewardAmountType;
  using BuildType = GameControllerSettings::BuildType;

  static inline GameController* Instance = nullptr;

  GameController() = default;
  explicit GameController(GameControllerSettings settings) : _settings(std::move(settings)) {}

  // The counters on screen. Each scene registers its own with the controller it keeps (the
  // Instance, which may be an earlier scene's); a counter that is gone reads empty.
  void RegisterView(UIViewCoin* coin);
  void RegisterView(UIViewScore* score);
  UIViewCoin* CoinView() const { return _uiViewCoin.get(); }
  UIViewScore* ScoreView() const { return _uiViewScore.get(); }
  void SetCurrencyColorText(eng::Text* text);
  void SetCurrencySprite(eng::Sprite sprite) { _currencySprite = sprite; }

  // Coins and the level. Durations are seconds of counting; 0 shows the value at once.
  void AddCoin(int amount, float duration);
  void RemoveCoin(int amount, float duration);
  void SetCoin(int amount, float duration);
  void AddScore(int amount, float duration);
  void SetScore(int amount, float duration);
  static std::string NumberToStringCommaNumber(int number);

  int GamePlayCounter() const { return _gamePlayCounter; }
  int GameOverCounter() const { return _gameOverCounter; }
  void IncrementGamePlayCounter() { SaturatingIncrement(_gamePlayCounter); }
  void IncrementGameOverCounter() { SaturatingIncrement(_gameOverCounter); }
  void ResetGameCounters() { _gamePlayCounter = _gameOverCounter = 0; }
  void PauseGame();
  void ResumeGame();

  void Vibrate();
  void ShakeCamera(float duration, float strength, int vibrato, float randomness);
  bool shakingCamera() const { return _shakingCamera; }
  bool CheckInternetAvailability() const;
  void RateGame();
  void SetDefaultIcon(eng::Sprite defaultIconSprite) { _defaultIconSprite = defaultIconSprite; }
  eng::GameObject* GetWorldUIProgressBarFromPool(PoolController::PoolType poolType, eng::Transform& parentTransformContainer,
                                                 const eng::Transform& targetTransform, eng::Vector3 targetBufferPosition);

  // Presentation settings.
  const std::string& CurrencyName() const { return _settings.currencyName; }
  eng::Sprite CurrencySprite() const { return _currencySprite; }
  CurrencyColorType CurrentCurrencyColorType() const { return _settings.currencyColorType; }
  eng::Text* CurrencyColorText() const { return _currencyColorText.get(); }
  eng::Color CurrencyColor() const;  // the highlight colour chosen by CurrentCurrencyColorType
  CurrencyRewardVideoAdRewardAmountType CurrentCurrencyRewardVideoAdRewardAmountType() const { return _settings.rewardAmountType; }
  ShopItemType CurrencyRewardVideoAdShopItemType() const { return _settings.rewardShopItemType; }
  int CurrencyRewardVideoAdRewardAmount() const { return _settings.rewardAmount; }
  // The coins a rewarded video pays, derived from the settings (the ad controller takes it).
  int DerivedVideoRewardAmount() const;
  eng::Color RewardColor() const { return _settings.rewardColor; }
  eng::Color WarningColor() const { return _settings.warningColor; }
  BuildType Build() const { return _settings.buildType; }
  void SetBuild(BuildType build) { _settings.buildType = build; }
  eng::Sprite DefaultIconSprite() const { return _defaultIconSprite; }
  int AppleID() const { return _settings.appleID; }
  const std::string& AndroidURL() const { return _androidURL; }
  void SetAndroidURL(std::string url) { _androidURL = std::move(url); }
  const std::string& IOSURL() const { return _iOSURL; }
  void SetIOSURL(std::string url) { _iOSURL = std::move(url); }
  // Derives the store links from the settings (run at creation, and after editing the settings).
  void DeriveStoreLinks();
  // The development actions that open the configured store pages; an empty link is logged instead.
  void OpenAndroidStorePage();
  void OpenIOSStorePage();
  const GameControllerSettings& settings() const { return _settings; }

  void OnCreate() override;
  void OnSceneStart() override;
  void OnDestroy() override;

 private:
  GameControllerSettings _settings;
  eng::Handle<UIViewCoin> _uiViewCoin;
  eng::Handle<UIViewScore> _uiViewScore;
  eng::Handle<eng::Text> _currencyColorText;
  eng::Sprite _currencySprite;
  eng::Sprite _defaultIconSprite;
  std::string _androidURL;
  std::string _iOSURL;
  int _gamePlayCounter = 0;
  int _gameOverCounter = 0;
  bool _shakingCamera = false;
};

}  // namespace game
