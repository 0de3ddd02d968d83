/*
 * Turns a Place into a positioned UI object: Rect creates it, and Image and Label each put one
 * graphic on what Rect made. ScreenCanvas makes a root for them, scaled from the reference
 * resolution. The returned components can be adjusted further by the caller.
 */
#include "scene/ui_builder.h"

namespace game::ui {

eng::Canvas& ScreenCanvas(const std::string& name, int sortingOrder, eng::GameObject* parent) {
  auto* object = eng::GameObject::Create(name, parent);
  object->AddComponent<eng::RectTransform>();
  auto& canvas = object->AddComponent<eng::Canvas>();
  canvas.sortingOrder = sortingOrder;
  auto& scaler = object->AddComponent<eng::CanvasScaler>();
  scaler.SetScaleWithScreenSize(kReferenceResolution, 0.5f);
  // A desktop window wider than a phone still shows whole screens: never less high than the 9:16
  // phone screens they are laid out on.
  scaler.minimumCanvasHeight = eng::CanvasScaler::CanvasHeightAtAspect(kReferenceResolution, eng::kPhoneScreenHeightOverWidth);
  // Comes last, so that the layout is worked out with the scaler's settings in place.
  canvas.UpdateLayout();
  return canvas;
}

// With At({0.5, 1}, {0, -16}, ...) anchor and pivot are both the top middle, so the top edge lies
// 16 below the parent's. With Stretch the size of 0 means exactly the parent's size.
eng::RectTransform& Rect(eng::GameObject* parent, const std::string& name, const Place& place) {
  auto& rect = eng::CreateUIObject(name, parent);
  rect.SetAnchors(place.anchorMin, place.anchorMax);
  rect.SetPivot(place.pivot);
  rect.SetSizeDelta(place.size);
  rect.SetAnchoredPosition(place.position);
  return rect;
}

eng::Image& Image(eng::GameObject* parent, const std::string& name, const Place& place, const eng::Sprite& sprite,
                  eng::Color color, eng::ImageType type) {
  auto& image = Rect(parent, name, place).gameObject().AddComponent<eng::Image>();
  image.sprite = sprite;
  image.color = color;
  image.type = type;
  return image;
}

eng::Text& Label(eng::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                 float fontSize, eng::Color color, eng::TextAnchor alignment, const std::string& font) {
  auto& label = Rect(parent, name, place).gameObject().AddComponent<eng::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
  label.font = font;
  label.raycastTarget = false;
  return label;
}

}  // namespace game::ui
