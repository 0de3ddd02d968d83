// The two dialogs every question and message goes through: yes/no, and a message with OK.
#include "platform/core/game_object.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/screens/ui_confirm.h"
#include "ui/screens/ui_info.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

constexpr float kCardWidth = style::kDialogWidth;
// The card's width less a margin on both sides; texts and buttons are laid out within it.
constexpr float kInner = kCardWidth - 2 * style::kPanelMargin;

struct DialogTexts {
  eng::Text* title = nullptr;
  eng::Text* content = nullptr;
};

// Both texts start empty and are filled through the screen they are handed to. In a card 204 high
// the title spans 20 to 56 from the top and the content 60 to 124, which leaves 16 above the
// buttons, whose top is at 204 - 16 - 48 = 140.
DialogTexts Texts(eng::GameObject* card) {
  DialogTexts t;
  t.title = &widgets::Title(card, "Title Text", ui::Place::At({0.5f, 1}, {0, -20}, {kInner, 36}), "", 26);
  t.content = &widgets::Body(card, "Content Text", ui::Place::At({0.5f, 1}, {0, -60}, {kInner, 64}), "", 16);
  return t;
}

}  // namespace

UIConfirm& BuildConfirmDialog(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = Dialog(canvas, "UI Confirm", {kCardWidth, 204}, OverlayAnimation());
  DialogTexts texts = Texts(frame.card);
  // Two halves and the gap between them add up to the inner width.
  const float half = (kInner - style::kGap) * 0.5f;
  auto no = widgets::Button(frame.card, "No Button", ui::Place::At({0, 0}, {16, 16}, {half, 48}), "No",
                            widgets::ButtonKind::Secondary);
  // No only hides the dialog, so it goes straight to the controller; Yes goes to the screen, and
  // can be connected only after AddScreen has made it.
  no.button->onClick.AddListener(&ui, &UIController::UIHide);
  auto yes = widgets::Button(frame.card, "Yes Button", ui::Place::At({1, 0}, {-16, 16}, {half, 48}), "Yes",
                             widgets::ButtonKind::Primary);
  auto& screen = AddScreen<UIConfirm>(frame);
  screen.SetViews(texts.title, texts.content);
  // The screen gets both fills for the Yes button's body, the normal one and the one for dangerous
  // questions.
  screen.SetYesLook(yes.body, style::kPrimaryFill, style::kDangerFill);
  yes.button->onClick.AddListener(&screen, &UIConfirm::Yes);
  return screen;
}

UIInfo& BuildInfoDialog(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = Dialog(canvas, "UI Info", {kCardWidth, 204}, OverlayAnimation());
  DialogTexts texts = Texts(frame.card);
  auto ok = widgets::Button(frame.card, "OK Button", ui::Place::At({0.5f, 0}, {0, 16}, {kInner, 48}), "OK",
                            widgets::ButtonKind::Primary);
  ok.button->onClick.AddListener(&ui, &UIController::UIHide);
  auto& screen = AddScreen<UIInfo>(frame);
  // The button itself is passed on too, besides its listener that hides the dialog.
  screen.SetViews(texts.title, texts.content, ok.button);
  return screen;
}

}  // namespace game::screens
