// The overlays over a run's start and end that the player may see once in a while: how to play,
// and the rating request.
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/animators/graphic_animators.h"
#include "ui/animators/path_animators.h"
#include "ui/animators/scale_animators.h"
#include "ui/screens/ui_rate_game.h"
#include "ui/screens/ui_tutorial.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

constexpr float kCardWidth = style::kDialogWidth;
// The width between the panel margins. Titles, texts and buttons here take their width from it, so
// a change to the dialog width or the margin reaches them all.
constexpr float kInner = kCardWidth - 2 * style::kPanelMargin;

// Timing for animations that start by themselves and go on while the game is paused. Without
// animateOnPause the stick demo would stand still, since the tutorial pauses the game.
AnimatorTiming WhilePaused() {
  AnimatorTiming t;
  t.animateOnStart = true;
  t.animateOnPause = true;
  return t;
}

// One line of the how-to: an icon in a tinted circle and its text.
void HowToLine(eng::GameObject* card, const std::string& name, float top, const char* icon, const std::string& text) {
  // top is the distance from the card's top edge down to the disc. The disc covers 16 to 52 units
  // from the left, and the text begins 10 units after it.
  auto& disc = ui::Image(card, name + " Icon", ui::Place::At({0, 1}, {16, -top}, {36, 36}), eng::SpriteLibrary::Get("Circle"),
                         {style::kAccent.r, style::kAccent.g, style::kAccent.b, 0.16f});
  disc.raycastTarget = false;
  widgets::Icon(&disc.gameObject(), "Glyph", ui::Place::Stretch(), icon, 20, style::kPrimaryFill);
  // The text box is 44 high and starts 4 above the 36 high disc, so both have their middle 18
  // units below top. Its left edge is 46 right of the disc's, and its width gives up the same 46.
  widgets::Body(card, name, ui::Place::At({0, 1}, {62, -top + 4}, {kInner - 46, 44}), text, 14, eng::TextAnchor::MiddleLeft);
}

}  // namespace

UITutorial& BuildTutorialScreen(eng::GameObject* canvas, UIController& ui) {
  // The heights are fixed by hand: the demo covers 60 to 132 units below the top, the last line
  // ends at 276 and the button begins at 296 of 360. Another line of text needs a taller card.
  ScreenFrame frame = Dialog(canvas, "UI Tutorial", {kCardWidth, 360}, OverlayAnimation());
  eng::GameObject* card = frame.card;
  widgets::Title(card, "Title Text", ui::Place::At({0.5f, 1}, {0, -16}, {kInner, 38}), "How to play", 28);

  // A finger that drags the stick around and back, played while the tutorial pauses the game.
  auto& stage = ui::Rect(card, "Stick Demo", ui::Place::At({0.5f, 1}, {0, -60}, {120, 72}));
  auto& base = ui::Image(&stage.gameObject(), "Stick Base", ui::Place::Centered({0, 0}, {64, 64}), eng::SpriteLibrary::Get("Ring"),
                         {style::kInk.r, style::kInk.g, style::kInk.b, 0.25f});
  base.raycastTarget = false;
  std::vector<UIRectTransformAnchoredPositionAnimatorData> path;
  const eng::Vector2 stops[] = {{0, 0}, {18, 10}, {-16, 14}, {0, -18}};
  for (int i = 0; i < 4; ++i) {
    // Each stop is an empty rect, there only for its position. It has the same parent and centre
    // anchors as the knob, so its anchored position means the same place for both.
    auto& marker = ui::Rect(&stage.gameObject(), "Stop " + std::to_string(i + 1), ui::Place::Centered(stops[i], {1, 1}));
    UIRectTransformAnchoredPositionAnimatorData step;
    step.Position = &marker;
    step.Duration = 0.45f;
    // The first stop is the centre, where the knob already sits, so its longer delay is a short
    // rest before the drag begins.
    step.DelayUntilStart = i == 0 ? 0.3f : 0.05f;
    step.EaseType = eng::Ease::InOutSine;
    path.push_back(step);
  }
  auto& knob = ui::Image(&stage.gameObject(), "Stick Knob", ui::Place::Centered({0, 0}, {28, 28}), eng::SpriteLibrary::Get("Circle"),
                         style::kPrimaryFill);
  knob.raycastTarget = false;
  // The path has to be complete here, as the animator is given it when it is created.
  knob.gameObject().AddComponent<UIRectTransformAnchoredPositionAnimator>(path, WhilePaused());

  HowToLine(card, "Move Text", 140, style::icon::kPlay, "Drag the stick to move. Eat dots to grow.");
  HowToLine(card, "Fire Text", 188, style::icon::kStar, "Let go to stop and fire: bullets carry your size.");
  HowToLine(card, "Level Text", 236, style::icon::kTrophy, "Clear every enemy to reach the next level.");

  auto go = widgets::Button(card, "Close Button", ui::Place::At({0.5f, 0}, {0, 16}, {kInner, 48}), "Got it",
                            widgets::ButtonKind::Primary, style::icon::kCheck);
  // The button closes the tutorial through the shared controller, so ui has to live as long as the
  // button can be pressed.
  go.button->onClick.AddListener(&ui, &UIController::UIHide);
  return AddScreen<UITutorial>(frame);
}

UIRateGame& BuildRateScreen(eng::GameObject* canvas, UIController& ui) {
  (void)ui;
  ScreenFrame frame = Dialog(canvas, "UI Rate Game", {kCardWidth, 232}, OverlayAnimation());
  eng::GameObject* card = frame.card;
  for (int i = 0; i < 5; ++i) {
    // The middle star, i = 2, sits on the centre line. The others are 40 units apart, at -80, -40,
    // 40 and 80, which is also their box width, so the boxes touch without overlapping.
    auto& star = widgets::Icon(card, "Star " + std::to_string(i + 1), ui::Place::At({0.5f, 1}, {(i - 2) * 40.0f, -18}, {40, 40}),
                               style::icon::kStar, 34, style::kCurrency);
    AnimatorTiming wave = WhilePaused();
    // The delays run 0, 0.12, 0.24, 0.36 and 0.48, so the punch passes from left to right. The
    // pause between punches is equal for all five and adds no further shift.
    wave.startDelay = 0.12f * static_cast<float>(i);
    wave.nextAnimationDelay = 1.6f;
    star.gameObject().AddComponent<UIRectTransformPunchScaleAnimator>(PunchSettings{{0.2f, 0.2f, 0.2f}, 8, 1}, wave);
  }
  widgets::Title(card, "Title Text", ui::Place::At({0.5f, 1}, {0, -64}, {kInner, 36}),
                 "Enjoying " + eng::Application::productName + "?", 24);
  widgets::Body(card, "Content Text", ui::Place::At({0.5f, 1}, {0, -102}, {kInner, 40}), "A rating helps other players find us.",
                15);
  // The screen is added before its button, because the button's listener needs the screen's
  // address.
  auto& screen = AddScreen<UIRateGame>(frame);
  auto later = widgets::Button(card, "No Button", ui::Place::At({0.5f, 0}, {0, 16}, {kInner, 48}), "Not now",
                               widgets::ButtonKind::Secondary);
  later.button->onClick.AddListener(&screen, &UIRateGame::No);
  return screen;
}

}  // namespace game::screens
