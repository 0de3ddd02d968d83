#pragma once
// Markers that hide scene content by the player's age range or platform.
//
// ObjectDisabledOnUnderAge: its object is active exactly when the age range is not under
// thirteen; it applies this at scene start and when the gate's answer comes in (ApplyAll).
// ObjectDisabledNotOnIOS: its object exists only on iOS; anywhere else it deactivates itself when
// it is created and whenever it is enabled again.
#include <vector>

#include "platform/core/component.h"

namespace game {

class ObjectDisabledOnUnderAge : public eng::ComponentOf<ObjectDisabledOnUnderAge> {
 public:
  void DisabledOnUnderAge();
  // Every marker in the scene applies its rule.
  static void ApplyAll();

  void OnCreate() override;
  void OnSceneStart() override { DisabledOnUnderAge(); }
  void OnDestroy() override;

 private:
  // The markers register themselves while they exist, so the gate can reach inactive ones too.
  static inline std::vector<ObjectDisabledOnUnderAge*> _all;
};

class ObjectDisabledNotOnIOS : public eng::ComponentOf<ObjectDisabledNotOnIOS> {
 public:
  void OnCreate() override { Apply(); }
  void OnEnable() override { Apply(); }

 private:
  void Apply();
};

}  // namespace game
