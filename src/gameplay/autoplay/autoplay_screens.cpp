#include "gameplay/autoplay/autoplay_screens.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_screen.h"

namespace game::autoplay {
namespace {

using UIType = UIController::UIType;

// The screen's button of that name, when it is there to be pressed.
eng::GameObject* Pressable(UIController& ui, UIType type, const char* name) {
  UIScreen* screen = ui.ScreenOf(type);
  if (!screen) return nullptr;
  eng::GameObject* object = screen->FindControl(name);
  if (!object || !object->activeInHierarchy()) return nullptr;
  auto* button = object->GetComponent<eng::Button>();
  return button && button->IsInteractable() ? object : nullptr;
}

}  // namespace

std::string ScreenNotes::Describe() const {
  std::string text;
  auto add = [&text](const char* part) {
    if (!text.empty()) text += ", ";
    text += part;
  };
  if (tutorial) add("tutorial");
  if (continueTaken) add("continue offer taken");
  else if (continueDeclined) add("continue offer declined");
  else if (continueOffered) add("continue offer");
  if (gameOver) add("game over");
  return text;
}

ScreenNotes AutoplayScreens::TakeNotes() {
  ScreenNotes notes = _notes;
  _notes = {};
  return notes;
}

void AutoplayScreens::Release() {
  if (!_fingerDown) return;
  if (eng::Engine::Exists()) eng::Input::Get().InjectPointerUp(kTapFingerId);
  _fingerDown = false;
}

void AutoplayScreens::AfterFrame() {
  if (_framesSinceGameOver >= 0) ++_framesSinceGameOver;
  // A tap is a press on one frame and the release on the next.
  if (_fingerDown) {
    Release();
    return;
  }
  UIController* ui = UIController::Instance;
  if (!ui) return;
  // The game-over screen may come with a question over it at once: the stack tells it is there.
  const auto& stack = ui->UIStack();
  if (_framesSinceGameOver < 0 && std::find(stack.begin(), stack.end(), UIType::GameOver) != stack.end()) {
    _framesSinceGameOver = 0;
    _notes.gameOver = true;
  }
  const UIType active = ui->ActiveUI();
  if (active != _seen) {
    _seen = active;
    _framesOnScreen = 0;
    if (active == UIType::GameContinue) {
      _notes.continueOffered = true;
      _continueChosen = false;
    }
    if (active == UIType::Tutorial) _notes.tutorial = true;
  }
  if (++_framesOnScreen < kSettleFrames) return;
  if (eng::GameObject* button = ChooseButton(*ui, active)) Tap(*button);
}

eng::GameObject* AutoplayScreens::ChooseButton(UIController& ui, UIType active) {
  switch (active) {
    case UIType::MainMenu: return Pressable(ui, active, "Play Button");
    case UIType::Tutorial: return Pressable(ui, active, "Close Button");
    case UIType::Pause: return Pressable(ui, active, "Resume Button");
    case UIType::GameOver:
      if (_framesSinceGameOver < kGameOverFrames) return nullptr;
      return Pressable(ui, active, "Play Again Button");
    case UIType::Confirm:
    case UIType::RateGame: return Pressable(ui, active, "No Button");
    case UIType::Info: return Pressable(ui, active, "OK Button");
    case UIType::Options:
    case UIType::Credits:
    case UIType::Shop:
    case UIType::Mission: return Pressable(ui, active, "Back Button");
    case UIType::GameContinue: {
      if (_continueChosen) return nullptr;
      // Odd runs take the offer, even runs decline it (the No button shows after a moment).
      const bool take = _runsStarted % 2 == 1;
      eng::GameObject* button = Pressable(ui, active, take ? "Yes Button" : "No Button");
      if (button) {
        _continueChosen = true;
        (take ? _notes.continueTaken : _notes.continueDeclined) = true;
      }
      return button;
    }
    default: return nullptr;
  }
}

void AutoplayScreens::Tap(eng::GameObject& button) {
  const eng::RectTransform* rect = eng::RectTransform::Of(button);
  if (!rect) return;
  if (_seen == UIType::MainMenu || _seen == UIType::GameOver) {
    ++_runsStarted;
    _framesSinceGameOver = -1;
  }
  eng::Input::Get().InjectPointerDown(kTapFingerId, rect->worldRect().Center());
  _fingerDown = true;
  // The screen changes under the finger; give the next one its time to settle.
  _framesOnScreen = 0;
}

}  // namespace game::autoplay
