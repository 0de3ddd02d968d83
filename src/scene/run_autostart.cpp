/*
 * Drives runs back to back without any player input on a screen. The scene start sets the sound
 * and begins the first run; after that the frame callback watches the world's state and, once it
 * reads GameOver, closes the run once, waits, and starts the next. _finished and _waited carry
 * this small state machine, and StartRun resets both. The controllers are looked up anew on each
 * use, and a step whose controller is absent is skipped.
 */
#include "scene/run_autostart.h"

#include <algorithm>

#include "gameplay/fairness/fairness_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "services/audio/audio_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"

namespace game {

void RunAutostart::OnSceneStart() {
  // The scene set-up's sound, until the privacy gate does it: the saved volumes, then the first track.
  if (auto* audio = AudioController::Instance) {
    audio->SetAudioToNormalValue();
    audio->StopAllBackgroundMusic();
    audio->PlayBackgroundMusic(audio->FirstBackgroundMusicToPlay());
  }
  StartRun();
}

void RunAutostart::StartRun() {
  // Without a world nothing is counted or reset, so runsStarted grows only for runs that were
  // handed to the world.
  if (!WorldController::Instance) return;
  if (GameController::Instance) GameController::Instance->IncrementGamePlayCounter();
  WorldController::Instance->StartGame();
  if (_summaryPanel) _summaryPanel->SetActive(false);
  _finished = false;
  _waited = 0;
  ++_runsStarted;
}

void RunAutostart::FinishRun() {
  _finished = true;
  if (GameController::Instance) GameController::Instance->IncrementGameOverCounter();
  if (auto* save = SaveGameController::Instance) {
    auto& record = save->SaveGameData();
    // Raised before the save, so that the file holds the new best; a lower score leaves it as it
    // was.
    record.HighScore = std::max(record.HighScore, record.Score);
    save->SaveGame();
  }
  if (FairnessController::Instance) FairnessController::Instance->AdjustFairness();
  if (_summaryPanel) {
    if (_summaryLevelText && SaveGameController::Instance)
      _summaryLevelText->text = "Level " + GameController::NumberToStringCommaNumber(SaveGameController::Instance->SaveGameData().Score);
    _summaryPanel->SetActive(true);
  }
}

void RunAutostart::OnFrame() {
  auto* world = WorldController::Instance;
  if (!world || world->GameState() != WorldController::GameStateType::GameOver) return;
  // The state stays GameOver for many frames; the flag keeps the counters, the save and the
  // fairness step to one time per run.
  if (!_finished) FinishRun();
  // The time of the closing frame counts too. With the default 1.5 seconds and 60 frames a second,
  // the next run starts after about 90 frames.
  _waited += eng::Time::deltaTime();
  if (_waited >= _secondsBeforeNextRun) StartRun();
}

}  // namespace game
