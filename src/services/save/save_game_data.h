#pragma once
// The save record: all progress and every option of the game. The member order is also the order
// of the members in the save file; HashOfContents must stay last.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "marketing/age_range_type.h"
#include "progression/mission_type.h"
#include "progression/shop_item_type.h"

namespace game {

// The text AdsTemporarilyDisabledTimeLeft holds when ads were never paused
// (format "MM/dd/yyyy hh:mm:ss tt").
inline constexpr const char* kAdsPausedNeverTime = "03/27/2001 04:13:10 PM";

// How long the record's lists and texts may grow. The game keeps the last ten scores; a player taps
// each promoted game at most once, and the studio has far fewer games than this. The bounds keep
// every file the game writes well inside the size the loader accepts.
inline constexpr std::size_t kGameOverScoreListMax = 10;
inline constexpr std::size_t kCrossPromotionUsedPidListMax = 256;
inline constexpr std::size_t kAdsPausedTimeTextMax = 64;  // the time text is 22 characters

struct SaveGameData {
  std::string Version;
  int Score = 1;
  int HighScore = 0;
  int GamePlayCounter = 0;
  std::vector<int> GameOverScoreList;  // newest first, at most kGameOverScoreListMax
  float AlphaModifier = 0.0f;
  bool BackgroundMusicEnabled = true;
  bool SoundEffectsEnabled = true;
  float BackgroundMusicVolume = 1.0f;
  float SoundEffectsVolume = 1.0f;
  bool VibrateEnabled = true;
  bool TutorialEnabled = true;
  std::vector<int> CrossPromotionUsedPidList;  // in the order tapped
  game::AgeRangeType AgeRangeType = game::AgeRangeType::None;
  bool CCPAComplianceEnabled = false;
  bool UIRateGameEnabled = true;
  // Local date-time as 100-nanosecond ticks since 0001-01-01 00:00:00.
  std::int64_t UIRateGameNextShowTime = 0;
  int Coin = 0;
  int CurrentEquippedShopItem = 0;  // a ShopItemType value
  std::array<bool, kShopItemCount> OwnShopItemArray = NewOwnShopItemArray();  // by ShopItemType
  game::MissionType CurrentMissionType = game::MissionType::Mission1;
  std::array<int, kMissionCount> MissionCounterArray{};         // by MissionType
  std::array<int, kMissionCount> MissionClaimedCounterArray{};  // by MissionType, 1 once claimed
  int AdsDelayCounter = 1;
  bool AdsTemporarilyDisabled = false;
  std::string AdsTemporarilyDisabledTimeLeft = kAdsPausedNeverTime;
  std::string HashOfContents;  // lower-case hex SHA-256 of the file text up to this key

  // The player's "reset game": progress, scores and options back to their starting values. Keeps
  // Version, CCPAComplianceEnabled, the rate-offer fields, AdsDelayCounter and HashOfContents.
  // The caller saves afterwards.
  void ResetGame();
  // Brings a record read from a file, or about to be written, within the bounds above: the newest
  // ten scores and the most recently used promoted games stay; a time text too long to be one
  // reads as "never paused".
  void KeepWithinBounds();
  // Called when a run starts; nothing in the record changes then.
  void NewGameReset() {}

  // Item 0 owned, every other item not.
  static std::array<bool, kShopItemCount> NewOwnShopItemArray() {
    std::array<bool, kShopItemCount> owned{};
    owned[0] = true;
    return owned;
  }

  bool operator==(const SaveGameData&) const = default;
};

// What the game reset reaches beyond the record. The mission controller and the shop screen set
// these when they are created (and clear them when destroyed); an unset hook is skipped.
struct SaveGameResetHooks {
  // Right after the mission arrays are replaced: mission progress restarts at the first mission.
  static std::function<void()> ResetAllMissionsAndStartAtFirstMission;
  // Last: the player and its bullets show the equipped item (item 0) again.
  static std::function<void()> EquipShopItem;
};

}  // namespace game
