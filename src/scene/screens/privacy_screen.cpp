// The age gate of the first launch: the game's name, the date of birth as a month dropdown and
// day and year fields, a line that says what is wrong with the date, the personal-data switch,
// Continue, and the privacy policy link. Built once for portrait and once for landscape.
#include "gameplay/field/field_view.h"
#include "marketing/privacy/ui_privacy_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/focus_scope.h"
#include "scene/screens/form_widgets.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

constexpr float kFieldHeight = 44;

struct FormShape {
  eng::Vector2 card;   // the card's size
  float fieldsWidth;   // the width of the month, day and year row
};

// The texts and controls of one layout; returns what the controller reads.
UIPrivacyController::Layout BuildLayout(eng::GameObject* canvas, const std::string& name, FormShape shape) {
  UIPrivacyController::Layout layout;
  auto& floor = ui::Image(canvas, name, ui::Place::Stretch(), eng::SpriteLibrary::Get("Square"), FieldLook{}.floor);
  floor.raycastTarget = true;  // nothing behind the gate takes taps
  layout.container = &floor.gameObject();
  layout.container->AddComponent<eng::FocusScope>();
  eng::GameObject* card = widgets::Card(layout.container, "Card", ui::Place::Centered({0, 0}, shape.card));
  const float inner = shape.card.x - 2 * style::kPanelMargin;

  layout.productNameText = &widgets::Title(card, "Product Name Text", ui::Place::At({0.5f, 1}, {0, -16}, {inner, 36}), "", 28);
  widgets::Body(card, "Question Text", ui::Place::At({0.5f, 1}, {0, -56}, {inner, 40}),
                "Before you play, please tell us your date of birth.", 14);

  // Month, day and year in one row, each with its caption above.
  const float gap = style::kGap;
  const float dayWidth = 46, yearWidth = 64;
  const float monthWidth = shape.fieldsWidth - dayWidth - yearWidth - 2 * gap;
  const float left = -shape.fieldsWidth / 2;
  const float top = 104;
  auto caption = [&](const std::string& text, float x, float width) {
    widgets::Caption(card, text + " Caption", ui::Place::At({0.5f, 1}, {x + width / 2, -top}, {width, 16}), text,
                     eng::TextAnchor::MiddleLeft);
  };
  caption("Month", left, monthWidth);
  caption("Day", left + monthWidth + gap, dayWidth);
  caption("Year", left + monthWidth + dayWidth + 2 * gap, yearWidth);
  const float row = top + 18;
  auto& month = widgets::Dropdown(card, "Month Dropdown",
                                  ui::Place::At({0.5f, 1}, {left + monthWidth / 2, -row}, {monthWidth, kFieldHeight}),
                                  UIPrivacyController::kMonthCaption);
  layout.monthDropdown = &month;
  layout.monthText = month.captionText;
  layout.dayInputField = &widgets::NumberField(
      card, "Day Input Field",
      ui::Place::At({0.5f, 1}, {left + monthWidth + gap + dayWidth / 2, -row}, {dayWidth, kFieldHeight}), "DD", 2);
  layout.yearInputField = &widgets::NumberField(
      card, "Year Input Field",
      ui::Place::At({0.5f, 1}, {left + monthWidth + dayWidth + 2 * gap + yearWidth / 2, -row}, {yearWidth, kFieldHeight}),
      "YYYY", 4);

  auto& problem = widgets::Body(card, "Problem Text", ui::Place::At({0.5f, 1}, {0, -(row + kFieldHeight + 4)}, {inner, 30}), "",
                                13, eng::TextAnchor::MiddleCenter);
  problem.color = style::kDangerFill;
  layout.problemText = &problem;

  // The personal-data question with its switch.
  const float switchTop = row + kFieldHeight + 40;
  widgets::Body(card, "Personal Data Text", ui::Place::At({0, 1}, {16, -switchTop}, {inner - 64, 40}),
                "Use my data to personalise ads", 13, eng::TextAnchor::MiddleLeft);
  layout.personalDataToggle = &widgets::Switch(card, "Personal Data Toggle", ui::Place::At({1, 1}, {-16, -switchTop - 6}, {52, 28}));

  auto submit = widgets::Button(card, "Submit Button", ui::Place::At({0.5f, 0}, {0, 56}, {inner, style::kButtonHeight}), "Continue",
                                widgets::ButtonKind::Primary, style::icon::kCheck);
  layout.submitButton = submit.button;
  return layout;
}

void PolicyLink(const UIPrivacyController::Layout& layout, UIPrivacyController& controller) {
  eng::GameObject* card = layout.container->child(0);
  auto link = widgets::Button(card, "Privacy Policy Button", ui::Place::At({0.5f, 0}, {0, 10}, {180, 40}), "Privacy policy",
                              widgets::ButtonKind::Quiet);
  link.label->fontSize = link.label->bestFitMaxSize = 14;
  link.button->onClick.AddListener(&controller, &UIPrivacyController::QuorvelPrivacyPolicyURL);
}

}  // namespace

UIPrivacyController& BuildPrivacyScreen(eng::GameObject* canvas, eng::GameObject* holder) {
  const float portraitWidth = style::kDialogWidth;
  UIPrivacyController::Layout portrait =
      BuildLayout(canvas, "UI Privacy Portrait", {{portraitWidth, 372}, portraitWidth - 2 * style::kPanelMargin});
  UIPrivacyController::Layout landscape = BuildLayout(canvas, "UI Privacy Landscape", {{420, 372}, 300});
  auto& controller = holder->AddComponent<UIPrivacyController>(UIPrivacyController::Settings::FromSceneSettings(), portrait, landscape);
  PolicyLink(portrait, controller);
  PolicyLink(landscape, controller);
  return controller;
}

}  // namespace game::screens
