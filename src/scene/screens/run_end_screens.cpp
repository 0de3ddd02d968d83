// The overlays that frame the end of a run and a break in it: pause, the continue offer and the
// game-over screen.
#include "platform/core/game_object.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/animators/scale_animators.h"
#include "ui/animators/rotation_animators.h"
#include "ui/screens/ui_game_continue.h"
#include "ui/screens/ui_game_over.h"
#include "ui/screens/ui_pause.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

// The card height differs per overlay, but the width is shared, so texts and full-width buttons
// built with kInner line up across all three.
constexpr float kCardWidth = style::kDialogWidth;
constexpr float kInner = kCardWidth - 2 * style::kPanelMargin;  // 224

// A heading with an icon above it, at the top of a card.
void Heading(eng::GameObject* card, const char* icon, eng::Color iconColor, const std::string& title, float top) {
  // The title starts where the icon's box ends. With top = 16 the icon takes 16 to 56 below the
  // card's top edge and the title 56 to 94, so a caller needs top + 78 units free.
  widgets::Icon(card, "Heading Icon", ui::Place::At({0.5f, 1}, {0, -top}, {40, 40}), icon, 36, iconColor);
  widgets::Title(card, "Title Text", ui::Place::At({0.5f, 1}, {0, -top - 40}, {kInner, 38}), title, 30);
}

}  // namespace

UIPause& BuildPauseScreen(eng::GameObject* canvas, UIController& ui) {
  // Heading fills the card down to 94, while the buttons are measured from the bottom edge and
  // reach up to 120. In a height of 236 that puts the upper button at 116 from the top, 22 below
  // the title; a lower card eats into that gap first.
  ScreenFrame frame = Dialog(canvas, "UI Pause", {kCardWidth, 236}, OverlayAnimation());
  Heading(frame.card, style::icon::kPause, style::kAccent, "Paused", 16);
  auto resume = widgets::Button(frame.card, "Resume Button", ui::Place::At({0.5f, 0}, {0, 72}, {kInner, 48}), "Resume",
                                widgets::ButtonKind::Primary, style::icon::kPlay);
  // Resume runs the same hide action as the back button of a title bar, whereas Main menu asks the
  // controller for a specific screen.
  resume.button->onClick.AddListener(&ui, &UIController::UIHide);
  auto home = widgets::Button(frame.card, "Home Button", ui::Place::At({0.5f, 0}, {0, 16}, {kInner, 48}), "Main menu",
                              widgets::ButtonKind::Secondary, style::icon::kHome);
  home.button->onClick.AddListener(&ui, &UIController::DisplayUIMainMenu);
  return AddScreen<UIPause>(frame);
}

UIGameContinue& BuildContinueScreen(eng::GameObject* canvas, UIController& ui, HudParts& parts) {
  // Content hangs from the top edge and ends with the bar at 182; the buttons stand on the bottom
  // edge and end at 120. 318 - 120 = 198 leaves 16 between them, so a new row needs a taller card.
  ScreenFrame frame = Dialog(canvas, "UI Game Continue", {kCardWidth, 318}, OverlayAnimation());
  eng::GameObject* card = frame.card;
  auto& icon = widgets::Icon(card, "Heading Icon", ui::Place::At({0.5f, 1}, {0, -16}, {44, 44}), style::icon::kVideo, 38,
                             style::kAccent);
  PunchSettings punch;
  // Equal amounts on the axes keep the icon's proportions while it pulses.
  punch.punch = {0.12f, 0.12f, 0.12f};
  AnimatorTiming realTime;
  realTime.animateOnStart = true;
  realTime.animateOnPause = true;  // the offer pauses the game
  realTime.nextAnimationDelay = 0.8f;
  icon.gameObject().AddComponent<UIRectTransformPunchScaleAnimator>(punch, realTime);
  widgets::Title(card, "Title Text", ui::Place::At({0.5f, 1}, {0, -60}, {kInner, 38}), "Continue?", 30);
  widgets::Body(card, "Content Text", ui::Place::At({0.5f, 1}, {0, -100}, {kInner, 44}),
                "Watch a video and play on from where you fell.", 15);
  // The label starts empty and is handed out through parts, so code outside this builder fills it
  // in; the screen component isn't given it.
  parts.continueProgressText = &widgets::Caption(card, "Progress Text", ui::Place::At({0.5f, 1}, {0, -146}, {kInner, 18}), "");
  eng::Image& bar = widgets::Bar(card, "Countdown Bar", ui::Place::At({0.5f, 1}, {0, -170}, {kInner, 12}), style::kAccent);
  auto yes = widgets::Button(card, "Yes Button", ui::Place::At({0.5f, 0}, {0, 72}, {kInner, 48}), "Continue",
                             widgets::ButtonKind::Primary, style::icon::kPlay);
  auto no = widgets::Button(card, "No Button", ui::Place::At({0.5f, 0}, {0, 16}, {kInner, 48}), "No thanks",
                            widgets::ButtonKind::Quiet);
  // Set after the button is built, so it replaces the label colour that came with the Quiet kind.
  no.label->color = style::kInkSecondary;
  no.button->onClick.AddListener(&ui, &UIController::UIHide);
  auto& screen = AddScreen<UIGameContinue>(frame);
  // The component is created without arguments, so the countdown bar and the refusal button reach
  // it here.
  screen.SetViews(&bar, no.object());
  // Yes is a method of the screen, so this hookup has to wait until AddScreen has created the
  // component; the refusal only needs the controller and is connected earlier.
  yes.button->onClick.AddListener(&screen, &UIGameContinue::Yes);
  // The offer opens without its refusal. SetViews has already passed on this object, so hiding it
  // here doesn't lose it.
  no.object()->SetActive(false);
  return screen;
}

UIGameOver& BuildGameOverScreen(eng::GameObject* canvas, UIController& ui, HudParts& parts) {
  // The top block ends with the progress text at 182 and the buttons reach 120 up from the bottom,
  // so a height of 330 leaves 330 - 120 - 182 = 28 between them.
  ScreenFrame frame = Dialog(canvas, "UI Game Over", {kCardWidth, 330}, OverlayAnimation());
  eng::GameObject* card = frame.card;
  auto& trophy = widgets::Icon(card, "Trophy Icon", ui::Place::At({0.5f, 1}, {0, -14}, {48, 48}), style::icon::kTrophy, 42,
                               style::kCurrency);
  AnimatorTiming swing;
  swing.animateOnStart = true;
  swing.animateOnPause = true;  // the game-over screen pauses the game
  swing.duration = 0.5f;
  swing.nextAnimationDelay = 1.2f;
  // Only z is set, which turns the trophy within the plane of the screen instead of tilting it out
  // of it.
  trophy.gameObject().AddComponent<UIRectTransformRotationAnimator>(eng::Vector3{0, 0, 12}, swing);
  widgets::Title(card, "Title Text", ui::Place::At({0.5f, 1}, {0, -62}, {kInner, 38}), "Game Over", 30);
  // Both numbers are placeholders that keep the labels filled until the screen, which gets them in
  // SetViews below, has real values.
  auto& score = widgets::Title(card, "Score Text", ui::Place::At({0.5f, 1}, {0, -104}, {kInner, 32}), "Level Reached: 1", 24);
  score.color = style::kPrimaryFill;
  auto& best = widgets::Body(card, "High Score Text", ui::Place::At({0.5f, 1}, {0, -138}, {kInner, 24}), "Best: 1", 16);
  parts.gameOverProgressText = &widgets::Caption(card, "Progress Text", ui::Place::At({0.5f, 1}, {0, -164}, {kInner, 18}), "");
  auto again = widgets::Button(card, "Play Again Button", ui::Place::At({0.5f, 0}, {0, 72}, {kInner, 48}), "Play again",
                               widgets::ButtonKind::Primary, style::icon::kReplay);
  // A new run is started by displaying the game screen, not by hiding this one as Resume does on
  // the pause overlay.
  again.button->onClick.AddListener(&ui, &UIController::DisplayUIGame);
  auto home = widgets::Button(card, "Home Button", ui::Place::At({0.5f, 0}, {0, 16}, {kInner, 48}), "Main menu",
                              widgets::ButtonKind::Secondary, style::icon::kHome);
  home.button->onClick.AddListener(&ui, &UIController::DisplayUIMainMenu);
  auto& screen = AddScreen<UIGameOver>(frame);
  screen.SetViews(&score, &best);
  return screen;
}

}  // namespace game::screens
