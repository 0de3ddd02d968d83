#pragma once
// What every screen shares: its type in the screen stack, its display animator, and the two steps
// of the screen contract that the screen controller and the buttons call.
//
//   Display(displayUIBackground): the screen's own precondition; the background pulled behind this
//     screen when asked; the panel animates in; the type is pushed; the screen's own steps.
//   Hide(hideUIBackground): the background sent away when asked, otherwise back under the screen
//     beneath; the panel animates out; the type is popped; the screen's own steps.
//
// A screen overrides Display and Hide, calling DisplayScreen and HideScreen for the shared part.
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/core/component.h"
#include "ui/ui_controller.h"

namespace game {

class UIAnimator;

class UIScreen : public eng::Component {
 public:
  using UIType = UIController::UIType;

  virtual UIType Type() const = 0;
  virtual void Display(bool displayUIBackground) { DisplayScreen(displayUIBackground); }
  virtual void Hide(bool hideUIBackground) { HideScreen(hideUIBackground); }

  UIAnimator* Animator() const { return _uiAnimator; }
  // The screen's root object holds the screen, its animator and its focus scope; its first child
  // is the panel that moves in and out.
  eng::GameObject& Root() const { return gameObject(); }
  // The control of this screen with that name, wherever it sits under the root (null when none).
  eng::GameObject* FindControl(std::string_view name) const;

  void OnCreate() override;

 protected:
  UIScreen() = default;
  UIScreen(const UIScreen&) = default;
  // The contract's shared steps.
  void DisplayScreen(bool displayUIBackground);
  void HideScreen(bool hideUIBackground);

  UIAnimator* _uiAnimator = nullptr;
};

// Base for concrete screens: the copy for cloned objects and the per-frame hooks the class uses.
template <class Derived>
class UIScreenOf : public UIScreen {
 public:
  std::unique_ptr<eng::Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  unsigned frameHooks() const override {
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::OnPhysicsStep), void (eng::Component::*)()>) hooks |= kPhysicsStepHook;
    if constexpr (!std::is_same_v<decltype(&Derived::OnFrame), void (eng::Component::*)()>) hooks |= kFrameHook;
    if constexpr (!std::is_same_v<decltype(&Derived::OnAfterFrame), void (eng::Component::*)()>) hooks |= kAfterFrameHook;
    return hooks;
  }
};

}  // namespace game
