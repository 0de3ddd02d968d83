#pragma once
// The rating request: offered at a game over once enough runs were played since launch, never to
// players under thirteen, postponed a day by "Not now" and switched off by a rating. The player
// sets one to five stars by tapping or dragging along them; three or more lead to the store's
// review page, fewer to a feedback e-mail.
#include <array>
#include <cstdint>
#include <string>

#include "ui/screens/screen_links.h"
#include "ui/ui_screen.h"

namespace eng {
class Button;
class GameObject;
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace eng

namespace game {

class UIRateGame : public UIScreenOf<UIRateGame> {
 public:
  // More runs than this since launch before the request may come.
  static constexpr int kRunsBeforeAsking = 4;
  // "Not now" postpones the request by a day.
  static constexpr int kPostponeMinutes = 1440;
  static constexpr const char* kLitColor = "#009688FF";
  static constexpr const char* kUnlitColor = "#DBDBDBFF";

  // The star panel as the scene builds it.
  struct Controls {
    eng::GameObject* androidObject = nullptr;
    eng::Image* androidIconImage = nullptr;
    eng::Text* androidTitleText = nullptr;
    std::array<eng::Graphic*, 5> stars{};
    eng::Slider* androidStarSlider = nullptr;
    eng::Button* androidSubmitButton = nullptr;
    eng::Button* androidSubmitButtonTextButton = nullptr;
    eng::Text* submitLabel = nullptr;  // the text on the submit button's label
  };

  UIRateGame() = default;
  UIRateGame(Controls controls, ScreenLinks links) : _controls(controls), _links(std::move(links)) {}

  UIType Type() const override { return UIType::RateGame; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  bool CanDisplay() const;
  // Submit the rating.
  void Yes();
  // Not now.
  void No();
  // The star slider's handler: lights the stars and the submit button.
  void AndroidSliderValueChangeCheck();
  void UIRateGameDisplayIOS() {}
  int StarsLit() const;

  // The address a rating opens: the review page for three stars or more, else the feedback mail.
  std::string RatingAddress() const;

  // Local date-time as 100-nanosecond ticks since 0001-01-01 00:00:00 (the save record's form).
  static std::int64_t NowTicks();
  // Tests set a clock of their own.
  static std::int64_t (*CurrentTicks)();

  void OnCreate() override;

 private:
  void SetSubmit(bool interactable);

  Controls _controls;
  ScreenLinks _links;
  std::array<bool, 5> _starEnabled{};
  eng::Text* _androidSubmitText = nullptr;
};

}  // namespace game
