/*
 * Decides when the player may be asked for a rating, turns the slider's position into lit stars,
 * and sends the answer to a store page or a feedback mail. CanDisplay gates Display by the save
 * record, the clock and the run counter. While the screen is open, slider changes update
 * _starEnabled, and the colours, the submit buttons and RatingAddress follow it. Yes and No both
 * write the save record and then close the screen, and Hide puts the stars out for the next
 * opening.
 */
#include "ui/screens/ui_rate_game.h"

#include <cctype>
#include <ctime>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/screen_services.h"
#include "util/color_extension.h"

namespace game {
namespace {

// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochOffsetSeconds = 62135596800LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;

bool IOS() { return eng::Application::platform == eng::Application::Platform::IPhonePlayer; }

// A mail subject or body with the characters a link cannot carry as they are escaped, so that the
// mail program sees the whole text.
std::string Escaped(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned, because a negative char would be out of range for isalnum and
  // for the kHex index. A space, 0x20, becomes %20, and a letter of several UTF-8 bytes gets one
  // escape per byte.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::int64_t UIRateGame::NowTicks() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The local wall clock, counted as if it were UTC.
  const std::int64_t localSeconds = static_cast<std::int64_t>(now) + local.tm_gmtoff;
  // At second 0 in a zone one hour ahead of UTC, localSeconds is 3600 and the result is
  // 62135600400 * 10000000 ticks.
  return (localSeconds + kEpochOffsetSeconds) * kTicksPerSecond;
}

std::int64_t (*UIRateGame::CurrentTicks)() = UIRateGame::NowTicks;

bool UIRateGame::CanDisplay() const {
  const SaveGameController* save = SaveGameController::Instance;
  if (!save) return false;
  const SaveGameData& record = save->SaveGameData();
  if (!record.UIRateGameEnabled || record.AgeRangeType == AgeRangeType::YoungerThanThirteen) return false;
  // No stores the current ticks plus 1440 minutes, so an hour later 1380 minutes are left and the
  // request stays away.
  const double minutesLeft =
      static_cast<double>(record.UIRateGameNextShowTime - CurrentTicks()) / static_cast<double>(kTicksPerMinute);
  if (minutesLeft > 0) return false;
  // With the limit at 4, a counter of 5 is the first that passes.
  return GameController::Instance && GameController::Instance->GamePlayCounter() > kRunsBeforeAsking;
}

void UIRateGame::Display(bool displayUIBackground) {
  if (!CanDisplay()) return;
  DisplayScreen(displayUIBackground);
}

void UIRateGame::OnCreate() {
  UIScreen::OnCreate();
  // Without an icon of its own the game keeps the emblem the screen was built with.
  if (_controls.androidIconImage && GameController::Instance && GameController::Instance->DefaultIconSprite().valid())
    _controls.androidIconImage->sprite = GameController::Instance->DefaultIconSprite();
  if (_controls.androidTitleText) _controls.androidTitleText->text = "Enjoying " + eng::Application::productName + "?";
  _androidSubmitText = _controls.submitLabel;
  if (_androidSubmitText) _androidSubmitText->color = ColorExtension::HexToColor(kUnlitColor);
  if (_controls.androidStarSlider)
    _controls.androidStarSlider->onValueChanged.AddListener(this, [](UIRateGame& self, float) { self.AndroidSliderValueChangeCheck(); });
  SetSubmit(false);
  // On other platforms the object keeps the state it was built with.
  if (_controls.androidObject && IOS()) _controls.androidObject->SetActive(false);
  else if (_controls.androidObject && eng::Application::platform == eng::Application::Platform::Android)
    _controls.androidObject->SetActive(true);
}

void UIRateGame::SetSubmit(bool interactable) {
  for (eng::Button* button : {_controls.androidSubmitButton, _controls.androidSubmitButtonTextButton})
    if (button) button->SetInteractable(interactable);
}

void UIRateGame::AndroidSliderValueChangeCheck() {
  const float v = _controls.androidStarSlider ? _controls.androidStarSlider->value() : 0;
  int lit = 0;
  // The limits are strict and tested from the top down: 0.5 lights three stars, exactly 0.4 lights
  // two, and 0 lights none.
  if (v > 0.85f) lit = 5;
  else if (v > 0.63f) lit = 4;
  else if (v > 0.4f) lit = 3;
  else if (v > 0.16f) lit = 2;
  else if (v > 0.001f) lit = 1;
  // Stars fill from the first one without gaps, which is why RatingAddress can test just the first
  // three to learn that at least three are lit.
  for (int i = 0; i < 5; ++i) _starEnabled[i] = i < lit;
  SetSubmit(lit > 0);
  if (_androidSubmitText) _androidSubmitText->color = ColorExtension::HexToColor(lit > 0 ? kLitColor : kUnlitColor);
  const eng::Color on = ColorExtension::HexToColor(kLitColor), off = ColorExtension::HexToColor(kUnlitColor);
  for (int i = 0; i < 5; ++i)
    if (_controls.stars[i]) _controls.stars[i]->color = _starEnabled[i] ? on : off;
}

int UIRateGame::StarsLit() const {
  int lit = 0;
  for (bool star : _starEnabled) lit += star ? 1 : 0;
  return lit;
}

std::string UIRateGame::RatingAddress() const {
  const GameController* game = GameController::Instance;
  if (_starEnabled[0] && _starEnabled[1] && _starEnabled[2]) {
    if (!game) return {};
    return IOS() ? game->IOSURL() + "&action=write-review" : game->AndroidURL();
  }
  const SaveGameController* save = SaveGameController::Instance;
  const std::string version = save ? save->SaveGameData().Version : eng::Application::version;
  // A product named Foo at version 1.2 on iOS gives "Foo Issue - iOS V1.2", which is escaped to
  // Foo%20Issue%20-%20iOS%20V1.2.
  const std::string subject = eng::Application::productName + (IOS() ? " Issue - iOS V" : " Issue - Android V") + version;
  return "mailto:" + _links.feedbackEmail + "?subject=" + Escaped(subject) + "&body=" + Escaped("Please tell us your issue: ");
}

void UIRateGame::Yes() {
  screen_services::Click();
  const std::string address = RatingAddress();
  // Below three stars the address begins with mailto: and so is not empty even without a
  // recipient, hence the separate test of feedbackEmail. The stars are read before the screen
  // closes, since Hide clears them.
  if (!address.empty() && (StarsLit() >= 3 || !_links.feedbackEmail.empty())) eng::Device::OpenURL(address);
  if (SaveGameController* save = SaveGameController::Instance) {
    // Switches the request off whatever the number of stars; CanDisplay refuses as long as the
    // record holds this.
    save->SaveGameData().UIRateGameEnabled = false;
    save->SaveGame();
  }
  if (UIController::Instance) UIController::Instance->UIHide();
}

void UIRateGame::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  _starEnabled = {};
  if (_androidSubmitText) _androidSubmitText->color = ColorExtension::HexToColor(kUnlitColor);
  // Set without notifying, so AndroidSliderValueChangeCheck does not run; the stars, the label and
  // the submit buttons are therefore reset here one by one.
  if (_controls.androidStarSlider) _controls.androidStarSlider->SetValueWithoutNotify(0);
  const eng::Color off = ColorExtension::HexToColor(kUnlitColor);
  for (eng::Graphic* star : _controls.stars)
    if (star) star->color = off;
  SetSubmit(false);
}

// Leaves UIRateGameEnabled as it is, so the request can return after the wait.
void UIRateGame::No() {
  if (SaveGameController* save = SaveGameController::Instance) {
    save->SaveGameData().UIRateGameNextShowTime = CurrentTicks() + kPostponeMinutes * kTicksPerMinute;
    save->SaveGame();
  }
  if (UIController::Instance) UIController::Instance->UIHide();
}

}  // namespace game
