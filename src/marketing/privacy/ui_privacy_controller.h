#pragma once
// The privacy gate that stands before the first screen at launch. On the first launch it asks the
// player's date of birth and whether personal data may be used; from the birth year it stores an
// age range in the save record, starts the services the age range allows (ads, the custom banner,
// install attribution) and puts the saved options into effect. Later launches go straight through
// it to the first screen (the main menu, or the HUD when the game starts straight into a run).
//
// The form has a portrait and a landscape layout; the one of the screen controller's orientation
// is in use. The day and year fields are corrected in place when their edit ends (a day past the
// month's end becomes its last day, a year is kept between 1900 and this year); while a field
// still holds something that is not a date, a line under the fields says what is wrong and the
// submit button stays off.
#include <string>

#include "marketing/age_range_type.h"
#include "platform/core/component.h"

namespace eng {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Text;
class Toggle;
}  // namespace eng

namespace game {

class UIPrivacyController : public eng::ComponentOf<UIPrivacyController> {
 public:
  using AgeRangeType = game::AgeRangeType;
  enum class MonthType : int {
    January = 1, February, March, April, May, June, July, August, September, October, November, December
  };

  // One layout of the gate: what the scene builds for portrait and for landscape.
  struct Layout {
    eng::GameObject* container = nullptr;
    eng::Text* productNameText = nullptr;
    eng::Text* monthText = nullptr;  // the dropdown's caption, "Month" until a month is picked
    eng::Dropdown* monthDropdown = nullptr;
    eng::InputField* dayInputField = nullptr;
    eng::InputField* yearInputField = nullptr;
    eng::Toggle* personalDataToggle = nullptr;
    eng::Button* submitButton = nullptr;
    eng::Text* problemText = nullptr;  // the line under the fields
  };

  struct Settings {
    // Debug and QA builds answer the gate with this age range instead of the saved one; switched
    // off, they ask like a published build.
    bool debugAgeRangeEnabled = true;
    AgeRangeType debugAgeRangeType = AgeRangeType::EighteenAndOlder;
    std::string privacyPolicyURL;
    static Settings FromSceneSettings();
  };

  static inline UIPrivacyController* Instance = nullptr;
  static constexpr const char* kMonthCaption = "Month";
  static constexpr const char* kMonthChosenColor = "1F2428";

  UIPrivacyController() = default;
  UIPrivacyController(Settings settings, Layout portrait, Layout landscape)
      : _settings(std::move(settings)), _portrait(portrait), _landscape(landscape) {}

  // The age range in force for this launch.
  AgeRangeType AgeRange() const { return _ageRangeType; }
  AgeRangeType DebugAgeRangeType() const { return _settings.debugAgeRangeType; }
  void SetDebugAgeRangeType(AgeRangeType type) { _settings.debugAgeRangeType = type; }

  // Shows the gate when the age range is not known, otherwise starts the game.
  void DisplayPrivacy();
  // Prepares the empty form.
  void SetupPrivacy();
  // The fields' handlers: corrections, then the submit rule.
  void MonthTextOnValidate();
  void DayTextOnValidate();
  void YearTextOnValidate();
  // The submit rule and the problem line, without correcting (while a field is being typed in).
  void RefreshSubmit();
  static bool ValidDay(int month, const std::string& tempDay, const std::string& tempYear);
  static bool ValidYear(const std::string& tempYear);
  void SwitchCCPACompliance();
  void SubmitPrivacy();
  // Starts the services the age range allows and puts the saved options into effect.
  void SetupScene();
  void HidePrivacy();
  void QuorvelPrivacyPolicyURL();

  // Displays the first screen through the screen controller.
  void DisplayFirstUI();
  // The layout of the current orientation.
  const Layout& CurrentLayout() const;
  bool Showing() const;

  // This year on the local clock; tests set a clock of their own.
  static int (*CurrentYear)();
  static int LocalYear();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnDestroy() override;

 private:
  void WireLayout(Layout& layout);
  int MonthNumber() const;  // 1..12, or 0 while the caption still reads "Month"
  void WriteBoth(eng::InputField* Layout::*field, int value);
  void SetSubmitInteractable(bool interactable);

  Settings _settings;
  Layout _portrait;
  Layout _landscape;
  AgeRangeType _ageRangeType = AgeRangeType::None;
};

}  // namespace game
