/*
 * Pointer, enable and interactability calls change a few flags, and ApplyState turns those flags
 * into a shown state and starts a fade of the graphic's tint toward that state's colour. OnFrame
 * carries the fade on, and also catches changes that come without a call, by comparing the current
 * state with the one last shown. Each handler must therefore update its flags before it calls
 * ApplyState.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace eng {

// Pointer flags, fade progress, the groups' answer and _hadTarget keep their defaults, so a copy
// made in mid-press starts unpressed.
Selectable::Selectable(const Selectable& other)
    : ComponentKind(other),
      transition(other.transition),
      navigable(other.navigable),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      _interactable(other._interactable) {}

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnCloned(const CloneMap& map) { targetGraphic = map.Map(targetGraphic.get()); }

void Selectable::OnEnable() {
  _groupsSaid.valid = false;
  ApplyState(true);
}

void Selectable::OnDisable() {
  _groupsSaid.valid = false;
  _pointerDown = false;
  _pointerInside = false;
  _pressingPointer = -2;
  ApplyState(true);
}

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  // The press is dropped for good: switched on again with the pointer still held inside, the
  // control shows Highlighted, not Pressed.
  if (!interactable) _pointerDown = false;
  if (isActiveAndEnabled()) ApplyState(false);
}

bool Selectable::IsInteractable() const { return _interactable && GroupsAllow(); }

bool Selectable::GroupsAllow() const {
  // A group switched off on an inactive object says nothing (no hook runs), so a control that is
  // not live asks every time; coming live it asks afresh.
  if (!isActiveAndEnabled()) return CanvasGroup::GroupsAllowInteraction(gameObject());
  const std::uint64_t groups = CanvasGroup::interactionVersion(), parenting = GameObject::parentingVersion();
  GroupsSaid& said = _groupsSaid;
  // Both counters are compared, since a new parent can bring other groups above without any group
  // changing.
  if (!said.valid || said.groups != groups || said.parenting != parenting)
    said = {true, CanvasGroup::GroupsAllowInteraction(gameObject()), groups, parenting};
  return said.allow;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A press that slides off the control shows Normal, and Pressed again if it slides back before
  // release.
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::TargetTint(SelectionState state) const {
  Color c = colors.normalColor;
  switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  // The multiplier scales alpha too: at 2, the default disabled alpha of 0.5 becomes 1.
  return {mathf::Clamp01(c.r * m), mathf::Clamp01(c.g * m), mathf::Clamp01(c.b * m), mathf::Clamp01(c.a * m)};
}

void Selectable::ApplyState(bool instant) {
  _shownState = currentSelectionState();
  // A graphic added after the control becomes its target; one that was the target and is gone
  // leaves the control tinting nothing.
  if (!targetGraphic && !_hadTarget) targetGraphic = gameObject().GetComponent<Graphic>();
  Graphic* graphic = targetGraphic.get();
  if (graphic) _hadTarget = true;
  if (transition != Transition::ColorTint || !graphic) return;
  Color target = TargetTint(_shownState);
  // Starting from the tint on screen lets a fade interrupted halfway turn without a jump.
  _fadeFrom = graphic->tint();
  _fadeTo = target;
  _fadeElapsed = 0;
  _fadeLength = instant ? 0 : colors.fadeDuration;
  // OnFrame skips a fade of zero length (0 >= 0), so the tint has to be set here.
  if (_fadeLength <= 0) graphic->SetTint(target);
}

void Selectable::OnFrame() {
  // Interactability can change from outside (a canvas group); follow it. The groups are asked
  // again only after one of them changed.
  if (currentSelectionState() != _shownState) ApplyState(false);
  Graphic* graphic = targetGraphic.get();
  if (!graphic || _fadeElapsed >= _fadeLength) return;
  _fadeElapsed += Time::unscaledDeltaTime();
  // Clamping makes the last step land exactly on the target, even when a long frame overshoots the
  // fade's length.
  float t = _fadeLength > 0 ? mathf::Clamp01(_fadeElapsed / _fadeLength) : 1;
  graphic->SetTint(Color::Lerp(_fadeFrom, _fadeTo, t));
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (!IsInteractable()) return;
  _pointerDown = true;
  _pressingPointer = data.pointerId;
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
  // Only the pointer that pressed last can end the press; another finger's release is ignored.
  if (data.pointerId != _pressingPointer) return;
  _pointerDown = false;
  _pressingPointer = -2;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  ApplyState(false);
}

}  // namespace eng
