/*
 * Creates the objects that carry the marketing services and hands each service the same settings.
 * The ad controller's object is assembled while inactive and switched on last, once its canvas,
 * banner and web view are connected.
 */
#include "marketing/marketing_setup.h"

#include "marketing/ads/ad_controller.h"
#include "marketing/analytics/analytics_controller.h"
#include "marketing/cross_promotion/cross_promotion_setup.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/webview/web_view.h"

namespace game {

AdController& BuildAdController(const MarketingSettings& settings) {
  auto* object = eng::GameObject::Create("Ad Controller");
  object->SetActive(false);  // created once its scene content is in place
  auto* canvasObject = eng::GameObject::Create("Advertisement Canvas", object);
  canvasObject->AddComponent<eng::RectTransform>();
  auto& canvas = canvasObject->AddComponent<eng::Canvas>();
  canvas.sortingOrder = 900;  // over the screens, under the full-screen ads
  auto& scaler = canvasObject->AddComponent<eng::CanvasScaler>();
  auto& banner = eng::CreateUIObject("Custom Banner Advertisement", canvasObject);
  banner.SetSizeDelta({320, 50});
  banner.SetAnchoredPosition({0, 0});
  auto& webView = object->AddComponent<eng::WebView>();
  auto& ads = object->AddComponent<AdController>(settings);
  // Has to precede SetActive(true), so that the controller finds its scaler, banner and web view
  // when it is created.
  ads.SetSceneObjects(&scaler, &banner.gameObject(), &webView);
  object->SetActive(true);
  return ads;
}

void BuildMarketingServices(const MarketingSettings& settings) {
  // Built before the cross-promotion service, which takes the id for its list request from
  // AdController::Instance and falls back to the settings when there is none.
  BuildAdController(settings);
  auto* analytics = eng::GameObject::Create("Analytics");
  analytics->AddComponent<AnalyticsController>(settings);
  analytics->AddComponent<AttributionController>(settings);
  BuildCrossPromotion(settings);
}

}  // namespace game
