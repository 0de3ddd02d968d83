#pragma once
// A dropdown: a tap opens a list of its options under (or, without room, over) the control on the
// top of its canvas; picking one sets value, shows it in the caption and calls onValueChanged; a
// tap outside the list closes it. The list is built from the style fields below and scrolls when
// it is taller than maxListHeight.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace eng {

class Text;
class GameObject;

class Dropdown : public ComponentKind<Dropdown, Selectable>, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  Text* captionText = nullptr;
  UIEvent<int> onValueChanged;  // also when the picked option is the current one

  // The list's look, in canvas units.
  float itemHeight = 60;
  float maxListHeight = 600;
  std::string font = "DejaVuSans";
  float fontSize = 30;
  Color listColor{1, 1, 1, 1};
  Color itemTextColor{0.1f, 0.1f, 0.12f, 1};
  Color selectedItemColor{0.85f, 0.9f, 1, 1};
  Sprite listSprite;  // empty: a plain rectangle

  int value() const { return _value; }
  void SetValue(int index);               // notifies when it changes
  void SetValueWithoutNotify(int index);
  void RefreshShownValue();               // the caption shows the current option
  bool isExpanded() const { return _list != nullptr; }
  void Show();
  void Hide();
  // Picks an option as a tap on its row does.
  void Pick(int index);

  void OnPointerClick(PointerEventData& data) override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& map) override;

  std::unique_ptr<Component> CloneComponent() const override;

 private:
  int Clamp(int index) const;
  int _value = 0;
  GameObject* _list = nullptr;     // the open list with its full-screen blocker
};

}  // namespace eng
