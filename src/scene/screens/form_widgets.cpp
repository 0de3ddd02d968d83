/*
 * Builds the form controls: slider, switch, dropdown and number field. Each is a small tree under
 * the given parent, made in the same order: a root image that takes the press, child images and
 * labels with raycastTarget off so that they do not catch it first, then the control's component
 * on the root, wired to those children. The functions return that component, and the parent's
 * object tree holds all the parts.
 */
#include "scene/screens/form_widgets.h"

#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "scene/screens/widgets.h"
#include "ui/style/ui_style.h"

namespace game::widgets {
namespace {

constexpr const char* kChevron = "\xee\x97\x8f";  // U+E5CF expand more

// The shared multiplier gives the sliced pictures of these controls one border scale; a picture
// made without it would show corners of another size.
eng::Image& Sliced(eng::GameObject* parent, const std::string& name, const ui::Place& place, const char* sprite,
                   eng::Color color) {
  auto& image = ui::Image(parent, name, place, eng::SpriteLibrary::Get(sprite), color, eng::ImageType::Sliced);
  image.pixelsPerUnitMultiplier = style::kSlicePixelsPerUnit;
  return image;
}

// A bordered white box that takes the taps of its control.
eng::Image& Box(eng::GameObject* parent, const std::string& name, const ui::Place& place) {
  auto& box = Sliced(parent, name, place, style::kButtonSprite, style::kPanel);
  box.raycastTarget = true;
  Sliced(&box.gameObject(), "Border", ui::Place::Stretch(), style::kButtonBorderSprite, {style::kInk.r, style::kInk.g, style::kInk.b, 0.3f})
      .raycastTarget = false;
  return box;
}

// Gives the four controls the same feedback. The target is the part that changes colour: the
// handle for the slider, the track for the switch, the whole box for the other two.
void PressColours(eng::Selectable& selectable, eng::Graphic* target) {
  selectable.targetGraphic = target;
  selectable.colors.highlightedColor = {0.97f, 0.97f, 0.97f, 1};
  selectable.colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
  selectable.colors.disabledColor = {1, 1, 1, style::kDisabledAlpha};
}

// Slides the switch's knob to the side its toggle shows.
class SwitchKnob : public eng::ComponentOf<SwitchKnob> {
 public:
  SwitchKnob(eng::Toggle* toggle, eng::RectTransform* knob) : _toggle(toggle), _knob(knob) {}
  // Reads the toggle every frame instead of listening to it, so the knob is also right after a
  // change made without a notification. The same x serves as anchor and pivot: when on, both are 1
  // and the offset -3 puts the knob's right edge 3 units inside the track's; when off, the left
  // side mirrors it.
  void OnFrame() override {
    if (!_toggle || !_knob) return;
    const float x = _toggle->isOn() ? 1.0f : 0.0f;
    _knob->SetAnchors({x, 0.5f}, {x, 0.5f});
    _knob->SetPivot({x, 0.5f});
    _knob->SetAnchoredPosition({_toggle->isOn() ? -3.0f : 3.0f, 0});
  }
  // A copied switch would otherwise still read the original's toggle and move the original's knob.
  void OnCloned(const eng::CloneMap& map) override {
    map.Remap(_toggle);
    map.Remap(_knob);
  }

 private:
  // Neither is owned: both belong to the switch's own object tree.
  eng::Toggle* _toggle;
  eng::RectTransform* _knob;
};

}  // namespace

eng::Slider& Slider(eng::GameObject* parent, const std::string& name, const ui::Place& place) {
  // The whole row height takes the press; the drawn track is a thin bar through its middle.
  auto& hit = ui::Image(parent, name, place, eng::SpriteLibrary::Get("Square"), {1, 1, 1, 0});
  // The image has alpha 0 and is there only to be hit.
  hit.raycastTarget = true;
  eng::GameObject* object = &hit.gameObject();
  // Leaves a bar 8 units high: a row of 32 gives an inset of 12 above and below. The height is
  // read from the place, so the place must carry the real size.
  const float trackInset = (place.size.y - 8) / 2;
  auto& track = Sliced(object, "Track", ui::Place::Stretch(), style::kBarSprite, style::kTrack);
  eng::RectTransform::Of(track.gameObject())->SetOffsetMin({0, trackInset});
  eng::RectTransform::Of(track.gameObject())->SetOffsetMax({0, -trackInset});
  track.raycastTarget = false;
  auto& fill = Sliced(object, "Fill", ui::Place::Stretch(), style::kBarSprite, style::kAccent);
  eng::RectTransform::Of(fill.gameObject())->SetOffsetMin({0, trackInset});
  eng::RectTransform::Of(fill.gameObject())->SetOffsetMax({0, -trackInset});
  fill.raycastTarget = false;
  auto& handle = ui::Image(object, "Handle", ui::Place::Stretch(), eng::SpriteLibrary::Get("Circle"), style::kPanel);
  handle.raycastTarget = false;
  auto* handleRect = eng::RectTransform::Of(handle.gameObject());
  // On a stretched rect the size delta is added to the parent's size, so the row's height cancels
  // out: for a row of 32 it is 32 + (24 - 32) = 24.
  handleRect->SetSizeDelta({24, 24 - place.size.y});
  auto& rim = ui::Image(&handle.gameObject(), "Rim", ui::Place::Stretch(), eng::SpriteLibrary::Get("Ring"), style::kPrimaryFill);
  rim.raycastTarget = false;

  auto& slider = object->AddComponent<eng::Slider>();
  slider.fillRect = eng::RectTransform::Of(fill.gameObject());
  slider.handleRect = handleRect;
  PressColours(slider, &handle);
  // Starts full without raising the change event, so that building the control is not taken for a
  // drag.
  slider.SetValueWithoutNotify(1);
  return slider;
}

eng::Toggle& Switch(eng::GameObject* parent, const std::string& name, const ui::Place& place) {
  auto& track = Sliced(parent, name, place, style::kBarSprite, {style::kInk.r, style::kInk.g, style::kInk.b, 0.25f});
  track.raycastTarget = true;
  eng::GameObject* object = &track.gameObject();
  // Lies over the faint track and serves as the toggle's graphic, so the filled colour shows only
  // while the switch is on.
  auto& on = Sliced(object, "On", ui::Place::Stretch(), style::kBarSprite, style::kPrimaryFill);
  on.raycastTarget = false;
  // Leaves 3 units above and below, the same as the knob's offset from the side: a switch 30 high
  // has a knob of 24. Here too the place must carry the real height.
  const float knobSize = place.size.y - 6;
  auto& knob = ui::Image(object, "Knob", ui::Place::At({1, 0.5f}, {-3, 0}, {knobSize, knobSize}), eng::SpriteLibrary::Get("Circle"),
                         style::kPanel);
  knob.raycastTarget = false;
  auto& toggle = object->AddComponent<eng::Toggle>();
  toggle.graphic = &on;
  PressColours(toggle, &track);
  // Added last, since it needs both the toggle and the knob; from then on it decides the knob's
  // side, whatever the place above says.
  object->AddComponent<SwitchKnob>(&toggle, eng::RectTransform::Of(knob.gameObject()));
  return toggle;
}

eng::Dropdown& Dropdown(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& caption) {
  auto& box = Box(parent, name, place);
  eng::GameObject* object = &box.gameObject();
  auto& text = ui::Label(object, "Caption", ui::Place::Stretch(), caption, style::kBodySize - 1, style::kInkSecondary,
                         eng::TextAnchor::MiddleLeft, style::kBodyFont);
  // The caption starts 8 units in and stops 20 short of the right edge, where the chevron sits.
  eng::RectTransform::Of(text.gameObject())->SetOffsetMin({8, 0});
  eng::RectTransform::Of(text.gameObject())->SetOffsetMax({-20, 0});
  text.raycastTarget = false;
  // One line that shrinks for the longer options rather than breaking them.
  text.wrap = false;
  text.bestFit = true;
  text.bestFitMinSize = 11;
  text.bestFitMaxSize = style::kBodySize - 1;
  Icon(object, "Chevron", ui::Place::At({1, 0.5f}, {-4, 0}, {20, 20}), kChevron, 20, style::kInkSecondary).raycastTarget = false;

  auto& dropdown = object->AddComponent<eng::Dropdown>();
  dropdown.captionText = &text;
  dropdown.itemHeight = 36;
  // Room for seven rows of 36.
  dropdown.maxListHeight = 252;
  dropdown.font = style::kBodyFont;
  dropdown.fontSize = style::kBodySize;
  dropdown.itemTextColor = style::kInk;
  dropdown.listColor = {0.93f, 0.945f, 0.965f, 1};  // a shade off the card it opens over
  dropdown.selectedItemColor = {style::kAccent.r, style::kAccent.g, style::kAccent.b, 0.18f};
  // The box is the target, so the caption and chevron keep their own colours.
  PressColours(dropdown, &box);
  return dropdown;
}

eng::InputField& NumberField(eng::GameObject* parent, const std::string& name, const ui::Place& place,
                             const std::string& placeholder, int digits) {
  auto& box = Box(parent, name, place);
  eng::GameObject* object = &box.gameObject();
  auto& hint = ui::Label(object, "Placeholder", ui::Place::Stretch(), placeholder, style::kBodySize - 1,
                         {style::kInk.r, style::kInk.g, style::kInk.b, 0.45f}, eng::TextAnchor::MiddleCenter, style::kBodyFont);
  hint.raycastTarget = false;
  // Starts empty, so that the placeholder is what shows until something is typed.
  auto& text = ui::Label(object, "Text", ui::Place::Stretch(), "", style::kBodySize, style::kInk, eng::TextAnchor::MiddleCenter,
                         style::kBodyBoldFont);
  text.raycastTarget = false;
  auto& field = object->AddComponent<eng::InputField>();
  field.textComponent = &text;
  field.placeholder = &hint;
  field.contentType = eng::InputField::ContentType::IntegerNumber;
  // Limits the length of the text, not the number's value; a range has to be checked by whoever
  // reads the field.
  field.characterLimit = digits;
  PressColours(field, &box);
  return field;
}

}  // namespace game::widgets
