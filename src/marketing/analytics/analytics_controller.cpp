/*
 * Owns the Matomo client from creation to destruction, lets a named event through only after the
 * age and opt-out checks, and drives the client each frame. Only the object that wins the claim on
 * Instance builds a client; a duplicate keeps a null service, so its events and frames do nothing.
 * The attribution object just claims its own Instance and persists across scenes.
 */
#include "marketing/analytics/analytics_controller.h"

#include "marketing/privacy/privacy_answers.h"
#include "platform/analytics/matomo_client.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/net/http_system.h"

namespace game {

void AnalyticsController::OnCreate() {
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  eng::analytics::MatomoConfig config;
  config.trackerURL = _settings.analyticsURL;
  config.siteId = _settings.analyticsSiteId;
  config.category = eng::Application::productName.empty() ? "Game" : eng::Application::productName;
  config.dataDir = eng::Application::persistentDataPath;
  config.caFile = _settings.caFile;
  config.timeoutSeconds = _settings.requestTimeoutSeconds;
  _service = std::make_unique<eng::analytics::MatomoClient>(eng::Http(), std::move(config));
}

void AnalyticsController::OnDestroy() {
  // A duplicate has nothing to free and must leave the winner's Instance in place.
  if (Instance != this) return;
  _service.reset();
  eng::ReleaseInstance(Instance, this);
}

void AnalyticsController::CustomEvent(const std::string& eventName) {
  if (CurrentAgeRange() == AgeRangeType::YoungerThanThirteen || PersonalDataOptedOut()) return;
  if (_service) _service->CustomEvent(eventName);
}

void AnalyticsController::OnFrame() {
  if (_service) _service->Update();
}

void AttributionController::OnCreate() {
  if (eng::ClaimInstance(Instance, this)) eng::GameObject::DontDestroyOnLoad(&gameObject());
}

}  // namespace game
