/*
 * Trims the save record to its size limits or resets it to starting values, in place; the reset
 * also calls out through two static hooks shared by all records.
 */
#include "services/save/save_game_data.h"

namespace game {

std::function<void()> SaveGameResetHooks::ResetAllMissionsAndStartAtFirstMission;
std::function<void()> SaveGameResetHooks::EquipShopItem;

void SaveGameData::KeepWithinBounds() {
  // The newest scores come first, so cutting the tail drops the oldest.
  if (GameOverScoreList.size() > kGameOverScoreListMax) GameOverScoreList.resize(kGameOverScoreListMax);
  if (CrossPromotionUsedPidList.size() > kCrossPromotionUsedPidListMax) {
    // New ids are at the back, so the surplus goes from the front: with 258 ids, oldest is 2 and
    // the first two are erased.
    auto oldest = CrossPromotionUsedPidList.size() - kCrossPromotionUsedPidListMax;
    CrossPromotionUsedPidList.erase(CrossPromotionUsedPidList.begin(),
                                    CrossPromotionUsedPidList.begin() + static_cast<std::ptrdiff_t>(oldest));
  }
  if (AdsTemporarilyDisabledTimeLeft.size() > kAdsPausedTimeTextMax) AdsTemporarilyDisabledTimeLeft = kAdsPausedNeverTime;
}

void SaveGameData::ResetGame() {
  Score = 1;
  HighScore = 1;
  GamePlayCounter = 0;
  GameOverScoreList = {};
  AlphaModifier = 0.0f;
  BackgroundMusicEnabled = true;
  SoundEffectsEnabled = true;
  BackgroundMusicVolume = 1.0f;
  SoundEffectsVolume = 1.0f;
  VibrateEnabled = true;
  TutorialEnabled = true;
  CrossPromotionUsedPidList = {};
  AgeRangeType = game::AgeRangeType::None;
  Coin = 0;
  CurrentEquippedShopItem = 0;
  OwnShopItemArray = NewOwnShopItemArray();
  CurrentMissionType = game::MissionType::Mission1;
  MissionCounterArray = {};
  MissionClaimedCounterArray = {};
  // Calling an empty std::function throws, hence the test.
  if (SaveGameResetHooks::ResetAllMissionsAndStartAtFirstMission)
    SaveGameResetHooks::ResetAllMissionsAndStartAtFirstMission();
  AdsTemporarilyDisabled = false;
  AdsTemporarilyDisabledTimeLeft = kAdsPausedNeverTime;
  // Comes after the item fields are reset, so the hook finds item 0 equipped.
  if (SaveGameResetHooks::EquipShopItem) SaveGameResetHooks::EquipShopItem();
}

}  // namespace game
