#pragma once
// A push button: onClick when a press is released over the button (not when the finger slides
// off first, nor when the press turned into a drag of a list behind it); onPointerDown at the
// press. A button that is not interactable shows the disabled tint and calls neither.
#include <memory>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace eng {

class Button : public ComponentKind<Button, Selectable>, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  UIEvent<> onPointerDown;

  void OnPointerClick(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnCloned(const CloneMap& map) override;

  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Button>(*this); }
};

}  // namespace eng
