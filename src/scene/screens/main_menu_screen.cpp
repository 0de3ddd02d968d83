// The main menu: the game's name over a pulsing circle, Play, and the ways to the missions, the
// shop, the options and the credits.
#include "marketing/cross_promotion/cross_promotion_setup.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/animators/graphic_animators.h"
#include "ui/animators/rotation_animators.h"
#include "ui/animators/scale_animators.h"
#include "ui/layout/ui_fit_in_parent.h"
#include "ui/screens/ui_main_menu.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

struct MenuEntry {
  const char* name;
  const char* icon;
  const char* caption;
  void (UIController::*open)();
};

}  // namespace

UIMainMenu& BuildMainMenuScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Main Menu", FullScreenAnimation(), false);
  // The menu is one column of the phone's proportions, scaled down on a wide, low window.
  auto& column = ui::Rect(frame.panel, "Column", ui::Place::Centered({0, 0}, {294, 500}));
  column.gameObject().AddComponent<UIFitInParent>(0);
  eng::GameObject* panel = &column.gameObject();

  // The emblem: the player's circle with its number, a slow ring turning around it.
  auto& emblem = ui::Rect(panel, "Emblem", ui::Place::At({0.5f, 1}, {0, -36}, {116, 116}));
  auto& ring = ui::Image(&emblem.gameObject(), "Ring", ui::Place::Stretch(), eng::SpriteLibrary::Get("Ring"),
                         {style::kAccent.r, style::kAccent.g, style::kAccent.b, 0.35f});
  ring.raycastTarget = false;
  AnimatorTiming turn = UIRectTransformFullRotationAnimator::DefaultTiming();
  turn.duration = 14;
  turn.animateOnStart = true;
  turn.animateOnPause = true;
  ring.gameObject().AddComponent<UIRectTransformFullRotationAnimator>(
      UIRectTransformFullRotationAnimator::RotateDirectionType::Forwards, UIRectTransformFullRotationAnimator::RotateAxisType::Z,
      turn);
  auto& circle = ui::Image(&emblem.gameObject(), "Circle", ui::Place::Centered({0, 0}, {84, 84}),
                           eng::SpriteLibrary::Get("Circle"), style::kPrimaryFill);
  circle.raycastTarget = false;
  AnimatorTiming pulse;
  pulse.animateOnStart = true;
  pulse.animateOnPause = true;
  circle.gameObject().AddComponent<UIRectTransformScaleAnimator>(eng::Vector2{1.06f, 1.06f}, pulse);
  auto& number = widgets::Title(&circle.gameObject(), "Number", ui::Place::Stretch(), "1", 40);
  number.color = style::kOnFill;

  widgets::Title(panel, "Title Text", ui::Place::At({0.5f, 1}, {0, -162}, {262, 46}), eng::Application::productName, 38);
  widgets::Caption(panel, "Tagline", ui::Place::At({0.5f, 1}, {0, -206}, {262, 20}), "Eat, grow, clear the field");

  auto play = widgets::Button(panel, "Play Button", ui::Place::At({0.5f, 0.5f}, {0, -24}, {200, 56}), "Play",
                              widgets::ButtonKind::Primary, style::icon::kPlay);
  play.label->fontSize = play.label->bestFitMaxSize = 22;
  play.button->onClick.AddListener(&ui, &UIController::DisplayUIGame);
  AnimatorTiming beat = UIRectTransformDoubleScaleAnimator::DefaultTiming();
  beat.animateOnStart = true;
  beat.animateOnPause = true;
  beat.nextAnimationDelay = 2.2f;
  UIRectTransformDoubleScaleAnimator::Scales beats;
  beats.first = {1.03f, 1.03f, 1};
  beats.second = {1.06f, 1.06f, 1};
  play.object()->AddComponent<UIRectTransformDoubleScaleAnimator>(beats, beat);

  // Four round buttons in a row, 48 across with 16 between them, each with its caption.
  const MenuEntry entries[] = {
      {"Missions Button", style::icon::kMissions, "Missions", &UIController::DisplayUIMission},
      {"Shop Button", style::icon::kShop, "Shop", &UIController::DisplayUIShop},
      {"Options Button", style::icon::kSettings, "Options", &UIController::DisplayUIOptions},
      {"Credits Button", style::icon::kCredits, "Credits", &UIController::DisplayUICredits},
  };
  eng::GameObject* badge = nullptr;
  const float step = 64;
  for (int i = 0; i < 4; ++i) {
    const float x = (i - 1.5f) * step;
    auto b = widgets::IconButton(panel, entries[i].name, ui::Place::At({0.5f, 0.5f}, {x, -100}, {48, 48}), entries[i].icon);
    b.button->onClick.AddListener(&ui, entries[i].open);
    widgets::Caption(panel, std::string(entries[i].caption) + " Caption", ui::Place::At({0.5f, 0.5f}, {x, -136}, {64, 18}),
                     entries[i].caption);
    if (i == 0) {
      // The unclaimed-reward badge on the missions button's shoulder: beside the button rather than
      // in it, since the button clips what it holds to its ripple's rounded box.
      auto& dot = ui::Image(panel, "Unclaimed Mission Badge", ui::Place::At({0.5f, 0.5f}, {x + 18, -110}, {16, 16}),
                            eng::SpriteLibrary::Get("Circle"), style::kDanger);
      dot.raycastTarget = false;
      dot.gameObject().AddComponent<UIRectTransformScaleAnimator>(eng::Vector2{1.25f, 1.25f},
                                                                  AnimatorTiming{eng::Ease::OutSine, 0, 0.3f, 0.9f, true, false, true});
      badge = &dot.gameObject();
      badge->SetActive(false);
    }
  }

  BuildCrossPromotionTiles(frame.panel);  // the tile in the menu's upper corner (or at its foot)

  auto& screen = AddScreen<UIMainMenu>(frame);
  screen.SetBadge(badge);
  return screen;
}

}  // namespace game::screens
