// The missions screen: the ladder as a clipped, scrolling list of rows under the title bar. A row
// shows the mission's text, a progress bar with its count, and on the right its coin reward (or
// "Claimed"); a locked row shows a lock, and the row right after the current mission says what
// unlocks it.
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/animators/scale_animators.h"
#include "ui/screens/ui_mission.h"
#include "ui/screens/ui_mission_row.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

constexpr float kRowHeight = 80;
constexpr float kRightColumn = 92;
constexpr float kListWidth = 270;  // a phone held upright, less the screen's margins
constexpr const char* kLockGlyph = "\xee\xa2\x97";  // U+E897 lock

eng::Image& Pill(eng::GameObject* parent, const std::string& name, const ui::Place& place, eng::Color color) {
  auto& pill = ui::Image(parent, name, place, eng::SpriteLibrary::Get(style::kButtonSprite), color, eng::ImageType::Sliced);
  pill.pixelsPerUnitMultiplier = style::kSlicePixelsPerUnit;
  pill.raycastTarget = false;
  return pill;
}

void BuildRowTemplate(eng::GameObject* container) {
  auto row = widgets::Button(container, "Mission", ui::Place::At({0.5f, 1}, {0, 0}, {260, kRowHeight}), "",
                             widgets::ButtonKind::Secondary);
  eng::GameObject* face = row.object();
  auto& element = face->AddComponent<eng::LayoutElement>();
  element.preferredHeight = kRowHeight;
  element.minHeight = kRowHeight;

  Mission::Views views;
  views.button = row.button;
  const float textWidth = 260 - kRightColumn - 24;
  views.missionText = &widgets::Body(face, "Mission Text", ui::Place::At({0, 1}, {14, -8}, {textWidth, 40}), "", 14,
                                     eng::TextAnchor::MiddleLeft);
  // The bar, and its count at its right end (room for "1,000/1,000" at the caption size).
  constexpr float kCounterWidth = 70;
  auto& bar = widgets::Bar(face, "Progress Bar", ui::Place::At({0, 0}, {14, 16}, {textWidth - kCounterWidth - 4, 8}), style::kAccent);
  bar.fillAmount = 0;
  views.counterText = &widgets::Caption(face, "Counter Text", ui::Place::At({0, 0}, {textWidth + 14 - kCounterWidth, 10},
                                                                              {kCounterWidth, 20}), "", eng::TextAnchor::MiddleRight);
  views.counterText->wrap = false;
  views.counterText->font = style::kBodyBoldFont;
  views.incompleteText = &ui::Label(face, "Incomplete Text", ui::Place::At({0, 0}, {14, 26}, {textWidth, 18}), "Not done yet!",
                                    13, style::kDangerFill, eng::TextAnchor::MiddleLeft, style::kBodyBoldFont);
  views.incompleteText->raycastTarget = false;

  // The right column: the reward on ink with the "tap to claim" under it, or the claimed mark.
  auto& right = ui::Rect(face, "Right Column", ui::Place::At({1, 0.5f}, {-10, 0}, {kRightColumn - 10, kRowHeight - 16}));
  eng::GameObject* column = &right.gameObject();
  auto& reward = Pill(column, "Reward Container", ui::Place::At({0.5f, 1}, {0, 0}, {82, 30}), style::kInk);
  views.rewardContainer = &reward.gameObject();
  auto& coin = ui::Image(views.rewardContainer, "Coin Icon", ui::Place::At({0, 0.5f}, {8, 0}, {20, 20}),
                         eng::SpriteLibrary::Get("Coin"), eng::Color::White());
  coin.raycastTarget = false;
  views.coinIcon = coin.rectTransform();
  views.rewardText = &ui::Label(views.rewardContainer, "Reward Text", ui::Place::At({1, 0.5f}, {-10, 0}, {46, 24}), "0", 16,
                                style::kCurrency, eng::TextAnchor::MiddleRight, style::kTitleFont);
  views.rewardText->bestFit = true;
  views.rewardText->bestFitMinSize = 12;
  views.rewardText->bestFitMaxSize = 16;

  auto& claim = Pill(column, "Tap To Claim", ui::Place::At({0.5f, 0}, {0, 0}, {82, 26}), style::kPrimaryFill);
  auto& claimText = ui::Label(&claim.gameObject(), "Label", ui::Place::Stretch(), "CLAIM", 13, style::kOnFill,
                              eng::TextAnchor::MiddleCenter, style::kBodyBoldFont);
  claimText.raycastTarget = false;
  AnimatorTiming pulse;
  pulse.duration = 0.35f;
  pulse.nextAnimationDelay = 0.3f;
  claim.gameObject().AddComponent<UIRectTransformScaleAnimator>(eng::Vector2{1.1f, 1.1f}, pulse);
  views.tapToClaim = &claim.gameObject();

  auto& claimed = ui::Rect(column, "Claimed", ui::Place::Stretch());
  widgets::Icon(&claimed.gameObject(), "Check", ui::Place::At({0.5f, 0.5f}, {0, 10}, {30, 30}), style::icon::kCheck, 28,
                style::kPrimaryFill);
  widgets::Caption(&claimed.gameObject(), "Label", ui::Place::At({0.5f, 0.5f}, {0, -16}, {80, 18}), "Claimed");
  views.claimed = &claimed.gameObject();

  // Locked: a veil over the row, and a lock where the reward's claim would be (or, on the next
  // mission, what opens it).
  auto& veil = ui::Image(face, "Locked Overlay", ui::Place::Stretch(), eng::SpriteLibrary::Get(style::kButtonSprite),
                         {0.93f, 0.94f, 0.96f, 0.72f}, eng::ImageType::Sliced);
  veil.pixelsPerUnitMultiplier = style::kSlicePixelsPerUnit;
  veil.raycastTarget = false;
  views.lockedOverlay = &veil.gameObject();
  views.lockIcon = &widgets::Icon(views.lockedOverlay, "Lock Icon", ui::Place::At({1, 0}, {-42, 6}, {28, 28}), kLockGlyph, 22,
                                  style::kInkSecondary)
                        .gameObject();
  auto& info = ui::Label(views.lockedOverlay, "Locked Info Text", ui::Place::At({1, 0}, {-10, 6}, {kRightColumn - 4, 28}),
                         "Up next", 13, style::kInk, eng::TextAnchor::MiddleCenter, style::kBodyBoldFont);
  info.raycastTarget = false;
  views.lockedInfoText = &info.gameObject();

  auto& mission = face->AddComponent<Mission>(views);
  row.button->onClick.AddListener(&mission, &Mission::ClaimReward);
  mission.SetProgressFill(&bar);
}

}  // namespace

UIMission& BuildMissionScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Mission", FullScreenAnimation(), true);
  TitleBar(frame, ui, "Missions", {.keepRight = kCoinCounterReach});
  auto& claimedCount = widgets::Caption(frame.panel, "Claimed Count Text", ui::Place::At({0.5f, 1}, {0, -56}, {200, 20}), "");

  // The list keeps to a phone's column in the middle of a wide window: a row as wide as the screen
  // would only spread its text and its reward apart. On a narrower screen it takes what there is.
  auto& column = ui::Rect(frame.panel, "Mission Column", ui::Place::Stretch());
  column.SetOffsetMin({12, 12});
  column.SetOffsetMax({-12, -80});
  auto& columnLayout = column.gameObject().AddComponent<eng::HorizontalLayoutGroup>();
  columnLayout.childAlignment = eng::TextAnchor::UpperCenter;
  columnLayout.childForceExpandWidth = false;

  // The list's view clips its rows; the markers sit on its top and bottom edges.
  auto& view = ui::Rect(&column.gameObject(), "Mission List", ui::Place::Stretch());
  auto& viewWidth = view.gameObject().AddComponent<eng::LayoutElement>();
  viewWidth.minWidth = 0;
  viewWidth.preferredWidth = kListWidth;
  viewWidth.flexibleWidth = 0;
  view.gameObject().AddComponent<eng::RectMask2D>();
  auto& content = ui::Rect(&view.gameObject(), "Content", ui::Place::Stretch());
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  content.SetAnchoredPosition({0, 0});
  auto& layout = content.gameObject().AddComponent<eng::VerticalLayoutGroup>();
  layout.padding = {4, 4, 6, 14};
  layout.spacing = style::kGap;
  layout.childControlHeight = true;
  layout.childForceExpandHeight = false;
  content.gameObject().AddComponent<eng::ContentSizeFitter>().verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
  BuildRowTemplate(&content.gameObject());

  auto& scroll = view.gameObject().AddComponent<eng::ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  scroll.vertical = true;

  // Instead of rows when the game has no missions to offer.
  auto& empty = ui::Rect(&column.gameObject(), "Empty State", ui::Place::Stretch());
  empty.gameObject().AddComponent<eng::LayoutElement>().ignoreLayout = true;
  widgets::Icon(&empty.gameObject(), "Icon", ui::Place::At({0.5f, 0.5f}, {0, 40}, {48, 48}), style::icon::kMissions, 44,
                style::kInkSecondary);
  widgets::Body(&empty.gameObject(), "Empty Text", ui::Place::At({0.5f, 0.5f}, {0, -16}, {240, 48}),
                "The missions could not be loaded.", 16, eng::TextAnchor::UpperCenter);
  empty.gameObject().SetActive(false);

  UIMission::Views views;
  views.missionContainer = &content.gameObject();
  views.scrollRect = &scroll;
  views.topMarker = &ui::Rect(&view.gameObject(), "Top Marker", ui::Place::At({0.5f, 1}, {0, 0}, {1, 1}));
  views.bottomMarker = &ui::Rect(&view.gameObject(), "Bottom Marker", ui::Place::At({0.5f, 0}, {0, 0}, {1, 1}));
  views.claimedCountText = &claimedCount;
  views.emptyState = &empty.gameObject();
  return AddScreen<UIMission>(frame, UIMission::Settings::FromSceneSettings(), views);
}

}  // namespace game::screens
