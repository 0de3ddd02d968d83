/*
 * Two routines run side by side: one fades the logo in and then loads the scene with activation
 * held back, the other only sets _timerDone. Activation is allowed once both are ready. The object
 * outlives scene changes, so it destroys itself when the load is done.
 */
#include "services/loading/load_scene_controller.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

namespace game {

void LoadSceneController::OnCreate() {
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  if (_logo) _logo->alpha = 0;
}

void LoadSceneController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void LoadSceneController::OnSceneStart() {
  if (Instance != this) return;
  StartRoutine(LogoAndLoad());
  StartRoutine(MinimumTime());
}

eng::Routine LoadSceneController::LogoAndLoad() {
  if (_logo) eng::tween::Fade(*_logo, 1, kLogoFadeSeconds).SetEase(eng::Ease::Linear);
  co_await eng::WaitSeconds(kLogoFadeSeconds);
  _load = eng::Engine::Get().scenes().LoadSceneAsync(_sceneToLoad);
  _load->allowSceneActivation = false;
  while (true) {
    if (_load->isDone()) {
      // The game scene is up: the start-up screen has done its work.
      eng::GameObject::Destroy(&gameObject());
      co_return;
    }
    // Clearing the flag keeps this branch from running again on later frames.
    if (_load->progress() >= 0.9f && _timerDone) {
      _timerDone = false;
      _load->allowSceneActivation = true;
    }
    co_await eng::NextFrame();
  }
}

// Runs alongside the fade, so about 3 of the 4.1 seconds remain after it.
eng::Routine LoadSceneController::MinimumTime() {
  co_await eng::WaitSeconds(kMinimumLogoSeconds);
  _timerDone = true;
}

}  // namespace game
