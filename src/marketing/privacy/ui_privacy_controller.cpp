/*
 * Runs the age gate at launch. Creation wires the portrait and landscape forms and reads the saved
 * age range; scene start then either opens the form or, with a range already known, goes straight
 * to the scene set-up and the first screen. While the form is open, each edit leads to
 * RefreshSubmit, which decides the problem line and the submit button. A valid submit stores and
 * saves the range, starts the services that depend on it, closes the form and displays the first
 * screen.
 */
#include "marketing/privacy/ui_privacy_controller.h"

#include <ctime>

#include "marketing/privacy/birth_date.h"
#include "marketing/privacy/marketing_privacy_hooks.h"
#include "marketing/privacy/object_disabled_on_under_age.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/device/device.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/audio/audio_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "settings/scene_settings.h"
#include "ui/screens/ui_options.h"
#include "ui/ui_controller.h"
#include "util/color_extension.h"

namespace game {
namespace {

using Settings = UIPrivacyController::Settings;
constexpr std::array<std::string_view, 4> kAgeRangeNames{"None", "YoungerThanThirteen", "ThirteenToSeventeen",
                                                         "EighteenAndOlder"};

const settings::Section<Settings> kPrivacySettings{"privacy", {{
    settings::Flag("debugAgeRangeEnabled", &Settings::debugAgeRangeEnabled),
    settings::Enum("debugAgeRangeType", &Settings::debugAgeRangeType, kAgeRangeNames),
    settings::Text("privacyPolicyURL", &Settings::privacyPolicyURL, true),
}}};

// Null while there is no save controller, so callers test it each time; the form then still works
// but its answers are not kept.
SaveGameData* Record() { return SaveGameController::Instance ? &SaveGameController::Instance->SaveGameData() : nullptr; }

}  // namespace

Settings Settings::FromSceneSettings() { return kPrivacySettings.Read(); }

int UIPrivacyController::LocalYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900, so 2024 is held as 124.
  return local.tm_year + 1900;
}

// The form asks for the year through this pointer, so another function can stand in for the clock.
int (*UIPrivacyController::CurrentYear)() = UIPrivacyController::LocalYear;

void UIPrivacyController::OnCreate() {
  eng::ClaimInstance(Instance, this, true);
  for (Layout* layout : {&_portrait, &_landscape}) {
    if (layout->container) layout->container->SetActive(false);
    // MonthNumber takes this caption to mean that no month is chosen. The dropdown's value cannot
    // say so, because 0 is already January.
    if (layout->monthText) layout->monthText->text = kMonthCaption;
    WireLayout(*layout);
  }
  // The gate is silent; the scene set-up starts the music once it is answered.
  if (AudioController::Instance) AudioController::Instance->StopAudio();
  if (const SaveGameData* record = Record()) _ageRangeType = record->AgeRangeType;
  // Without a game controller the build counts as a published one, which keeps the debug age range
  // out.
  const auto build = GameController::Instance ? GameController::Instance->Build() : GameController::BuildType::PublishBuild;
  if (_settings.debugAgeRangeEnabled && build != GameController::BuildType::PublishBuild)
    _ageRangeType = _settings.debugAgeRangeType;  // the save record keeps its own answer
}

void UIPrivacyController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void UIPrivacyController::OnSceneStart() { DisplayPrivacy(); }

// Both layouts get the same listeners at creation, so either can be the one in use later. Options
// are added from January on, which is why the month is the dropdown's value plus 1.
void UIPrivacyController::WireLayout(Layout& layout) {
  if (layout.monthDropdown) {
    layout.monthDropdown->options.clear();
    for (int m = 1; m <= 12; ++m) layout.monthDropdown->options.emplace_back(birth_date::MonthName(m));
    layout.monthDropdown->onValueChanged.AddListener(this, [](UIPrivacyController& self, int) { self.MonthTextOnValidate(); });
  }
  // Corrections wait for the end of the edit: typing 1995 passes through 1, 19 and 199.
  for (eng::InputField* field : {layout.dayInputField, layout.yearInputField}) {
    if (!field) continue;
    // Each keystroke only rechecks the date; it does not rewrite the text under the player's
    // cursor.
    field->onValueChanged.AddListener(this, [](UIPrivacyController& self, const std::string&) { self.RefreshSubmit(); });
  }
  if (layout.dayInputField)
    layout.dayInputField->onEndEdit.AddListener(this, [](UIPrivacyController& self, const std::string&) { self.DayTextOnValidate(); });
  if (layout.yearInputField)
    layout.yearInputField->onEndEdit.AddListener(this, [](UIPrivacyController& self, const std::string&) { self.YearTextOnValidate(); });
  if (layout.personalDataToggle)
    layout.personalDataToggle->onValueChanged.AddListener(this, [](UIPrivacyController& self, bool) { self.SwitchCCPACompliance(); });
  if (layout.submitButton) layout.submitButton->onClick.AddListener(this, &UIPrivacyController::SubmitPrivacy);
}

// Worked out anew on each call, so the answer follows the device when it turns. Portrait is used
// when there is no screen controller.
const UIPrivacyController::Layout& UIPrivacyController::CurrentLayout() const {
  const bool landscape = UIController::Instance &&
                         UIController::Instance->DeviceOrientation() == UIController::DeviceOrientationType::Landscape;
  return landscape ? _landscape : _portrait;
}

bool UIPrivacyController::Showing() const {
  return UIController::Instance && UIController::Instance->ActiveUI() == UIController::UIType::Privacy;
}

// AgeRangeType::None is the one value that opens the form. A known range takes the same last steps
// as a submit, without saving or closing anything.
void UIPrivacyController::DisplayPrivacy() {
  if (_ageRangeType == AgeRangeType::None) {
    if (eng::GameObject* container = CurrentLayout().container) container->SetActive(true);
    if (UIController::Instance) UIController::Instance->PushUI(UIController::UIType::Privacy);
    SetupPrivacy();
    return;
  }
  SetupScene();
  DisplayFirstUI();
}

// Puts the form in its starting state: submit off, no problem line, personal data allowed.
void UIPrivacyController::SetupPrivacy() {
  _ageRangeType = AgeRangeType::None;
  const Layout& layout = CurrentLayout();
  if (layout.productNameText) layout.productNameText->text = eng::Application::productName;
  if (layout.submitButton) layout.submitButton->SetInteractable(false);
  // Set without notifying, so SwitchCCPACompliance does not run; the matching record flag is
  // written below. Toggle on means not opted out, hence false there.
  if (layout.personalDataToggle) layout.personalDataToggle->SetIsOnWithoutNotify(true);
  if (layout.problemText) layout.problemText->text.clear();
  if (SaveGameData* record = Record()) record->CCPAComplianceEnabled = false;
}

// Gives 1 to 12, or 0 while the caption still stands. RefreshSubmit and SubmitPrivacy both refuse
// 0.
int UIPrivacyController::MonthNumber() const {
  const Layout& layout = CurrentLayout();
  if (!layout.monthDropdown || (layout.monthText && layout.monthText->text == kMonthCaption)) return 0;
  return layout.monthDropdown->value() + 1;
}

// Writes a corrected value to both layouts so that they agree after a turn. No change event is
// raised, so the callers run RefreshSubmit themselves.
void UIPrivacyController::WriteBoth(eng::InputField* Layout::*field, int value) {
  for (Layout* layout : {&_portrait, &_landscape})
    if (eng::InputField* f = layout->*field) f->SetTextWithoutNotify(std::to_string(value));
}

void UIPrivacyController::SetSubmitInteractable(bool interactable) {
  for (Layout* layout : {&_portrait, &_landscape})
    if (layout->submitButton) layout->submitButton->SetInteractable(interactable);
}

// The day is not corrected when the month changes: with 31 entered, a switch to April leaves the
// text alone, and RefreshSubmit shows the problem and turns submit off.
void UIPrivacyController::MonthTextOnValidate() {
  const eng::Color chosen = ColorExtension::HexToColor(kMonthChosenColor);
  const Layout& current = CurrentLayout();
  for (Layout* layout : {&_portrait, &_landscape}) {
    if (!layout->monthText) continue;
    layout->monthText->color = chosen;
    // The other layout shows the same month.
    if (layout != &current && layout->monthDropdown && current.monthDropdown) {
      // Set without notifying, as the other dropdown's event would lead back into this method.
      layout->monthDropdown->SetValueWithoutNotify(current.monthDropdown->value());
      layout->monthDropdown->RefreshShownValue();
    }
  }
  RefreshSubmit();
}

void UIPrivacyController::DayTextOnValidate() {
  const Layout& layout = CurrentLayout();
  if (layout.dayInputField) {
    // Reads the dropdown directly, not MonthNumber, so an unchosen month at value 0 counts as
    // January: a day of 45 becomes 31.
    const int month = layout.monthDropdown ? layout.monthDropdown->value() + 1 : 1;
    const std::string year = layout.yearInputField ? layout.yearInputField->text() : std::string();
    if (auto day = birth_date::CorrectedDay(month, layout.dayInputField->text(), year)) WriteBoth(&Layout::dayInputField, *day);
  }
  RefreshSubmit();
}

// Corrects the year alone. If February 29 was entered for 2004 and the year becomes 2003, the day
// stays and RefreshSubmit reports it.
void UIPrivacyController::YearTextOnValidate() {
  const Layout& layout = CurrentLayout();
  if (layout.yearInputField)
    if (auto year = birth_date::CorrectedYear(layout.yearInputField->text(), CurrentYear()))
      WriteBoth(&Layout::yearInputField, *year);
  RefreshSubmit();
}

void UIPrivacyController::RefreshSubmit() {
  const Layout& layout = CurrentLayout();
  const std::string day = layout.dayInputField ? layout.dayInputField->text() : std::string();
  const std::string year = layout.yearInputField ? layout.yearInputField->text() : std::string();
  const int month = MonthNumber();
  const std::string problem = birth_date::Problem(month, day, year, CurrentYear());
  for (Layout* each : {&_portrait, &_landscape})
    if (each->problemText) each->problemText->text = problem;
  // Problem treats empty fields as merely unfinished, so they are tested here as well: June 30
  // without a year shows no message but keeps submit off.
  SetSubmitInteractable(month != 0 && !day.empty() && !year.empty() && ValidDay(month, day, year) && problem.empty());
}

bool UIPrivacyController::ValidDay(int month, const std::string& tempDay, const std::string& tempYear) {
  return birth_date::ValidDay(month, tempDay, tempYear);
}

bool UIPrivacyController::ValidYear(const std::string& tempYear) { return birth_date::ValidYear(tempYear); }

void UIPrivacyController::SwitchCCPACompliance() {
  const Layout& layout = CurrentLayout();
  if (!layout.personalDataToggle) return;
  // The toggle grants use of personal data while the record stores the opt-out, hence the
  // inversion. Nothing is saved here; SubmitPrivacy saves the record.
  if (SaveGameData* record = Record()) record->CCPAComplianceEnabled = !layout.personalDataToggle->isOn();
}

void UIPrivacyController::SubmitPrivacy() {
  // A click that arrives when the gate is not the active screen is ignored, so an answer is not
  // handled again after the form has closed.
  if (!Showing()) return;
  const Layout& layout = CurrentLayout();
  const std::string day = layout.dayInputField ? layout.dayInputField->text() : std::string();
  const std::string year = layout.yearInputField ? layout.yearInputField->text() : std::string();
  const int month = MonthNumber();
  const int currentYear = CurrentYear();
  // The button is only on for a date that parses; a tap that slips past it changes nothing.
  const std::optional<int> birthYear = birth_date::ParseInteger(year);
  if (month == 0 || !birthYear || !ValidDay(month, day, year) || !birth_date::Problem(month, day, year, currentYear).empty()) {
    RefreshSubmit();
    return;
  }
  // The range is set before SetupScene, because the age markers and the marketing services act on
  // it there.
  _ageRangeType = birth_date::AgeRangeOf(*birthYear, currentYear);
  if (SaveGameController* save = SaveGameController::Instance) {
    save->SaveGameData().AgeRangeType = _ageRangeType;
    save->SaveGame();
  }
  SetupScene();
  // HidePrivacy pops the gate only while it is the active screen, so it has to come before the
  // first screen is displayed.
  HidePrivacy();
  DisplayFirstUI();
}

void UIPrivacyController::SetupScene() {
  // Only an under-age answer needs this: at scene start the markers leave their objects active for
  // any other range, including None.
  if (_ageRangeType == AgeRangeType::YoungerThanThirteen) ObjectDisabledOnUnderAge::ApplyAll();
  StartMarketingServices(_ageRangeType);
  UIController* ui = UIController::Instance;
  if (ui && ui->UIOptions()) ui->UIOptions()->UpdateGameUI();
  if (AudioController* audio = AudioController::Instance) {
    // Music begins here, after OnCreate silenced it, whether the range was just entered or already
    // known.
    audio->StopAllBackgroundMusic();
    audio->PlayBackgroundMusic(audio->FirstBackgroundMusicToPlay());
  }
}

void UIPrivacyController::HidePrivacy() {
  if (UIController::Instance && Showing()) UIController::Instance->PopUI();
  // Both containers are switched off, whichever layout the current orientation picks.
  for (Layout* layout : {&_portrait, &_landscape})
    if (layout->container) layout->container->SetActive(false);
}

void UIPrivacyController::QuorvelPrivacyPolicyURL() {
  if (!_settings.privacyPolicyURL.empty()) eng::Device::OpenURL(_settings.privacyPolicyURL);
}

void UIPrivacyController::DisplayFirstUI() {
  UIController* ui = UIController::Instance;
  if (!ui) return;
  if (ui->FirstUI() == UIController::FirstUIType::Game) ui->DisplayUIGame();
  else ui->DisplayUIMainMenu();
}

}  // namespace game
