/*
 * Keeps the chosen index within the options and builds the open list as a temporary subtree of the
 * root canvas. The full-screen blocker is the top of that subtree; _list points to it and doubles
 * as the open flag, so destroying it removes the panel and rows too. A tap on a row goes through
 * Pick, one on the blocker through Hide.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace eng {

// With the pointer copied, the clone would count as open and its Hide would destroy the original's
// list.
std::unique_ptr<Component> Dropdown::CloneComponent() const {
  auto copy = std::make_unique<Dropdown>(*this);
  copy->_list = nullptr;  // an open list belongs to the original
  return copy;
}

void Dropdown::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(captionText);
  onValueChanged.Remap(map);
}

int Dropdown::Clamp(int index) const {
  // Without options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow. With three options, 7 becomes 2.
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::RefreshShownValue() {
  // Clamped again because options is public and may have shrunk since the value was set.
  if (captionText && !options.empty()) captionText->text = options[static_cast<std::size_t>(Clamp(_value))];
}

void Dropdown::SetValueWithoutNotify(int index) {
  _value = Clamp(index);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  int v = Clamp(index);
  // Compared after clamping and before the value is overwritten: asking for 9 when the last option
  // is already selected notifies nobody.
  bool changed = v != _value;
  SetValueWithoutNotify(v);
  if (changed) onValueChanged.Invoke(_value);
}

void Dropdown::Pick(int index) {
  if (options.empty()) return;
  // Closed before listeners run, so they find isExpanded false.
  Hide();
  SetValueWithoutNotify(index);
  onValueChanged.Invoke(_value);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (isExpanded())
    Hide();
  else
    Show();
}

void Dropdown::OnDisable() {
  // The list hangs under the canvas, not under this object, so it has to be closed explicitly.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Hide() {
  if (!_list) return;
  GameObject::Destroy(_list);
  _list = nullptr;
}

void Dropdown::Show() {
  auto* self = gameObject().GetComponent<RectTransform>();
  Canvas* root = self ? self->rootCanvas() : nullptr;
  if (!self || !root || options.empty() || isExpanded()) return;
  GameObject* canvasObject = &root->gameObject();

  // A full-screen blocker on top of the canvas closes the list when tapped outside it.
  auto& blocker = CreateUIObject("Dropdown List", canvasObject);
  blocker.Stretch();
  blocker.gameObject().AddComponent<Image>().color = Color::Clear();
  blocker.gameObject().AddComponent<Button>().onClick.AddListener(this, [](Dropdown& d) { d.Hide(); });
  _list = &blocker.gameObject();

  float rows = static_cast<float>(options.size()) * itemHeight;
  // Twelve rows of 60 need 720 and are cut to 600. At least one row's height is allowed even if
  // maxListHeight is smaller.
  float height = std::min(rows, std::max(itemHeight, maxListHeight));
  // Below the control when it fits on the canvas, otherwise above it.
  Rect under = self->worldRect();
  // Opposite corners of the control are brought into canvas units, the units of itemHeight and the
  // canvas rectangle.
  Vector3 bottom = canvasObject->transform().InverseTransformPoint({under.x, under.y, 0});
  Vector3 top = canvasObject->transform().InverseTransformPoint({under.x + under.width, under.y + under.height, 0});
  Rect canvasRect = root->rectTransform().rect();
  bool below = bottom.y - height >= canvasRect.y;

  auto& panel = CreateUIObject("List", _list);
  // The pivot sits on the edge touching the control, so the panel grows away from it: downwards
  // from the bottom edge or upwards from the top.
  panel.SetPivot({0, below ? 1.0f : 0.0f});
  panel.SetSizeDelta({top.x - bottom.x, height});
  panel.transform().SetLocalPosition({bottom.x, below ? bottom.y : top.y, 0});
  auto& background = panel.gameObject().AddComponent<Image>();
  background.sprite = listSprite;
  background.type = listSprite.hasBorder() ? ImageType::Sliced : ImageType::Simple;
  background.color = listColor;
  panel.gameObject().AddComponent<RectMask2D>();

  auto& content = CreateUIObject("Content", &panel.gameObject());
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, rows});
  content.SetAnchoredPosition({0, 0});
  // With a positive itemHeight this needs at least two options, which keeps the divisor size - 1
  // at the end above zero.
  if (rows > height) {
    auto& scroll = panel.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    auto& row = CreateUIObject("Item " + std::to_string(i), &content.gameObject());
    row.SetAnchors({0, 1}, {1, 1});
    row.SetPivot({0.5f, 1});
    row.SetSizeDelta({0, itemHeight});
    // Rows hang from the content's top edge, so row 2 at height 60 sits at -120.
    row.SetAnchoredPosition({0, -static_cast<float>(i) * itemHeight});
    auto& shade = row.gameObject().AddComponent<Image>();
    shade.color = static_cast<int>(i) == _value ? selectedItemColor : Color::Clear();
    auto& button = row.gameObject().AddComponent<Button>();
    // Captured by value, so each row keeps its own number after the loop.
    int index = static_cast<int>(i);
    button.onClick.AddListener(this, [index](Dropdown& d) { d.Pick(index); });
    auto& label = CreateUIObject("Text", &row.gameObject());
    label.Stretch({20, 0}, {20, 0});
    auto& t = label.gameObject().AddComponent<Text>();
    t.text = options[i];
    t.font = font;
    t.fontSize = fontSize;
    t.color = itemTextColor;
    t.alignment = TextAnchor::MiddleLeft;
    t.wrap = false;
    // The label takes no hits, leaving them to the row's image. After the loop, the scroll
    // position runs from 1 at the first option to 0 at the last; option 5 of 0 to 10 gives 0.5.
    t.raycastTarget = false;
  }
  // Scrolled so that the current option is in view.
  if (rows > height)
    if (auto* scroll = panel.gameObject().GetComponent<ScrollRect>())
      scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(_value) / static_cast<float>(options.size() - 1));
}

}  // namespace eng
