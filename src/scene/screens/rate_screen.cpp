// The rating request: the game's emblem, the question, five stars to tap or drag along, Rate and
// Not now.
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "scene/screens/form_widgets.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/screens/ui_rate_game.h"
#include "ui/style/ui_style.h"
#include "util/color_extension.h"

namespace game::screens {
namespace {

constexpr float kCardWidth = style::kDialogWidth;
constexpr float kInner = kCardWidth - 2 * style::kPanelMargin;
constexpr float kStarStep = 44;

}  // namespace

UIRateGame& BuildRateScreen(eng::GameObject* canvas, UIController& ui) {
  (void)ui;
  ScreenFrame frame = Dialog(canvas, "UI Rate Game", {kCardWidth, 300}, OverlayAnimation());
  eng::GameObject* card = frame.panel;
  UIRateGame::Controls controls;
  auto& panel = ui::Rect(card, "Star Panel", ui::Place::Stretch());
  controls.androidObject = &panel.gameObject();
  eng::GameObject* p = controls.androidObject;

  auto& icon = ui::Image(p, "Icon Image", ui::Place::At({0.5f, 1}, {0, -16}, {56, 56}), eng::SpriteLibrary::Get("Circle"),
                         style::kPrimaryFill);
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  controls.androidIconImage = &icon;
  controls.androidTitleText = &widgets::Title(p, "Title Text", ui::Place::At({0.5f, 1}, {0, -80}, {kInner, 34}), "", 24);
  widgets::Body(p, "Content Text", ui::Place::At({0.5f, 1}, {0, -114}, {kInner, 22}), "Tap a star to rate the game.", 14);

  // The stars lie under an invisible slider across their row: a tap or a drag sets the rating.
  const eng::Color unlit = ColorExtension::HexToColor(UIRateGame::kUnlitColor);
  for (int i = 0; i < 5; ++i) {
    auto& star = widgets::Icon(p, "Star " + std::to_string(i + 1),
                               ui::Place::At({0.5f, 1}, {(i - 2) * kStarStep, -146}, {kStarStep, kStarStep}), style::icon::kStar, 38,
                               unlit);
    star.raycastTarget = false;
    controls.stars[i] = &star;
  }
  auto& slider = widgets::Slider(p, "Star Slider", ui::Place::At({0.5f, 1}, {0, -146}, {5 * kStarStep, kStarStep}));
  for (std::size_t i = 0; i < slider.gameObject().childCount(); ++i) slider.gameObject().child(i)->SetActive(false);
  slider.SetValueWithoutNotify(0);
  slider.transition = eng::Selectable::Transition::None;
  controls.androidStarSlider = &slider;

  auto rate = widgets::Button(p, "Submit Button", ui::Place::At({0.5f, 0}, {-(kInner + 8) / 4, 16}, {(kInner - 8) / 2, 48}), "Rate",
                              widgets::ButtonKind::Secondary, style::icon::kStar);
  controls.androidSubmitButton = rate.button;
  controls.submitLabel = rate.label;
  auto later = widgets::Button(card, "No Button", ui::Place::At({0.5f, 0}, {(kInner + 8) / 4, 16}, {(kInner - 8) / 2, 48}), "Not now",
                               widgets::ButtonKind::Secondary);
  auto& screen = AddScreen<UIRateGame>(frame, controls, ScreenLinks::FromSceneSettings());
  rate.button->onClick.AddListener(&screen, &UIRateGame::Yes);
  later.button->onClick.AddListener(&screen, &UIRateGame::No);
  return screen;
}

}  // namespace game::screens
