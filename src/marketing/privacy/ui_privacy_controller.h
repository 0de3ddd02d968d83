#pragma once
// The privacy gate that stands before the first screen at launch. Once the player's age range is
// known it displays the first screen (the main menu, or the HUD when the game starts straight into
// a run). The age form is not built yet: every launch goes straight on to the first screen.
#include "platform/core/component.h"
#include "marketing/age_range_type.h"

namespace game {

class UIPrivacyController : public eng::ComponentOf<UIPrivacyController> {
 public:
  static inline UIPrivacyController* Instance = nullptr;

  // The saved answer to the age form.
  AgeRangeType AgeRange() const;
  // Displays the first screen through the screen controller.
  void DisplayFirstUI();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnDestroy() override;
};

}  // namespace game
