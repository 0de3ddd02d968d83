#pragma once
// Keyboard and gamepad focus for the UI: a gamepad's d-pad, and Tab and the arrow keys on screens
// that allow it, move a focus between the buttons (and other clickable controls) of the top focus
// scope; Enter or the gamepad's A presses the focused control as a tap on it would. The focus
// shows as an accent ring drawn just over the control, only while the player navigates this way:
// a tap or click hides it until the next navigation key, and so does steering on a screen where
// the arrow keys steer (FocusScope::keyboardNavigation off). A screen that comes on top while the
// player is on keys or a pad shows its focus at once.
//
// The first navigation key only shows the focus (on the scope's last focused control, or the
// first in reading order); after that the arrows move to the nearest control in their direction,
// Tab to the next in reading order (Shift+Tab back), wrapping round. A held direction repeats.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace eng {

class FocusScope;
class GameObject;
class Input;
class Selectable;
struct UIDrawContext;

class FocusNavigator : public EngineSystem {
 public:
  static FocusNavigator& Get() { return Engine::Get().System<FocusNavigator>(); }

  int Order() const override { return -79; }  // after the pointer events of the frame
  void BeginFrame() override;
  void OnObjectDestroyed(GameObject& object) override;
  void OnSceneUnloaded() override;

  // The scope on top: the one enabled last that is still enabled.
  FocusScope* topScope() const { return _scopes.empty() ? nullptr : _scopes.back(); }
  // The focused control's object (null when none), and whether its ring shows.
  GameObject* focused() const { return _focused; }
  bool focusVisible() const { return _visible && _focused; }
  // Shows the focus on a control (tests, a screen that wants its first button focused).
  void Focus(GameObject* control);
  // The controls the focus may go to now, in reading order (top row first, left to right). Valid
  // until the next call (worked out every frame into lists that keep their room).
  const std::vector<GameObject*>& Candidates() const;

  // The ring, a 3-unit line: how many canvas units outside the control's rectangle, its colour.
  float ringGap = 2;
  Color ringColor{0x36 / 255.0f, 0xA1 / 255.0f, 0x9F / 255.0f, 1};  // teal, reads on light and dark panels
  // Draws the ring around the control if it holds the visible focus (called by the UI's draw).
  void DrawRing(const GameObject& control, DrawList& list, const UIDrawContext& context) const;

 private:
  friend class FocusScope;
  void AddScope(FocusScope* scope);
  void RemoveScope(FocusScope* scope);
  // The direction a d-pad or arrow press (or a held one, repeating) asks for this frame; 0 if none.
  Vector2 DirectionPressed(const Input& input, bool keys);
  void Move(Vector2 direction, const std::vector<GameObject*>& candidates);
  void Step(int by, const std::vector<GameObject*>& candidates);

  mutable std::vector<GameObject*> _candidates;
  mutable std::vector<std::pair<GameObject*, Rect>> _placed;
  std::vector<FocusScope*> _scopes;  // enabled scopes, in the order they were enabled
  const FocusScope* _activeScope = nullptr;  // the top scope the focus was last worked out for
  GameObject* _focused = nullptr;
  bool _visible = false;
  bool _keysInUse = false;  // the last input came from keys or a pad, not a pointer
  // A held direction repeats after kRepeatDelay seconds, every kRepeatInterval.
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.12f;
  Vector2 _held;
  float _heldFor = 0;
  int _repeats = 0;
};

}  // namespace eng
