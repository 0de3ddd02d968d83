/*
 * Keeps the player's place on the ladder in step between the controller, the save record and the
 * asset records. A group report is passed on mission by mission to UpdateMissionCounter, which
 * changes both counters, saves, moves on when CurrentMissionDone says the target is reached, and
 * then notifies the listeners. OnCreate claims the single instance and takes the settings;
 * OnSceneStart must follow, with the save and asset controllers in place, to load the saved
 * position.
 */
#include "progression/mission_controller.h"

#include <algorithm>
#include <array>
#include <climits>

#include "diagnostics/debug.h"
#include "services/assets/asset_controller.h"
#include "services/save/save_game_controller.h"
#include "util/saturating_math.h"

namespace game {

namespace {
int Index(MissionType m) { return static_cast<int>(m); }
// Guards the save record's arrays, which are indexed by mission.
bool InRange(int index) { return index >= 0 && index < kMissionCount; }
}  // namespace

// Looked up on each call and not kept, so there is no stored pointer to go stale when the registry
// goes away.
MissionAsset* MissionController::Asset() const {
  return AssetController::Instance ? &AssetController::Instance->MissionAsset : nullptr;
}

// Null means either no registry or no record for this mission; callers treat both alike.
MissionData* MissionController::Entry(MissionType missionType) const {
  auto* asset = Asset();
  return asset ? asset->Find(missionType) : nullptr;
}

SaveGameData* MissionController::Save() const {
  return SaveGameController::Instance ? &SaveGameController::Instance->SaveGameData() : nullptr;
}

void MissionController::SaveGame() const {
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
}

void MissionController::OnCreate() {
  if (!eng::ClaimInstance(Instance, this)) return;
  // Settings passed to the constructor take precedence over the authored ladder.
  if (!_hasSettings && AssetController::Instance) {
    _settings = AssetController::Instance->MissionLadder;
    _hasSettings = true;
  }
  if (!_hasSettings) Debug::LogError("Mission Error - No asset registry: the mission ladder has no settings.");
  // The hook captures this, so OnDestroy has to clear it before the object is gone.
  SaveGameResetHooks::ResetAllMissionsAndStartAtFirstMission = [this] { ResetAllMissionsAndStartAtFirstMission(); };
}

void MissionController::OnDestroy() {
  // A controller that did not get the claim must leave the hook alone, since it belongs to the
  // live instance.
  if (Instance != this) return;
  SaveGameResetHooks::ResetAllMissionsAndStartAtFirstMission = nullptr;
  eng::ReleaseInstance(Instance, this);
}

void MissionController::OnSceneStart() {
  if (Instance != this) return;
  auto* save = Save();
  if (!save || !Asset()) {
    Debug::LogError("Mission Error - The save record and the mission records must exist before the missions start.");
    return;
  }
  _currentMissionType = save->CurrentMissionType;
  UpdateAllMissionCounters();
  // Catches a saved counter that is already at its target, for example 12 saved where the record
  // now asks for 10. This step neither sets the completion flag nor notifies listeners.
  if (CurrentMissionDone(_currentMissionType)) SetToNextMissionAndResetMission();
  if (!Entry(_currentMissionType))
    Debug::LogError("Mission Error - " + MissionName(_currentMissionType) + " has no record; no mission can advance.");
}

void MissionController::UpdateMissionCounter(MissionType missionType, int amount,
                                             MissionCounterType missionCounterType) {
  // The completion flag also matters within one group report: if Mission7 and Mission8 share a
  // group, the report that completes Mission7 would otherwise count towards Mission8 as well.
  if (missionType != _currentMissionType || Index(missionType) > Index(_settings.LastMissionType) ||
      _missionCompleteDuringGameplay)
    return;
  auto* entry = Entry(missionType);
  auto* save = Save();
  if (!entry || !save || !InRange(Index(missionType))) return;
  // A finished mission with no successor stays current; stopping here spares it further saves and
  // notifications.
  if (entry->CurrentCounter >= entry->MaxCounter) return;

  int& saved = save->MissionCounterArray[static_cast<std::size_t>(Index(missionType))];
  if (missionCounterType == MissionCounterType::SetToCounter) {
    entry->CurrentCounter = amount;
    saved = amount;
  } else {
    // Saturating, so that a huge amount cannot wrap the counter round to a negative value.
    entry->CurrentCounter = SaturatingAdd(entry->CurrentCounter, amount);
    saved = SaturatingAdd(saved, amount);
  }
  SaveGame();

  // With a target of 10, a counter of 8 and an amount of 5, both counters reach 13, are cut back
  // to 10, and the next mission starts from 0. The surplus of 3 is not carried over.
  if (CurrentMissionDone(missionType)) {
    SetToNextMissionAndResetMission();
    _missionCompleteDuringGameplay = true;
  }
  // Comes last so that listeners see the new current mission and the completion flag together.
  NotifyMissionInfo();
}

void MissionController::UpdateMissionGroupCounter(const std::vector<MissionType>& missionTypeList, int amount,
                                                  MissionCounterType missionCounterType) {
  // The explicit span selects the other overload; passing the vector itself would call this
  // function again without end.
  UpdateMissionGroupCounter(std::span<const MissionType>(missionTypeList), amount, missionCounterType);
}

void MissionController::UpdateMissionGroupCounter(std::span<const MissionType> missionTypeArray, int amount,
                                                  MissionCounterType missionCounterType) {
  // Only the current mission can advance, and nothing changes it unless it advances: a group
  // without it (most reports: every dot eaten reports to the dots and the size groups) is done.
  if (std::find(missionTypeArray.begin(), missionTypeArray.end(), _currentMissionType) == missionTypeArray.end()) return;
  // The list is copied: a listener could change it while it is walked. A group holds each mission
  // at most once, so the copy fits on the stack; a longer list goes to the heap.
  std::array<MissionType, kMissionCount> onStack;
  std::vector<MissionType> onHeap;
  // Views whichever storage is filled below, so both are declared out here to outlive the
  // branches.
  std::span<const MissionType> missions;
  if (missionTypeArray.size() <= onStack.size()) {
    std::copy(missionTypeArray.begin(), missionTypeArray.end(), onStack.begin());
    missions = std::span<const MissionType>(onStack.data(), missionTypeArray.size());
  } else {
    onHeap.assign(missionTypeArray.begin(), missionTypeArray.end());
    missions = onHeap;
  }
  for (MissionType m : missions) UpdateMissionCounter(m, amount, missionCounterType);
}

bool MissionController::CurrentMissionDone(MissionType missionType) {
  auto* entry = Entry(missionType);
  auto* save = Save();
  if (!entry || !save || !InRange(Index(missionType))) return false;
  int& saved = save->MissionCounterArray[static_cast<std::size_t>(Index(missionType))];
  // Taken before the cut below, so the result still reflects the value that was reached. The cut
  // goes to the record and the save alike to keep them equal.
  int counter = saved;
  int target = entry->MaxCounter;
  if (counter > target) {
    entry->CurrentCounter = target;
    saved = target;
    SaveGame();
  }
  return counter >= target;
}

bool MissionController::IsMissionUnclaimed() const {
  auto* save = Save();
  if (!save) return false;
  // Looks only at missions before the current one: on Mission4 (index 3) it checks indexes 0 to 2.
  // A claimed counter of 0 means the reward is still waiting.
  for (int m = 0; m < Index(_currentMissionType) && m < kMissionCount; ++m)
    if (save->MissionClaimedCounterArray[static_cast<std::size_t>(m)] == 0) return true;
  return false;
}

void MissionController::ResetCurrentMissionCheckOnGameplay() {
  for (MissionType m : std::vector<MissionType>(_settings.ResetMissionGroupOnGameplayList)) {
    if (m != _currentMissionType) continue;
    auto* entry = Entry(m);
    // The finished last mission has no successor, so clearing it would make the player do it
    // again. Equality is enough because CurrentMissionDone cuts an overshoot back to the target.
    bool finishedLastMission =
        m == _settings.LastMissionType && entry && entry->CurrentCounter == entry->MaxCounter;
    if (!finishedLastMission) ResetCurrentMission();
  }
}

void MissionController::ResetAllMissionsAndStartAtFirstMission() {
  ResetAllMissions();
  SetMission(MissionType::Mission1);
}

// Clears the claimed marks along with the counters. Records and save are zeroed together, as the
// one mirrors the other.
void MissionController::ResetAllMissions() {
  if (auto* asset = Asset())
    for (auto& [type, entry] : asset->MissionDictionary) entry.CurrentCounter = 0;
  if (auto* save = Save()) {
    save->MissionCounterArray.fill(0);
    save->MissionClaimedCounterArray.fill(0);
  }
  SaveGame();
}

// Changes only the position, in memory and in the save; the mission's counter stays as it is. An
// index outside the ladder is ignored.
void MissionController::SetMission(MissionType missionType) {
  if (!InRange(Index(missionType))) return;
  _currentMissionType = missionType;
  if (auto* save = Save()) save->CurrentMissionType = missionType;
  SaveGame();
}

void MissionController::ResetCurrentMission() {
  if (auto* entry = Entry(_currentMissionType)) entry->CurrentCounter = 0;
  if (auto* save = Save(); save && InRange(Index(_currentMissionType)))
    save->MissionCounterArray[static_cast<std::size_t>(Index(_currentMissionType))] = 0;
  SaveGame();
}

void MissionController::SetToNextMission() {
  int next = Index(_currentMissionType) + 1;
  if (!InRange(next)) return;  // there is no mission after the fiftieth
  SetMission(static_cast<MissionType>(next));
}

void MissionController::SetToNextMissionAndResetMission() {
  int next = Index(_currentMissionType) + 1;
  auto* asset = Asset();
  // Stricter than SetToNextMission: without a record for the next mission the player stays on the
  // finished one, with its counter at the target.
  if (!InRange(next) || !asset || !asset->Has(static_cast<MissionType>(next))) return;
  // The move has to come first, because ResetCurrentMission acts on whatever is current and would
  // otherwise wipe the mission just finished.
  SetToNextMission();
  ResetCurrentMission();
}

// The save is the source here: its counters overwrite those in the records, never the other way
// round.
void MissionController::UpdateAllMissionCounters() {
  auto* asset = Asset();
  auto* save = Save();
  if (!asset || !save) return;
  for (auto& [type, entry] : asset->MissionDictionary)
    if (InRange(Index(type))) entry.CurrentCounter = save->MissionCounterArray[static_cast<std::size_t>(Index(type))];
}

int MissionController::AddMissionInfoListener(std::function<void()> listener) {
  // Ids only go up, which lets NotifyMissionInfo recognise listeners added during a walk.
  int id = _nextListenerId++;
  _missionInfoListeners.emplace(id, MissionInfoListener{std::move(listener)});
  return id;
}

void MissionController::RemoveMissionInfoListener(int id) {
  auto it = _missionInfoListeners.find(id);
  if (it == _missionInfoListeners.end()) return;
  // A listener being called must outlive its call: while listeners are called, it is only marked.
  if (_notifying > 0)
    it->second.removed = true;
  else
    _missionInfoListeners.erase(it);
}

void MissionController::NotifyMissionInfo() {
  // Walked in place (every dot eaten may notify): a listener added meanwhile waits for the next
  // notification, one removed meanwhile is not called, and the removed go once the walk is over.
  const int added = _nextListenerId;
  {
    ++_notifying;
    // Lowers the count when the scope ends, even if a listener throws; a count left too high would
    // keep removed listeners from being erased.
    struct EndOfWalk {
      int& notifying;
      ~EndOfWalk() { --notifying; }
    } endOfWalk{_notifying};
    // Adding to a std::map leaves its iterators valid, so a listener may register another here. If
    // the next id was 4 at the start, a newcomer gets 4 and the walk stops before it.
    for (auto& [id, listener] : _missionInfoListeners) {
      if (id >= added) break;
      if (!listener.removed && listener.call) listener.call();
    }
  }
  // Only the outermost call erases. A nested one still finds the count at 1 or more and leaves the
  // entries to the walk that is using them.
  if (_notifying == 0) std::erase_if(_missionInfoListeners, [](const auto& entry) { return entry.second.removed; });
}

}  // namespace game
