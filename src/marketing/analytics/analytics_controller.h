#pragma once
// The one way into the analytics service: every named event passes through CustomEvent, which
// drops it for children under 13 and for players who opted out of the use of personal data.
#include <memory>
#include <string>

#include "marketing/marketing_settings.h"
#include "platform/analytics/analytics_service.h"
#include "platform/core/component.h"

namespace game {

class AnalyticsController : public eng::ComponentOf<AnalyticsController> {
 public:
  static inline AnalyticsController* Instance = nullptr;

  AnalyticsController() = default;
  explicit AnalyticsController(MarketingSettings settings) : _settings(std::move(settings)) {}
  AnalyticsController(const AnalyticsController& other) : ComponentOf<AnalyticsController>(other), _settings(other._settings) {}

  void CustomEvent(const std::string& eventName);
  eng::analytics::AnalyticsService* Service() const { return _service.get(); }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  MarketingSettings _settings;
  std::unique_ptr<eng::analytics::AnalyticsService> _service;
};

// The install-attribution settings and the hook the privacy gate calls for players of 13 and up.
class AttributionController : public eng::ComponentOf<AttributionController> {
 public:
  static inline AttributionController* Instance = nullptr;

  AttributionController() = default;
  explicit AttributionController(const MarketingSettings& settings)
      : _attributionEnabled(settings.attributionEnabled), _appGUID(settings.appGUID) {}

  // The attribution service reads its settings from here; the call itself starts nothing.
  void Setup() { _setupCalled = true; }
  bool AttributionEnabled() const { return _attributionEnabled; }
  const std::string& AppGUID() const { return _appGUID; }
  bool SetupCalled() const { return _setupCalled; }

  void OnCreate() override;
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }

 private:
  bool _attributionEnabled = true;
  std::string _appGUID;
  bool _setupCalled = false;
};

}  // namespace game
