// The rating request: the game's emblem, the question, five stars to tap or drag along, Rate and
// Not now; on iOS a panel that sends the player to the App Store takes the stars' place.
#include "marketing/privacy/object_disabled_on_under_age.h"
#include "platform/core/application.h"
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

constexpr float kCardWidth = 272;
constexpr float kCardHeight = 280;
constexpr float kInner = kCardWidth - 2 * style::kPanelMargin;
constexpr float kHalf = (kInner - style::kGap) / 2;
constexpr float kStarStep = 44;

// The game's emblem, the player's circle with its number, as on the main menu.
eng::Image& Emblem(eng::GameObject* parent) {
  auto& ring = ui::Image(parent, "Emblem Ring", ui::Place::At({0.5f, 1}, {0, -14}, {68, 68}), eng::SpriteLibrary::Get("Ring"),
                         {style::kAccent.r, style::kAccent.g, style::kAccent.b, 0.35f});
  ring.raycastTarget = false;
  auto& icon = ui::Image(&ring.gameObject(), "Icon Image", ui::Place::Centered({0, 0}, {50, 50}), eng::SpriteLibrary::Get("Circle"),
                         style::kPrimaryFill);
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  widgets::Title(&icon.gameObject(), "Number", ui::Place::Stretch(), "1", 26).color = style::kOnFill;
  return icon;
}

// What iOS shows instead of the stars: the store asks for the rating itself.
void IOSPanel(eng::GameObject* card, UIRateGame& screen, eng::Slider& stars) {
  auto& panel = ui::Rect(card, "iOS Panel", ui::Place::Stretch());
  eng::GameObject* p = &panel.gameObject();
  Emblem(p);
  widgets::Title(p, "Title Text", ui::Place::At({0.5f, 1}, {0, -90}, {kInner, 34}), "Enjoying " + eng::Application::productName + "?",
                 24);
  widgets::Body(p, "Content Text", ui::Place::At({0.5f, 1}, {0, -128}, {kInner, 64}),
                "A review on the App Store helps a small studio.", 15);
  auto review = widgets::Button(p, "Review Button", ui::Place::At({0.5f, 0}, {-(kHalf + style::kGap) / 2, 16}, {kHalf, 48}),
                                "Review", widgets::ButtonKind::Primary);
  // A review from here counts as a full rating.
  eng::Slider* slider = &stars;
  review.button->onClick.AddListener([&screen, slider] {
    slider->SetValue(1);
    screen.Yes();
  });
  panel.gameObject().AddComponent<ObjectDisabledNotOnIOS>();
}

}  // namespace

UIRateGame& BuildRateScreen(eng::GameObject* canvas, UIController& ui) {
  (void)ui;
  ScreenFrame frame = Dialog(canvas, "UI Rate Game", {kCardWidth, kCardHeight}, OverlayAnimation());
  eng::GameObject* card = frame.card;
  UIRateGame::Controls controls;
  auto& panel = ui::Rect(card, "Star Panel", ui::Place::Stretch());
  controls.androidObject = &panel.gameObject();
  eng::GameObject* p = controls.androidObject;

  controls.androidIconImage = &Emblem(p);
  controls.androidTitleText = &widgets::Title(p, "Title Text", ui::Place::At({0.5f, 1}, {0, -90}, {kInner, 34}), "", 24);
  widgets::Body(p, "Content Text", ui::Place::At({0.5f, 1}, {0, -126}, {kInner, 22}), "Tap a star to rate the game.", 15);

  // The stars lie under an invisible slider across their row: a tap or a drag sets the rating.
  const eng::Color unlit = ColorExtension::HexToColor(UIRateGame::kUnlitColor);
  constexpr float kStarsTop = 154;
  for (int i = 0; i < 5; ++i) {
    auto& star = widgets::Icon(p, "Star " + std::to_string(i + 1),
                               ui::Place::At({0.5f, 1}, {(i - 2) * kStarStep, -kStarsTop}, {kStarStep, kStarStep}), style::icon::kStar,
                               40, unlit);
    star.raycastTarget = false;
    controls.stars[i] = &star;
  }
  auto& slider = widgets::Slider(p, "Star Slider", ui::Place::At({0.5f, 1}, {0, -kStarsTop}, {5 * kStarStep, kStarStep}));
  for (std::size_t i = 0; i < slider.gameObject().childCount(); ++i) slider.gameObject().child(i)->SetActive(false);
  slider.SetValueWithoutNotify(0);
  slider.transition = eng::Selectable::Transition::None;
  controls.androidStarSlider = &slider;

  auto rate = widgets::Button(p, "Submit Button", ui::Place::At({0.5f, 0}, {-(kHalf + style::kGap) / 2, 16}, {kHalf, 48}), "Rate",
                              widgets::ButtonKind::Secondary, style::icon::kStar);
  controls.androidSubmitButton = rate.button;
  controls.submitLabel = rate.label;
  // Not now is on the card itself: iOS shows it too.
  auto later = widgets::Button(card, "No Button", ui::Place::At({0.5f, 0}, {(kHalf + style::kGap) / 2, 16}, {kHalf, 48}), "Not now",
                               widgets::ButtonKind::Secondary);
  auto& screen = AddScreen<UIRateGame>(frame, controls, ScreenLinks::FromSceneSettings());
  rate.button->onClick.AddListener(&screen, &UIRateGame::Yes);
  later.button->onClick.AddListener(&screen, &UIRateGame::No);
  IOSPanel(card, screen, slider);
  return screen;
}

}  // namespace game::screens
