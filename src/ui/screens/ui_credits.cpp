/*
 * Answers the link buttons of the credits: each gives the click first, then opens its page through
 * the device, and an empty link leaves just the click.
 */
#include "ui/screens/ui_credits.h"

#include "platform/core/application.h"
#include "platform/device/device.h"
#include "ui/screen_services.h"

namespace game {

void UICredits::QuorvelGames() {
  screen_services::Click();
  const bool iOS = eng::Application::platform == eng::Application::Platform::IPhonePlayer;
  const std::string& url = iOS ? _links.iOSDeveloperPageURL : _links.androidDeveloperPageURL;
  if (!url.empty()) eng::Device::OpenURL(url);
}

void UICredits::QuorvelGamesFacebook() {
  screen_services::Click();
  if (!_links.socialPageURL.empty()) eng::Device::OpenURL(_links.socialPageURL);
}

}  // namespace game
