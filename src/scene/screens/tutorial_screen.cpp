// How to play: a card over the HUD with three pages in a pager (move, fire, levels), each with a
// small animation that plays while its page is shown, the page dots between a previous and a next
// button, and the button that closes it.
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/animators/path_animators.h"
#include "ui/animators/rotation_animators.h"
#include "ui/animators/scale_animators.h"
#include "ui/pager/ui_scroll_rect_snap_scroll.h"
#include "ui/screens/ui_tutorial.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

// The card takes most of a phone's screen: the pictures are what teach.
constexpr float kCardWidth = 272;
constexpr float kCardHeight = 440;
constexpr float kInner = kCardWidth - 2 * style::kPanelMargin;
constexpr float kPagesTop = 60;
constexpr float kPagesHeight = 256;
// Each page's little scene is drawn at 104 units high and shown larger.
constexpr float kStageHeight = 104;
constexpr float kStageScale = 1.35f;
constexpr float kStageShown = kStageHeight * kStageScale;

// The page animations play on real time (the tutorial pauses the game) and only while their page
// is the current one: the tutorial starts and stops them.
AnimatorTiming OnItsPage() {
  AnimatorTiming t;
  t.animateOnPause = true;
  return t;
}

eng::GameObject* Page(eng::GameObject* content, int number, const std::string& heading, const std::string& text) {
  auto& page = ui::Rect(content, "Page " + std::to_string(number), ui::Place::Centered({0, 0}, {kCardWidth, 0}));
  page.SetAnchors({0.5f, 0}, {0.5f, 1});
  page.SetSizeDelta({kCardWidth, 0});
  widgets::Title(&page.gameObject(), "Heading", ui::Place::At({0.5f, 1}, {0, -kStageShown - 12}, {kInner, 30}), heading, 24);
  widgets::Body(&page.gameObject(), "Text", ui::Place::At({0.5f, 1}, {0, -kStageShown - 46}, {kInner, 66}), text, 16);
  return &page.gameObject();
}

eng::RectTransform& Stage(eng::GameObject* page) {
  auto& stage = ui::Rect(page, "Stage", ui::Place::At({0.5f, 1}, {0, -4}, {kInner / kStageScale, kStageHeight}));
  stage.transform().SetLocalScale({kStageScale, kStageScale, 1});
  return stage;
}

eng::Image& Disc(eng::GameObject* parent, const std::string& name, eng::Vector2 at, float size, eng::Color color) {
  auto& disc = ui::Image(parent, name, ui::Place::Centered(at, {size, size}), eng::SpriteLibrary::Get("Circle"), color);
  disc.raycastTarget = false;
  return disc;
}

// A finger drags the stick around and back.
void MovePage(eng::GameObject* content) {
  eng::GameObject* page = Page(content, 1, "Move", "Drag the stick to steer. Eat dots to grow; gold dots are coins.");
  auto& stage = Stage(page);
  auto& base = ui::Image(&stage.gameObject(), "Stick Base", ui::Place::Centered({0, 0}, {80, 80}), eng::SpriteLibrary::Get("Ring"),
                         {style::kInk.r, style::kInk.g, style::kInk.b, 0.25f});
  base.raycastTarget = false;
  std::vector<UIRectTransformAnchoredPositionAnimatorData> path;
  const eng::Vector2 stops[] = {{0, 0}, {22, 12}, {-20, 16}, {0, -22}};
  for (int i = 0; i < 4; ++i) {
    auto& marker = ui::Rect(&stage.gameObject(), "Stop " + std::to_string(i + 1), ui::Place::Centered(stops[i], {1, 1}));
    UIRectTransformAnchoredPositionAnimatorData step;
    step.Position = &marker;
    step.Duration = 0.45f;
    step.DelayUntilStart = i == 0 ? 0.3f : 0.05f;
    step.EaseType = eng::Ease::InOutSine;
    path.push_back(step);
  }
  auto& knob = Disc(&stage.gameObject(), "Stick Knob", {0, 0}, 34, style::kPrimaryFill);
  knob.gameObject().AddComponent<UIRectTransformAnchoredPositionAnimator>(path, OnItsPage());
}

// The circle punches as it fires.
void FirePage(eng::GameObject* content) {
  eng::GameObject* page = Page(content, 2, "Fire", "Let go to stop and fire. Bullets carry your size; a hit takes size away.");
  auto& stage = Stage(page);
  auto& circle = Disc(&stage.gameObject(), "Player", {-52, 0}, 56, style::kPrimaryFill);
  widgets::Title(&circle.gameObject(), "Size", ui::Place::Stretch(), "5", 24).color = style::kOnFill;
  AnimatorTiming punch = OnItsPage();
  punch.nextAnimationDelay = 0.5f;
  circle.gameObject().AddComponent<UIRectTransformPunchScaleAnimator>(PunchSettings{{0.18f, 0.18f, 0.18f}, 8, 1}, punch);
  for (int i = 0; i < 3; ++i) Disc(&stage.gameObject(), "Bullet " + std::to_string(i + 1), {-8 + 20.0f * i, 0}, 12, style::kAccent);
  Disc(&stage.gameObject(), "Enemy", {66, 0}, 40, style::kDanger);
}

// The trophy sways.
void LevelPage(eng::GameObject* content) {
  eng::GameObject* page = Page(content, 3, "Clear the level", "Destroy every enemy to reach the next level. Your best level is your score.");
  auto& stage = Stage(page);
  auto& disc = Disc(&stage.gameObject(), "Trophy Disc", {0, 0}, 84, {style::kCurrency.r, style::kCurrency.g, style::kCurrency.b, 0.25f});
  auto& trophy = widgets::Icon(&disc.gameObject(), "Trophy", ui::Place::Stretch(), style::icon::kTrophy, 52, style::kInk);
  AnimatorTiming sway = OnItsPage();
  sway.duration = 0.5f;
  sway.nextAnimationDelay = 0.2f;
  trophy.gameObject().AddComponent<UIRectTransformRotationAnimator>(eng::Vector3{0, 0, 14}, sway);
}

}  // namespace

UITutorial& BuildTutorialScreen(eng::GameObject* canvas, UIController& ui) {
  // Shown as a run starts, over the run's banner ad: the card keeps above it, so that a tap meant
  // for the card never lands on the ad.
  ScreenFrame frame =
      Dialog(canvas, "UI Tutorial", {kCardWidth, kCardHeight}, OverlayAnimation(), style::kBannerClearance);
  eng::GameObject* card = frame.card;
  widgets::Title(card, "Title Text", ui::Place::At({0.5f, 1}, {0, -16}, {kInner, 36}), "How to play", 28);

  // The pages: one card wide, clipped to the card. The view itself takes the touches, so that a
  // drag anywhere on a page turns it.
  auto& viewImage = ui::Image(card, "Tutorial Pager", ui::Place::At({0.5f, 1}, {0, -kPagesTop}, {kCardWidth, kPagesHeight}),
                              eng::SpriteLibrary::Get("Square"), {1, 1, 1, 0});
  viewImage.raycastTarget = true;
  eng::RectTransform& view = *viewImage.rectTransform();
  view.gameObject().AddComponent<eng::RectMask2D>();
  auto& content = ui::Rect(&view.gameObject(), "Tutorial Page Container", ui::Place::Centered({0, 0}, {0, 0}));
  content.SetAnchors({0.5f, 0}, {0.5f, 1});
  MovePage(&content.gameObject());
  FirePage(&content.gameObject());
  LevelPage(&content.gameObject());
  auto& scroll = view.gameObject().AddComponent<eng::ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.inertia = false;

  // The dots, between the page buttons.
  UITutorial::Views views;
  auto& dots = ui::Rect(card, "Tutorial Page Index Container", ui::Place::At({0.5f, 0}, {0, 86}, {120, 20}));
  auto& row = dots.gameObject().AddComponent<eng::HorizontalLayoutGroup>();
  row.spacing = 10;
  row.childAlignment = eng::TextAnchor::MiddleCenter;
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = row.childForceExpandHeight = false;
  Disc(&dots.gameObject(), "Tutorial Page Selected", {0, 0}, 10, style::kInkBorder);
  views.tutorialPageIndexContainer = &dots.gameObject();
  views.tutorialPageIndexData = {eng::SpriteLibrary::Get("Circle"), {style::kInk.r, style::kInk.g, style::kInk.b, 0.22f}, {1, 1}};
  views.selectedTutorialPageIndexData = {eng::SpriteLibrary::Get("Circle"), style::kPrimaryFill, {1.4f, 1.4f}};

  auto previous = widgets::IconButton(card, "Previous Page Button", ui::Place::At({0, 0}, {16, 72}, {48, 48}), "\xee\x97\x8b");
  auto next = widgets::IconButton(card, "Next Page Button", ui::Place::At({1, 0}, {-16, 72}, {48, 48}), "\xee\x97\x8c");
  views.previousTutorialPageButtonObject = previous.object();
  views.nextTutorialPageButtonObject = next.object();
  views.tutorialPageContainer = &content.gameObject();

  UIScrollRectSnapScroll::Settings pagerSettings;
  pagerSettings.childType = UIScrollRectSnapScroll::ChildType::Text;
  pagerSettings.easeOnRealTime = true;  // the tutorial pauses the game; its pages still slide
  UIScrollRectSnapScroll::PageButtons buttons{previous.button, next.button, nullptr, nullptr, previous.icon, next.icon};
  view.gameObject().AddComponent<UIScrollRectSnapScroll>(pagerSettings, buttons);

  auto go = widgets::Button(card, "Close Button", ui::Place::At({0.5f, 0}, {0, 16}, {kInner, style::kButtonHeight}), "Got it",
                            widgets::ButtonKind::Primary, style::icon::kCheck);
  go.button->onClick.AddListener(&ui, &UIController::UIHide);
  auto& screen = AddScreen<UITutorial>(frame, UITutorial::Settings::FromSceneSettings(), views);
  previous.button->onClick.AddListener(&screen, &UITutorial::PreviousTutorialPage);
  next.button->onClick.AddListener(&screen, &UITutorial::NextTutorialPage);
  return screen;
}

}  // namespace game::screens
