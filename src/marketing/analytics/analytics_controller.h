#pragma once
// Interface used by the world controller; the analytics service is built in
// analytics_controller.cpp. The body below is a stand-in until then.
#include <string>

#include "platform/core/component.h"

namespace game {

class AnalyticsController : public eng::ComponentOf<AnalyticsController> {
 public:
  static inline AnalyticsController* Instance = nullptr;

  void CustomEvent(const std::string& /*eventName*/) {}

  void OnCreate() override { eng::ClaimInstance(Instance, this); }
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }
};

}  // namespace game
