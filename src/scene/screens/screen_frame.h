#pragma once
// The frame of a screen on the UI canvas: a root that fills the canvas and carries the screen
// component, its display animator and its focus scope, and the panel (the root's first child) that
// the animator moves in and out.
#include <string>

#include "platform/core/game_object.h"
#include "scene/ui_builder.h"
#include "ui/animation/ui_animator.h"
#include "ui/ui_controller.h"

namespace game::screens {

struct ScreenFrame {
  eng::GameObject* root = nullptr;
  eng::GameObject* panel = nullptr;
  eng::GameObject* card = nullptr;  // a dialog's card inside the panel, where its content goes
};

// The entrances and exits the screens use.
UIAnimator::Settings FullScreenAnimation();   // slides in from the right, out to the left
UIAnimator::Settings OverlayAnimation();      // grows from nothing, shrinks away
UIAnimator::Settings HudAnimation();          // drops in from the top

// A full-screen root whose panel fills it (an opaque floor behind it when `floor` is set).
ScreenFrame FullScreen(eng::GameObject* canvas, const std::string& name, const UIAnimator::Settings& animation,
                       bool floor);
// A root whose panel holds a card of the given size at the centre, scaled down when the screen
// is too small for it.
ScreenFrame Dialog(eng::GameObject* canvas, const std::string& name, eng::Vector2 size,
                   const UIAnimator::Settings& animation);

// What the coin counter takes of the title bar's right end.
inline constexpr float kCoinCounterReach = 116;

// The title bar of a full screen: a back button on the left (the back action) and the title beside
// it, in what is left of the width once `keepRight` is kept free at the right end (for the coin
// counter). With a `cardHeight` the screen's content card goes under the bar.
struct TitleBarOptions {
  float keepRight = 0;
  float cardHeight = 0;
};
// Returns the content card, or nothing when there is none.
eng::GameObject* TitleBar(const ScreenFrame& frame, UIController& ui, const std::string& title, TitleBarOptions options = {});

// Adds the screen component once the frame is complete.
template <class Screen, class... Args>
Screen& AddScreen(const ScreenFrame& frame, Args&&... args) {
  return frame.root->AddComponent<Screen>(std::forward<Args>(args)...);
}

}  // namespace game::screens
