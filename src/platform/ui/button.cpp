/*
 * Passes presses and clicks to listeners only while the button is active and interactable, a click
 * being checked afresh, since either can change after the press.
 */
#include "platform/ui/button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onPointerDown.Invoke();
}

void Button::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  onClick.Remap(map);
  onPointerDown.Remap(map);
}

}  // namespace eng
