/*
 * Builds two overlays once on a canvas of their own, a banner and a full-screen card, and reuses
 * them for each ad. OnCreate builds both hidden; ShowBanner and ShowFullScreen then fill in an
 * ad's colours, texts and icon, store the caller's callbacks and switch the objects on. OnFrame
 * fits both to the screen and, while a rewarded card is up, runs the countdown that pays once.
 * Taps come in through the Click methods, which call the stored callbacks. Those callbacks may
 * show or close an ad themselves, so they are copied or moved out before they run.
 */
#include "platform/ads/house_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace eng::ads {
namespace {

constexpr Color kInk{0.169f, 0.184f, 0.227f, 1};
constexpr Color kInkSecondary{0.169f, 0.184f, 0.227f, 0.6f};
constexpr Color kAccent{0.2117647f, 0.6313726f, 0.6235294f, 1};
constexpr Color kCurrency{1.0f, 0.784f, 0.239f, 1};
constexpr Color kReward{0.341f, 1.0f, 0.427f, 1};
constexpr Color kDim{0, 0, 0, 0.82f};
// The overlays are laid out on a 320 x 480 portrait screen, as a phone shows a 320 x 50 banner.
constexpr Vector2 kAdReference{320, 480};

// With equal anchors, size is the box's own size. With stretched anchors it is added to the
// parent's span: the card's title asks for -32 on a card 272 wide and so becomes 240 wide.
RectTransform& Box(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                   Vector2 position, Vector2 size) {
  auto& rect = CreateUIObject(name, parent);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}
RectTransform& Centered(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
  return Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}
// A null sprite leaves the image without one; the two icons are built so and get theirs when an ad
// is shown.
Image& Fill(RectTransform& rect, const char* sprite, Color colour, bool sliced = false, float multiplier = 1) {
  auto& image = rect.gameObject().AddComponent<Image>();
  if (sprite) image.sprite = SpriteLibrary::Get(sprite);
  image.color = colour;
  if (sliced) image.type = ImageType::Sliced;
  image.pixelsPerUnitMultiplier = multiplier;
  return image;
}
// Labels take no raycasts, so a tap on a text lands on the button or background beneath it.
Text& Label(RectTransform& rect, const std::string& text, float size, Color colour, bool bold,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
  auto& label = rect.gameObject().AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.color = colour;
  label.font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
  label.alignment = alignment;
  label.raycastTarget = false;
  return label;
}
// The button sits on the image's own object, so the image must remain a raycast target for taps to
// arrive.
void OnClick(Image& image, std::function<void()> fn) {
  auto& button = image.gameObject().AddComponent<Button>();
  button.targetGraphic = &image;
  button.onClick.AddListener(std::move(fn));
}
Sprite IconSprite(const HouseAd& ad) { return ad.icon ? Sprite::FromTexture(ad.icon) : SpriteLibrary::Get("Circle"); }

// The result serves as both anchor and pivot, which puts the banner flush against its edge or
// corner: TopRight gives {1, 1}, the banner's top right corner on the screen's. Positions not
// listed are centred.
Vector2 AnchorOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    default: return {0.5f, 0.5f};
  }
}

}  // namespace

// The new component makes itself current in OnCreate, so later calls return it. The canvas is laid
// out before that because FitToScreen reads this object's size, and ShowBanner calls it without
// waiting for a frame.
HouseAdOverlay& HouseAdOverlay::Get() {
  if (_current) return *_current;
  auto* root = GameObject::Create("House Ads");
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  auto& canvas = root->AddComponent<Canvas>();
  canvas.sortingOrder = 1000;  // above every screen of the game
  // Scaled as the game's screens are, also in a window wider than a phone: a banner grown past
  // them would cover the controls at the foot of the screen.
  auto& scaler = root->AddComponent<CanvasScaler>();
  scaler.SetScaleWithScreenSize(kAdReference, 0.5f);
  scaler.minimumCanvasHeight = CanvasScaler::CanvasHeightAtAspect(kAdReference, kPhoneScreenHeightOverWidth);
  canvas.UpdateLayout();
  return root->AddComponent<HouseAdOverlay>();
}

// The first overlay stays current; a second one would build its objects but not take over.
void HouseAdOverlay::OnCreate() {
  if (!_current) _current = this;
  BuildBanner();
  BuildFullScreen();
}

// Only the current overlay clears the pointer, after which Get builds a fresh one.
void HouseAdOverlay::OnDestroy() {
  if (_current == this) _current = nullptr;
}

// Only the background takes taps, so the whole strip acts as one button. Across the 320 units the
// badge ends at 20, the icon backing runs from 22 to 64, the texts start at 70 and the body ends
// at 240, 8 short of the call to action at 248 to 312.
void HouseAdOverlay::BuildBanner() {
  auto& rect = Box(&gameObject(), "Banner", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {320, 50});
  _banner = &rect.gameObject();
  _bannerBackground = &Fill(rect, "Square", kAccent);
  OnClick(*_bannerBackground, [this] { ClickBanner(); });
  auto& badge = Box(_banner, "Ad Badge", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {20, 12});
  _bannerBadge = &Fill(badge, "Square", kCurrency);
  _bannerBadge->raycastTarget = false;
  _bannerBadgeText = &Label(Centered(&badge.gameObject(), "Text", {0, 0}, {20, 12}), "Ad", 9, kInk, true);
  auto& backing = Box(_banner, "Icon Backing", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {22, 0}, {42, 42});
  Fill(backing, "Panel", Color{1, 1, 1, 0.9f}, true, 8).raycastTarget = false;
  auto& icon = Box(_banner, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {38, 38});
  _bannerIcon = &Fill(icon, nullptr, Color::White());
  _bannerIcon->raycastTarget = false;
  // Title and body meet at the middle line: the title's box grows upwards from its lower left
  // corner, the body's downwards from its upper left.
  _bannerTitle = &Label(Box(_banner, "Title", {0, 0.5f}, {0, 0.5f}, {0, 0}, {70, -1}, {160, 20}), "", 14, Color::White(),
                        true, TextAnchor::LowerLeft);
  _bannerBody = &Label(Box(_banner, "Body", {0, 0.5f}, {0, 0.5f}, {0, 1}, {70, -2}, {170, 16}), "", 10,
                       Color{1, 1, 1, 0.88f}, false, TextAnchor::UpperLeft);
  auto& cta = Box(_banner, "Call To Action", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {64, 28});
  _bannerCtaImage = &Fill(cta, "Panel", kCurrency, true, 6);
  _bannerCtaImage->raycastTarget = false;
  _bannerCta = &Label(Centered(&cta.gameObject(), "Text", {0, 0}, {64, 28}), "PLAY", 11, kInk, true);
  _banner->SetActive(false);
}

// Measured from the card's foot, the button spans 24 to 76, the progress bar 100 to 108, and the
// status line starts at 112. Title and body hang from the top edge, below the 150 units of the
// header.
void HouseAdOverlay::BuildFullScreen() {
  auto& rect = Box(&gameObject(), "Full Screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  _fullScreen = &rect.gameObject();
  Fill(rect, "Square", kDim);  // catches every touch meant for the game below
  GameObject* card = &Centered(_fullScreen, "Card", {0, 8}, {272, 372}).gameObject();
  _card = card;
  Fill(*RectTransform::Of(*card), "Panel", Color::White(), true, 2.5f);
  auto& header = Box(card, "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
  _cardHeader = &Fill(header, "Panel", kAccent, true, 2.5f);
  _cardHeader->raycastTarget = false;
  auto& icon = Centered(&header.gameObject(), "Icon", {0, -6}, {104, 104});
  _cardIcon = &Fill(icon, nullptr, Color::White());
  _cardIcon->raycastTarget = false;
  auto& badge = Box(card, "Ad Badge", {0, 1}, {0, 1}, {0, 1}, {12, -12}, {28, 16});
  Fill(badge, "Panel", kCurrency, true, 8).raycastTarget = false;
  Label(Centered(&badge.gameObject(), "Text", {0, 0}, {28, 16}), "Ad", 11, kInk, true);
  _cardTitle = &Label(Box(card, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -164}, {-32, 34}), "", 24, kInk, true);
  _cardBody = &Label(Box(card, "Body", {0, 1}, {1, 1}, {0.5f, 1}, {0, -200}, {-40, 44}), "", 15, kInkSecondary, false,
                     TextAnchor::UpperCenter);
  auto& progress = Box(card, "Progress", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {208, 8});
  _progress = &progress.gameObject();
  Fill(progress, "Panel", Color{0.169f, 0.184f, 0.227f, 0.12f}, true, 12).raycastTarget = false;
  // The fill covers the whole track, and fillAmount decides how much of it is drawn, from 0 to 1.
  auto& fill = Box(_progress, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  _progressFill = &Fill(fill, "Square", kAccent);
  _progressFill->type = ImageType::Filled;
  _progressFill->fillMethod = FillMethod::Horizontal;
  _progressFill->raycastTarget = false;
  _cardStatus = &Label(Box(card, "Status", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 112}, {240, 22}), "", 13, kInkSecondary,
                       true);
  auto& cta = Box(card, "Call To Action", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {208, 52});
  auto& ctaImage = Fill(cta, "Panel", kAccent, true, 4);
  OnClick(ctaImage, [this] { ClickFullScreenAction(); });
  _cardCta = &Label(Centered(&cta.gameObject(), "Text", {0, 0}, {208, 52}), "PLAY FREE", 19, Color::White(), true);
  // The close button belongs to the full-screen object and not to the card, so it keeps its size
  // when FitToScreen shrinks the card.
  auto& close = Box(_fullScreen, "Close", {1, 1}, {1, 1}, {1, 1}, {-8, -8}, {44, 44});
  _close = &close.gameObject();
  auto& closeImage = Fill(close, "Circle", Color{1, 1, 1, 0.95f});
  OnClick(closeImage, [this] { ClickFullScreenClose(); });
  Label(Centered(&close.gameObject(), "Glyph", {0, 1}, {44, 44}), "\xE2\x9C\x95", 20, kInk, true);  // a multiplication x
  _fullScreen->SetActive(false);
}

void HouseAdOverlay::ShowBanner(const HouseAd& ad, AdPosition position, std::function<void()> clicked) {
  auto* rect = RectTransform::Of(*_banner);
  const Vector2 anchor = AnchorOf(position);
  rect->SetAnchors(anchor, anchor);
  rect->SetPivot(anchor);
  rect->SetAnchoredPosition({0, 0});
  _bannerBackground->color = ad.colour;
  // Ink on light ad colours, white on dark ones, so that the texts keep their contrast.
  const bool light = 0.2126f * ad.colour.r + 0.7152f * ad.colour.g + 0.0722f * ad.colour.b > 0.55f;
  // The default teal weighs about 0.045 + 0.452 + 0.045 = 0.542, just under the 0.55 limit, so it
  // gets white texts and the yellow button.
  const Color text = light ? kInk : Color::White();
  _bannerTitle->color = text;
  _bannerBody->color = Color{text.r, text.g, text.b, 0.88f};
  // The button and badge swap fill and text colours with the background. Each is set on every show
  // because the banner still carries the previous ad's colours.
  _bannerCtaImage->color = light ? kInk : kCurrency;
  _bannerCta->color = light ? Color::White() : kInk;
  _bannerBadge->color = light ? kInk : kCurrency;
  _bannerBadgeText->color = light ? Color::White() : kInk;
  _bannerIcon->sprite = IconSprite(ad);
  _bannerTitle->text = ad.title;
  _bannerBody->text = ad.body;
  _bannerClicked = std::move(clicked);
  _banner->SetActive(true);
  FitToScreen();
}

// Only hides the object; the ad's content and callback stay until the next ShowBanner.
void HouseAdOverlay::HideBanner() { _banner->SetActive(false); }
bool HouseAdOverlay::bannerShown() const { return _banner->activeSelf(); }

void HouseAdOverlay::ShowFullScreen(const HouseAd& ad, FullScreenKind kind, FullScreenCallbacks callbacks) {
  _kind = kind;
  _callbacks = std::move(callbacks);
  // A light wash of the ad's colour, so that its icon (a tile of that colour) stands out.
  _cardHeader->color = Color{1 + (ad.colour.r - 1) * 0.25f, 1 + (ad.colour.g - 1) * 0.25f, 1 + (ad.colour.b - 1) * 0.25f, 1};
  _cardIcon->sprite = IconSprite(ad);
  _cardTitle->text = ad.title;
  _cardBody->text = ad.body;
  _cardCta->text = ad.cta;
  _paid = false;
  _clock = 0;
  // At least one second, so that the division in OnFrame has no zero total: a reward time of 0.2
  // becomes 1. An interstitial keeps 0 and returns before that division.
  _secondsTotal = kind == FullScreenKind::Rewarded ? std::max(1.0f, ad.rewardSeconds) : 0;
  _secondsLeft = _secondsTotal;
  _progress->SetActive(kind == FullScreenKind::Rewarded);
  _cardStatus->gameObject().SetActive(kind == FullScreenKind::Rewarded);
  _progressFill->fillAmount = 0;
  _fullScreen->SetActive(true);
  // Run one step at once, so that scale, status text and bar fit the new ad before it is first
  // drawn.
  OnFrame();
}

bool HouseAdOverlay::fullScreenShown() const { return _fullScreen->activeSelf(); }

void HouseAdOverlay::FitToScreen() {
  // The banner keeps its standard 320 x 50 and the card its size, unless the screen is narrower.
  const Vector2 screen = RectTransform::Of(gameObject())->size();
  const float banner = std::min(1.0f, screen.x / 320.0f);
  _banner->transform().SetLocalScale({banner, banner, 1});
  // The card is 272 x 372, so these limits leave 16 units of width and 48 of height around it. A
  // screen 320 wide and 336 high gives min(1, 1.11, 0.8) = 0.8.
  const float card = std::min({1.0f, screen.x / 288.0f, screen.y / 420.0f});
  _card->transform().SetLocalScale({card, card, 1});
}

// Fitting comes before the early return, so a visible banner follows a resized window with no
// full-screen ad open.
void HouseAdOverlay::OnFrame() {
  FitToScreen();
  if (!_fullScreen->activeSelf()) return;
  // Unscaled time keeps the card running while the game's own time is slowed or stopped.
  _clock += Time::unscaledDeltaTime();
  // The icon breathes, so that the card reads as playing.
  const float pulse = 1 + 0.04f * std::sin(_clock * 4.0f);
  // The scale swings between 0.96 and 1.04, once in about 1.6 seconds (2 pi / 4).
  _cardIcon->transform().SetLocalScale({pulse, pulse, 1});
  // Once paid, the countdown part is skipped, so the reward is raised once per showing.
  if (_kind != FullScreenKind::Rewarded || _paid) return;
  _secondsLeft = std::max(0.0f, _secondsLeft - Time::unscaledDeltaTime());
  // With 5 seconds in all and 2 left, the bar stands at 1 - 2/5 = 0.6.
  _progressFill->fillAmount = 1 - _secondsLeft / _secondsTotal;
  if (_secondsLeft > 0) {
    _cardStatus->color = kInkSecondary;
    // Rounded up, so 4.2 seconds read as 5 and the text does not reach 0 while time remains.
    _cardStatus->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(_secondsLeft))) + " s";
    return;
  }
  // Set before the callback runs, so that fullScreenFinished already answers true inside it.
  _paid = true;
  _cardStatus->color = Color{0.13f, 0.55f, 0.2f, 1};
  _cardStatus->text = "Reward earned!";
  _progressFill->color = kReward;
  // A copy is called, because the callback may close the card or show another ad, and both replace
  // _callbacks while it is still running.
  if (auto rewarded = _callbacks.rewarded) rewarded();
}

// The card is hidden and the callbacks are emptied before closed runs. If closed shows the next ad
// at once, that ad's state and callbacks are therefore not wiped afterwards.
void HouseAdOverlay::CloseFullScreen() {
  _fullScreen->SetActive(false);
  auto closed = std::move(_callbacks.closed);
  _callbacks = {};
  if (closed) closed();
}

// A second tap after closing is ignored, so closed is not raised twice for one showing.
void HouseAdOverlay::ClickFullScreenClose() {
  if (fullScreenShown()) CloseFullScreen();
}
// The card stays open after this tap, and a countdown goes on.
void HouseAdOverlay::ClickFullScreenAction() {
  if (!fullScreenShown()) return;
  if (auto clicked = _callbacks.clicked) clicked();
}
void HouseAdOverlay::ClickBanner() {
  if (auto clicked = _bannerClicked) clicked();
}

}  // namespace eng::ads
