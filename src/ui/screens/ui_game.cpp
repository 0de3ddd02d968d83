/*
 * Runs the HUD from the start of a run to its end. Display resets what the last run left behind
 * and starts the world; from then on OnFrame polls for a lost focus, dims the pause button and
 * keeps the hour without ads, while mission progress arrives through a listener that rewrites the
 * texts and then flashes them. The mission controller's completed-during-gameplay flag decides
 * which of the two mission looks is shown. The controllers are reached through their Instance
 * pointers, which are tested for null before use.
 */
#include "ui/screens/ui_game.h"

#include "ui/screens/ui_pause.h"

#include "platform/ui/button.h"

#include <algorithm>
#include <ctime>

#include "gameplay/world/world_controller.h"
#include "marketing/ads/ad_controller.h"
#include "marketing/cross_promotion/ui_marketing_controller.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "progression/mission_controller.h"
#include "services/assets/asset_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/screen_services.h"
#include "ui/screens/ads_pause_clock.h"
#include "ui/screens/ui_game_continue.h"
#include "ui/screens/ui_pause.h"
#include "ui/screens/ui_tutorial.h"
#include "util/color_extension.h"

namespace game {
namespace {

constexpr const char* kFlashColor = "#57FF6DFF";

// Written by the same ads_pause_clock that reads it back in OnFrame, so the two texts compared
// there share one form.
std::string LocalTimeNow() { return ads_pause_clock::Format(std::time(nullptr)); }

// Points into the asset's own dictionary rather than at a copy; null when the assets are not there
// or the type has no entry, so callers must test it.
const MissionData* MissionRecord(MissionType type) {
  if (!AssetController::Instance) return nullptr;
  const auto& missions = AssetController::Instance->MissionAsset.MissionDictionary;
  auto it = missions.find(type);
  return it == missions.end() ? nullptr : &it->second;
}

void SetText(eng::Text* text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

// OnFrame calls this without a null test, so a replacement clock must be a real function.
std::string (*UIGame::CurrentLocalTimeText)() = LocalTimeNow;

// Compares first, so callers that run every frame touch the object just when its state changes. A
// null object is ignored.
void UIGame::SetActive(eng::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

// The texts' own colours are taken here, before a flash can run. Read during a flash, they would
// be the flash colour, and the text would never fade back to its own.
void UIGame::OnCreate() {
  UIScreen::OnCreate();
  if (_views.missionCurrentCounterText) _missionCurrentCounterTextSourceColor = _views.missionCurrentCounterText->color;
  if (_views.missionCompleteText) {
    _missionCompleteTextSourceColor = _views.missionCompleteText->color;
    _missionCompleteTextRectTransform = eng::RectTransform::Of(_views.missionCompleteText->gameObject());
  }
  const SaveGameController* save = SaveGameController::Instance;
  if (_displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled) {
    SetActive(_views.currencyButton, false);
    SetActive(_views.adsTemporarilyDisabledButton, !(save && save->SaveGameData().AdsTemporarilyDisabled));
  } else {
    SetActive(_views.currencyButton, true);
    SetActive(_views.adsTemporarilyDisabledButton, false);
  }
  if (MissionController::Instance)
    _missionListener = MissionController::Instance->AddMissionInfoListener([this] {
      // The texts are rewritten first, so the flash plays on the new count or on the completed
      // label that the update has just switched on.
      UpdateMissionInfo();
      FlairMissionInfo();
    });
}

// The listener holds this screen's pointer, so it must be removed before the screen goes away. An
// id of 0 stands for no listener.
void UIGame::OnDestroy() {
  if (_missionListener && MissionController::Instance) MissionController::Instance->RemoveMissionInfoListener(_missionListener);
  _missionListener = 0;
  eng::tween::KillTarget(this);
}

void UIGame::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  if (GameController::Instance) GameController::Instance->IncrementGamePlayCounter();
  UIController* ui = UIController::Instance;
  if (ui && ui->UITutorial()) ui->UITutorial()->DisplayTutorial();
  if (WorldController::Instance) WorldController::Instance->StartGame();
  if (ui && ui->UIGameContinue()) ui->UIGameContinue()->GameContinueReset();  // a fresh run may continue once
  ShowRewardButtons(false);
  // Must come before the update below: with the flag still set from the last run, the line would
  // open on the mission completed then instead of the current one.
  if (MissionController::Instance) MissionController::Instance->ResetMissionCompleteDuringGameplay();
  UpdateMissionInfo();
  if (AdController::Instance) AdController::Instance->DisplayBanner();
  // Every run gives the next visit of the main menu a freshly drawn game.
  if (UIMarketingController* promotion = UIMarketingController::Instance) {
    promotion->UpdateCrossPromotionGame();
    promotion->HideCrossPromotion();
  }
  screen_services::Analytics("UIGame");
}

void UIGame::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  if (AdController::Instance) AdController::Instance->HideBanner();
  ShowRewardButtons(true);
}

void UIGame::ShowRewardButtons(bool show) {
  if (_displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled) {
    // While the hour without ads is running, the button that offers it stays hidden even when the
    // buttons are asked to show.
    const bool adsPaused = SaveGameController::Instance && SaveGameController::Instance->SaveGameData().AdsTemporarilyDisabled;
    SetActive(_views.adsTemporarilyDisabledButton, show && !adsPaused);
  } else {
    SetActive(_views.currencyButton, show);
  }
}

// A run left alone (the window lost the focus, the game went to the background) pauses, so that
// the player comes back to it rather than to its end. While the run cannot pause (it is coming in,
// or a continue plays) the pause waits for the moment it can, unless the player is back first.
void UIGame::PauseWhileAway() {
  // The flag is raised on each frame without focus and remembers the absence until one of three
  // things happens: the pause opens, another screen is active, or the player presses something
  // with the focus back. For example, focus lost while the run comes in keeps the flag up over the
  // frames where PauseEnabled is false, and the first frame that allows it opens the pause.
  // Regaining the focus alone doesn't cancel it; a key or a pointer press does.
  const eng::Input& input = eng::Input::Get();
  UIController* ui = UIController::Instance;
  if (input.focusLost()) _pauseOnceAllowed = true;
  if (!_pauseOnceAllowed) return;
  const bool playerIsBack =
      !input.focusLost() && (input.anyKeyDown() || std::ranges::any_of(input.pointers(), &eng::PointerState::pressed));
  if (!ui || ui->ActiveUI() != UIType::Game || playerIsBack) {
    _pauseOnceAllowed = false;
    return;
  }
  if (UIPause* pause = ui->UIPause(); pause && pause->PauseEnabled()) {
    _pauseOnceAllowed = false;
    pause->Display(true);
  }
}

void UIGame::OnFrame() {
  PauseWhileAway();
  // A pause is refused while the run comes in, while a continue plays and at the end: the button
  // says so by dimming rather than by ignoring the tap.
  if (eng::Button* pause = _views.pauseButton; pause && UIController::Instance && UIController::Instance->UIPause()) {
    const bool allowed = UIController::Instance->UIPause()->PauseEnabled();
    if (pause->IsInteractable() != allowed) pause->SetInteractable(allowed);
  }
  // The rest of the frame keeps the hour without ads, which the coin button has no use for.
  if (_displayRewardVasedVideoAdType != DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled) return;
  SaveGameController* save = SaveGameController::Instance;
  if (!save) return;
  SaveGameData& record = save->SaveGameData();
  eng::GameObject* button = _views.adsTemporarilyDisabledButton;
  if (record.AdsTemporarilyDisabled) {
    SetActive(button, false);
    // Despite its name, the saved field holds the start of the hour, not what is left of it. The
    // minutes are worked out from the clock each frame, so time spent with the game closed counts
    // too.
    const auto minutes = ads_pause_clock::RoundedMinutesBetween(record.AdsTemporarilyDisabledTimeLeft, CurrentLocalTimeText());
    const int elapsed = minutes.value_or(60);  // an unreadable start ends the pause
    if (elapsed >= 60) {
      record.AdsTemporarilyDisabled = false;
      save->SaveGame();
    }
    // 12 minutes after the start this gives 48. After a long absence, say 200 minutes, 60 - 200
    // would be -140, and the floor makes it 0.
    _adsDisabledTimeLeftInMinutes = std::max(0, 60 - elapsed);
  } else if (UIController::Instance && UIController::Instance->ActiveUI() == UIType::MainMenu && button &&
             !button->activeSelf()) {
    // The button comes back on the main menu alone, so an hour that ends in the middle of a run
    // doesn't put it over the game.
    SetActive(button, true);
    _adsDisabledTimeLeftInMinutes = 0;
  }
  if (eng::Text* left = _views.adsDisabledTimeLeftText) {
    // Read after the block above, so on the frame the hour ends the text already goes away.
    const bool showLeft = record.AdsTemporarilyDisabled;
    if (left->gameObject().activeSelf() != showLeft) left->gameObject().SetActive(showLeft);
    // Touched when the minutes change, not every frame.
    if (showLeft && _adsLeftShown != _adsDisabledTimeLeftInMinutes) {
      _adsLeftShown = _adsDisabledTimeLeftInMinutes;
      left->text = "No ads: " + std::to_string(_adsLeftShown) + " min";
    }
    // Forgetting the shown number makes the next hour write its text anew, even if it starts on
    // the same minutes.
    if (!showLeft) _adsLeftShown = -1;
  }
}

void UIGame::UpdateMissionInfo() {
  MissionController* missions = MissionController::Instance;
  if (!missions) return;
  // Without missions (their file missing) the line is put away rather than say they are all done.
  SetActive(_views.missionLine, missions->HasMissions());
  if (!missions->HasMissions()) return;
  if (missions->MissionCompleteDuringGameplay()) {
    // The mission just completed is the one before the current one.
    const int just = std::max(0, static_cast<int>(missions->CurrentMissionType()) - 1);
    // With mission 3 current, the completed one is 2. The floor at 0 keeps the lookup from going
    // negative when the first mission is current.
    const MissionData* done = MissionRecord(static_cast<MissionType>(just));
    SetText(_views.missionContentText, done ? done->Content : std::string());
    SetText(_views.missionCurrentCounterText, "");
    SetText(_views.missionMaxCounterText, "");
    if (_views.missionCompleteText) SetActive(&_views.missionCompleteText->gameObject(), true);
    return;
  }
  const MissionData* current = missions->CurrentMissionData();
  // Three ways to have nothing left to do: the current type is past the last one, it has no data,
  // or its counter has reached the maximum.
  if (missions->CurrentMissionType() > missions->LastMissionType() || !current ||
      current->CurrentCounter >= current->MaxCounter) {
    SetText(_views.missionContentText, kMissionsComplete);
    SetText(_views.missionCurrentCounterText, "");
    SetText(_views.missionMaxCounterText, "");
  } else {
    SetText(_views.missionContentText, current->Content);
    SetText(_views.missionCurrentCounterText, std::to_string(current->CurrentCounter));
    // The count and the maximum are separate texts, as in "3" and "/10", so the flash can colour
    // the count alone.
    SetText(_views.missionMaxCounterText, "/" + std::to_string(current->MaxCounter));
  }
  if (_views.missionCompleteText) SetActive(&_views.missionCompleteText->gameObject(), false);
}

void UIGame::FlairMissionInfo() {
  MissionController* missions = MissionController::Instance;
  if (!missions) return;
  const eng::Color flash = ColorExtension::HexToColor(kFlashColor);
  if (!missions->MissionCompleteDuringGameplay()) {
    eng::Text* count = _views.missionCurrentCounterText;
    if (!count) return;
    // Progress can come again within the half second of a flash. The old sequence is ended first,
    // or both would set the colour at once; the new one still fades to the saved colour, wherever
    // the old one stopped.
    eng::tween::KillTarget(count);
    auto sequence = eng::tween::NewSequence();
    sequence.Append(eng::tween::ColorTo(*count, flash, 0.01f))
        .AppendInterval(0.1f)
        .Append(eng::tween::ColorTo(*count, _missionCurrentCounterTextSourceColor, 0.4f))
        .SetTarget(count);
    return;
  }
  if (eng::Text* label = _views.missionCompleteText) {
    // The punch lasts 2.5 seconds, about as long as the colour sequence below: 0.01 to flash, 1.0
    // held and 1.5 to fade.
    if (_missionCompleteTextRectTransform)
      eng::tween::PunchScale(_missionCompleteTextRectTransform->transform(), {0.1f, 0.1f, 0.1f}, 2.5f, 10, 0);
    eng::tween::KillTarget(label);
    auto sequence = eng::tween::NewSequence();
    sequence.Append(eng::tween::ColorTo(*label, flash, 0.01f))
        .AppendInterval(1.0f)
        .Append(eng::tween::ColorTo(*label, _missionCompleteTextSourceColor, 1.5f))
        .SetTarget(label);
  }
  // Played even when there is no label to flash.
  screen_services::PlaySound(SoundEffectType::MissionComplete);
}

}  // namespace game
