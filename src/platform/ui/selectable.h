#pragma once
// Base of the controls that take pointer input (buttons, toggles, sliders): the interactable
// switch, the colour tint of a target graphic for the normal, highlighted, pressed and disabled
// states (faded in real time, so it works while the game is paused), and the pointer state.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/event_handlers.h"

namespace eng {

class Graphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds of real time
};

class Selectable : public ComponentKind<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  Transition transition = Transition::ColorTint;
  // Keyboard and gamepad focus may land here. Off for controls that are not a choice on their
  // screen, such as the dimmed background that closes a dialog when tapped.
  bool navigable = true;
  ColorBlock colors;
  // The graphic the tint applies to; the object's own graphic when empty at creation. A handle: the
  // graphic may be destroyed before the control, and then the control tints nothing.
  Handle<Graphic> targetGraphic;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable, and no canvas group above switches interaction off.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool isPointerDown() const { return _pointerDown; }
  bool isPointerInside() const { return _pointerInside; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnCloned(const CloneMap& map) override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  void ApplyState(bool instant);

 private:
  Color TargetTint(SelectionState state) const;
  bool GroupsAllow() const;

  bool _interactable = true;
  bool _hadTarget = false;  // a target graphic was seen (it may since have been destroyed)
  bool _pointerDown = false;
  bool _pointerInside = false;
  int _pressingPointer = -2;
  SelectionState _shownState = SelectionState::Normal;
  Color _fadeFrom{1, 1, 1, 1}, _fadeTo{1, 1, 1, 1};
  float _fadeElapsed = 0, _fadeLength = 0;
  // What the canvas groups above said while the control was live, and when: asked again only once
  // a group or the chain of parents has changed (see CanvasGroup::interactionVersion), not every
  // frame.
  struct GroupsSaid {
    bool valid = false;
    bool allow = true;
    std::uint64_t groups = 0, parenting = 0;
  };
  mutable GroupsSaid _groupsSaid;
};

}  // namespace eng
