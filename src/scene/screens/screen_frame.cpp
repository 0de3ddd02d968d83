/*
 * Builds the object tree that a screen's content is placed in, and picks how it enters and leaves.
 * FullScreen and Dialog both start from Root, add a panel and attach the animator last, so the
 * panel is already the root's first child by then. Builders then fill the panel or card and add
 * their own component to the root. TitleBar works on a finished frame and needs its panel set.
 */
#include "scene/screens/screen_frame.h"

#include <algorithm>

#include "gameplay/field/field_view.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/focus_scope.h"
#include "scene/screens/widgets.h"
#include "ui/layout/ui_fit_in_parent.h"
#include "ui/style/ui_style.h"

namespace game::screens {

// The ease out slows the panel as it arrives and the ease in speeds it up as it leaves; the exit
// is the shorter of the two.
UIAnimator::Settings FullScreenAnimation() {
  UIAnimator::Settings s;
  s.displayAnimation = UIAnimator::DisplayAnimationType::RightToCenter;
  s.hideAnimation = UIAnimator::HideAnimationType::CenterToLeft;
  s.displayEase = eng::Ease::OutCubic;
  s.hideEase = eng::Ease::InCubic;
  s.displayDuration = 0.22f;
  s.hideDuration = 0.18f;
  return s;
}

// Plain defaults, so a change to the defaults in UIAnimator::Settings changes the overlays too.
UIAnimator::Settings OverlayAnimation() { return UIAnimator::Settings{}; }

UIAnimator::Settings HudAnimation() {
  UIAnimator::Settings s;
  s.displayAnimation = UIAnimator::DisplayAnimationType::TopToCenter;
  s.hideAnimation = UIAnimator::HideAnimationType::CenterToTop;
  s.displayEase = eng::Ease::OutCubic;
  s.hideEase = eng::Ease::InCubic;
  s.displayDuration = 0.3f;
  s.hideDuration = 0.2f;
  return s;
}

namespace {
eng::GameObject* Root(eng::GameObject* canvas, const std::string& name) {
  eng::GameObject* root = &ui::Rect(canvas, name, ui::Place::Stretch()).gameObject();
  root->AddComponent<eng::FocusScope>();
  return root;
}
}  // namespace

ScreenFrame FullScreen(eng::GameObject* canvas, const std::string& name, const UIAnimator::Settings& animation,
                       bool floor) {
  ScreenFrame frame;
  frame.root = Root(canvas, name);
  if (floor) {
    // The colour comes from a default-built FieldLook, so the floor follows that default. The card
    // member stays null in both branches.
    auto& image = ui::Image(frame.root, "Panel", ui::Place::Stretch(), eng::SpriteLibrary::Get("Square"), FieldLook{}.floor);
    image.raycastTarget = true;  // the field behind takes no taps
    frame.panel = &image.gameObject();
  } else {
    frame.panel = &ui::Rect(frame.root, "Panel", ui::Place::Stretch()).gameObject();
  }
  frame.root->AddComponent<UIAnimator>(animation);
  return frame;
}

ScreenFrame Dialog(eng::GameObject* canvas, const std::string& name, eng::Vector2 size,
                   const UIAnimator::Settings& animation) {
  ScreenFrame frame;
  frame.root = Root(canvas, name);
  frame.panel = &ui::Rect(frame.root, "Panel", ui::Place::Stretch()).gameObject();
  frame.card = widgets::Card(frame.panel, "Card", ui::Place::Centered({0, 0}, size));
  // Fitting acts on the card and the animator on the panel around it, so the two don't overwrite
  // each other's scale.
  frame.card->AddComponent<UIFitInParent>();
  frame.root->AddComponent<UIAnimator>(animation);
  return frame;
}

eng::GameObject* TitleBar(const ScreenFrame& frame, UIController& ui, const std::string& title, TitleBarOptions options) {
  auto back = widgets::IconButton(frame.panel, "Back Button", ui::Place::At({0, 1}, {12, -12}, {44, 44}), style::icon::kBack);
  back.button->onClick.AddListener(&ui, &UIController::UIHide);
  // Beside the back button, as wide as the screen leaves it.
  auto& text = widgets::Title(frame.panel, "Title Text", ui::Place::At({0, 1}, {0, -14}, {0, 40}), title, style::kTitleSize);
  text.alignment = eng::TextAnchor::MiddleLeft;
  auto* rect = eng::RectTransform::Of(text.gameObject());
  // Stretches the title between the screen's side edges, replacing the zero width it was created
  // with.
  rect->SetAnchors({0, 1}, {1, 1});
  // The back button ends at 12 + 44 = 56, so the title begins 10 after it. On a 360 wide panel
  // with keepRight 116 it gets 360 - 66 - 116 = 178.
  rect->SetOffsetMin({66, -54});
  rect->SetOffsetMax({-std::max(options.keepRight, style::kPanelMargin), -14});
  // The bar itself is complete here; a caller that set no height must not use the result.
  if (options.cardHeight <= 0) return nullptr;
  return widgets::Card(frame.panel, "Content", ui::Place::At({0.5f, 1}, {0, -72}, {262, options.cardHeight}));
}

}  // namespace game::screens
