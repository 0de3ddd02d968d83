/*
 * Assembles cards, buttons, texts and bars as small trees of UI objects under a given parent. Both
 * button builders start from one shared body with its press feedback and ripple, then add a label
 * or glyph in the colour that goes with the button's kind. The texts go through ui::Label and
 * differ in font, colour and how they shrink to fit. What is returned points into the tree, so it
 * is good only as long as those objects exist. Button sizes are read from the Place itself, which
 * therefore needs a real size and not a stretched one.
 */
#include "scene/screens/widgets.h"

#include <algorithm>

#include "platform/render/sprite_library.h"
#include "platform/ui/canvas_group.h"
#include "ui/animation/ui_button_android_native_animation.h"
#include "ui/style/ui_style.h"

namespace game::widgets {
namespace {

// Sliced images made here share one pixels-per-unit multiplier, so that a body, its border and a
// card's face and shadow scale their corners alike.
eng::Image& Sliced(eng::GameObject* parent, const std::string& name, const ui::Place& place, const char* sprite,
                   eng::Color color) {
  auto& image = ui::Image(parent, name, place, eng::SpriteLibrary::Get(sprite), color, eng::ImageType::Sliced);
  image.pixelsPerUnitMultiplier = style::kSlicePixelsPerUnit;
  return image;
}

struct KindLook {
  eng::Color fill, label;
  bool border;
};

// Secondary leaves the switch and takes the look at the end, the only one with a border. Having no
// default lets a compiler point out a new kind that is not handled. Quiet has a fully transparent
// fill but still gets a body image like the others.
KindLook LookOf(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary: return {style::kPrimaryFill, style::kOnFill, false};
    case ButtonKind::Destructive: return {style::kDangerFill, style::kOnFill, false};
    case ButtonKind::Quiet: return {{1, 1, 1, 0}, style::kInk, false};
    case ButtonKind::Secondary: break;
  }
  return {style::kPanel, style::kInk, true};
}

// The parts every button shares: the body that takes the press, its feel and its ripple.
StyledButton MakeButton(eng::GameObject* parent, const std::string& name, const ui::Place& place, ButtonKind kind,
                        const char* sprite, const char* borderSprite) {
  const KindLook look = LookOf(kind);
  StyledButton b;
  b.body = &Sliced(parent, name, place, sprite, look.fill);
  eng::GameObject* object = &b.body->gameObject();
  object->AddComponent<eng::CanvasGroup>();
  object->AddComponent<eng::RectMask2D>();  // the ripple stays inside
  if (look.border) {
    // IconButton looks this child up by the name "Border" to make it round, so the two names must
    // change together.
    auto& border = Sliced(object, "Border", ui::Place::Stretch(), borderSprite, style::kInkBorder);
    border.raycastTarget = false;
  }
  // The ripple: a circle twice the button's longer side, grown from the touch point.
  const float reach = 2.2f * std::max(place.size.x, place.size.y);
  auto& circle = ui::Image(object, "Ripple", ui::Place::Centered({0, 0}, {reach, reach}), eng::SpriteLibrary::Get("Circle"),
                           eng::Color::White());
  circle.raycastTarget = false;
  // The light kinds get a faint dark ripple and the filled ones a stronger white one, so that it
  // shows on either. The strength sits in the group's alpha, apart from the circle's own colour.
  circle.gameObject().AddComponent<eng::CanvasGroup>().alpha = kind == ButtonKind::Secondary || kind == ButtonKind::Quiet ? 0.12f : 0.28f;
  // Scaled to nothing across and up, the circle stays invisible until a press grows it.
  circle.transform().SetLocalScale({0, 0, 1});
  const eng::Color rippleColor = kind == ButtonKind::Secondary || kind == ButtonKind::Quiet ? style::kInk : eng::Color::White();
  circle.color = rippleColor;

  b.button = &object->AddComponent<eng::Button>();
  // The state colours below act on the body image, not on the label or the icon.
  b.button->targetGraphic = b.body;
  b.button->colors.highlightedColor = {0.97f, 0.97f, 0.97f, 1};
  b.button->colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
  b.button->colors.disabledColor = {1, 1, 1, 1};  // the feel component fades the whole button instead
  object->AddComponent<UIButtonFeedback>();
  object->AddComponent<UIButtonAndroidNativeAnimation>(&circle, rippleColor);
  return b;
}

}  // namespace

// The holder draws nothing itself. The shadow is made first, then the face, and the caller's
// content comes after both, which keeps the shadow at the bottom and the content on top.
eng::GameObject* Card(eng::GameObject* parent, const std::string& name, const ui::Place& place) {
  auto& holder = ui::Rect(parent, name, place);
  eng::GameObject* object = &holder.gameObject();
  // The shadow reaches 10 units beyond the card and sits a little lower.
  auto& shadow = Sliced(object, "Shadow", ui::Place::Stretch(), style::kPanelShadowSprite, style::kShadow);
  auto* shadowRect = eng::RectTransform::Of(shadow.gameObject());
  // Ten units out on every side, moved 4 down, gives 14 below and 6 above.
  shadowRect->SetOffsetMin({-10, -14});
  shadowRect->SetOffsetMax({10, 6});
  shadow.raycastTarget = false;
  auto& face = Sliced(object, "Face", ui::Place::Stretch(), style::kPanelSprite, style::kPanel);
  face.raycastTarget = true;  // taps on the card do not reach the background behind it
  return object;
}

StyledButton Button(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& label,
                    ButtonKind kind, const char* icon) {
  StyledButton b = MakeButton(parent, name, place, kind, style::kButtonSprite, style::kButtonBorderSprite);
  const KindLook look = LookOf(kind);
  eng::GameObject* object = b.object();
  auto& text = ui::Label(object, "Label", ui::Place::Stretch(), label, style::kButtonTextSize, look.label,
                         eng::TextAnchor::MiddleCenter, style::kBodyBoldFont);
  text.wrap = false;
  text.bestFit = true;  // a long label shrinks rather than overflowing
  text.bestFitMinSize = 13;
  text.bestFitMaxSize = style::kButtonTextSize;
  b.label = &text;
  // Without an icon the label stays centred over the whole button and b.icon stays null.
  if (icon) {
    // The icon and the label are centred together.
    const float iconSize = 22, gap = 6;
    // Measured after the label has its text, font and size. The cap keeps the icon inside the
    // margins when the label is too long and has to shrink.
    const float labelWidth = std::min(text.preferredWidth(), place.size.x - 2 * style::kPanelMargin - iconSize - gap);
    const float total = iconSize + gap + labelWidth;
    auto* labelRect = eng::RectTransform::Of(text.gameObject());
    // Equal offsets move the label's box without changing its width. With a 60 wide label, total
    // is 88: the icon's centre lies at -33, so it covers -44 to -22, and the label's centre at 16,
    // so it covers -14 to 46. The extra 2 widens the gap from 6 to 8.
    labelRect->SetOffsetMin({(iconSize + gap) * 0.5f + 2, 0});
    labelRect->SetOffsetMax({(iconSize + gap) * 0.5f + 2, 0});
    b.icon = &Icon(object, "Icon", ui::Place::Centered({-total * 0.5f + iconSize * 0.5f, 0}, {iconSize + 4, iconSize + 4}),
                   icon, iconSize, look.label);
  }
  return b;
}

StyledButton IconButton(eng::GameObject* parent, const std::string& name, const ui::Place& place, const char* icon,
                        ButtonKind kind) {
  StyledButton b = MakeButton(parent, name, place, kind, style::kBarSprite, style::kButtonBorderSprite);
  // A full circle: the bar sprite's round ends at a radius of half the size.
  b.body->sprite = eng::SpriteLibrary::Get("Circle");
  // Simple stretches the whole sprite over the body, so the place should be square or the circle
  // turns into an oval.
  b.body->type = eng::ImageType::Simple;
  // Only the Secondary kind has a border; for the others Find gives null and there is no ring to
  // style.
  if (eng::GameObject* border = b.object()->Find("Border")) {
    auto* ring = border->GetComponent<eng::Image>();
    ring->sprite = eng::SpriteLibrary::Get("Ring");
    ring->type = eng::ImageType::Simple;
    ring->color = {style::kInk.r, style::kInk.g, style::kInk.b, 0.18f};
  }
  b.icon = &Icon(b.object(), "Icon", ui::Place::Stretch(), icon, style::kIconSize, LookOf(kind).label);
  return b;
}

eng::Text& Title(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& text,
                 float size) {
  auto& t = ui::Label(parent, name, place, text, size, style::kInk, eng::TextAnchor::MiddleCenter, style::kTitleFont);
  t.wrap = false;
  t.bestFit = true;
  // The smaller of the two keeps the minimum from passing the maximum: a title of size 16 gets 16
  // for both, one of 28 may shrink to 18.
  t.bestFitMinSize = std::min(size, 18.0f);
  t.bestFitMaxSize = size;
  return t;
}

// The smallest size is fixed at 12, so size should not be below that.
eng::Text& Body(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& text,
                float size, eng::TextAnchor alignment) {
  auto& t = ui::Label(parent, name, place, text, size, style::kInk, alignment, style::kBodyFont);
  t.bestFit = true;  // wraps first, shrinks only when the box is still too small
  t.bestFitMinSize = 12;
  t.bestFitMaxSize = size;
  t.lineSpacing = 1.1f;
  return t;
}

eng::Text& Caption(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& text,
                   eng::TextAnchor alignment) {
  auto& t = ui::Label(parent, name, place, text, style::kCaptionSize, style::kInkSecondary, alignment, style::kBodyFont);
  t.bestFit = true;
  t.bestFitMinSize = 12;
  t.bestFitMaxSize = style::kCaptionSize;
  return t;
}

// A glyph is a text in the icon font, so it is coloured and sized like a label. There is no best
// fit: it keeps its size whatever the box. ui::Label turns its raycast target off, so an icon on a
// button does not take the press.
eng::Text& Icon(eng::GameObject* parent, const std::string& name, const ui::Place& place, const char* glyph, float size,
                eng::Color color) {
  auto& t = ui::Label(parent, name, place, glyph, size, color, eng::TextAnchor::MiddleCenter, style::kIconFont);
  t.wrap = false;
  t.richText = false;
  return t;
}

// The returned image is the fill, a child of the track; the caller sets how much of it shows. To
// move or hide the whole bar, use its parent.
eng::Image& Bar(eng::GameObject* parent, const std::string& name, const ui::Place& place, eng::Color fill) {
  auto& track = Sliced(parent, name, place, style::kBarSprite, style::kTrack);
  track.raycastTarget = false;
  // A filled image cannot keep sliced corners: the fill is a plain strip inset in the round track.
  auto& bar = ui::Image(&track.gameObject(), "Fill", ui::Place::Stretch(), eng::SpriteLibrary::Get("Square"), fill,
                        eng::ImageType::Filled);
  auto* rect = eng::RectTransform::Of(bar.gameObject());
  // A bar 16 high gets the full inset of 2, one 6 high only 1.2, so that a thin bar keeps most of
  // its height for the fill.
  const float inset = std::min(2.0f, place.size.y * 0.2f);
  rect->SetOffsetMin({inset + 1, inset});
  rect->SetOffsetMax({-inset - 1, -inset});
  bar.fillMethod = eng::FillMethod::Horizontal;
  bar.raycastTarget = false;
  return bar;
}

}  // namespace game::widgets
