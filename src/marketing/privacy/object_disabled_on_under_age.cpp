/*
 * Switches scene objects on or off by the player's age range or by the platform. Age markers enter
 * a shared list when created and leave it when destroyed; ApplyAll walks that list so they ask the
 * privacy gate again.
 */
#include "marketing/privacy/object_disabled_on_under_age.h"

#include <algorithm>

#include "marketing/privacy/ui_privacy_controller.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"

namespace game {

void ObjectDisabledOnUnderAge::OnCreate() { _all.push_back(this); }

void ObjectDisabledOnUnderAge::OnDestroy() { std::erase(_all, this); }

void ObjectDisabledOnUnderAge::DisabledOnUnderAge() {
  // Without a gate nobody counts as under age, so the object stays active.
  const bool underAge = UIPrivacyController::Instance &&
                        UIPrivacyController::Instance->AgeRange() == AgeRangeType::YoungerThanThirteen;
  gameObject().SetActive(!underAge);
}

void ObjectDisabledOnUnderAge::ApplyAll() {
  const auto markers = _all;  // deactivating never destroys, but stay safe against changes
  for (ObjectDisabledOnUnderAge* marker : markers) marker->DisabledOnUnderAge();
}

void ObjectDisabledNotOnIOS::Apply() {
  if (eng::Application::platform != eng::Application::Platform::IPhonePlayer) gameObject().SetActive(false);
}

}  // namespace game
