// The rating request, offered over a run's end once in a while.
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/animators/graphic_animators.h"
#include "ui/animators/scale_animators.h"
#include "ui/screens/ui_rate_game.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

constexpr float kCardWidth = style::kDialogWidth;
constexpr float kInner = kCardWidth - 2 * style::kPanelMargin;

AnimatorTiming WhilePaused() {
  AnimatorTiming t;
  t.animateOnStart = true;
  t.animateOnPause = true;
  return t;
}

}  // namespace

UIRateGame& BuildRateScreen(eng::GameObject* canvas, UIController& ui) {
  (void)ui;
  ScreenFrame frame = Dialog(canvas, "UI Rate Game", {kCardWidth, 232}, OverlayAnimation());
  eng::GameObject* card = frame.panel;
  for (int i = 0; i < 5; ++i) {
    auto& star = widgets::Icon(card, "Star " + std::to_string(i + 1), ui::Place::At({0.5f, 1}, {(i - 2) * 40.0f, -18}, {40, 40}),
                               style::icon::kStar, 34, style::kCurrency);
    AnimatorTiming wave = WhilePaused();
    wave.startDelay = 0.12f * static_cast<float>(i);
    wave.nextAnimationDelay = 1.6f;
    star.gameObject().AddComponent<UIRectTransformPunchScaleAnimator>(PunchSettings{{0.2f, 0.2f, 0.2f}, 8, 1}, wave);
  }
  widgets::Title(card, "Title Text", ui::Place::At({0.5f, 1}, {0, -64}, {kInner, 36}),
                 "Enjoying " + eng::Application::productName + "?", 24);
  widgets::Body(card, "Content Text", ui::Place::At({0.5f, 1}, {0, -102}, {kInner, 40}), "A rating helps other players find us.",
                15);
  auto& screen = AddScreen<UIRateGame>(frame);
  auto later = widgets::Button(card, "No Button", ui::Place::At({0.5f, 0}, {0, 16}, {kInner, 48}), "Not now",
                               widgets::ButtonKind::Secondary);
  later.button->onClick.AddListener(&screen, &UIRateGame::No);
  return screen;
}

}  // namespace game::screens
