#pragma once
// The outside addresses the screens open: the maker's pages in the two app stores, its social page
// and the feedback e-mail. All open through the platform's link handler, never a shell.
#include <string>

namespace game {

struct ScreenLinks {
  std::string androidDeveloperPageURL;
  std::string iOSDeveloperPageURL;
  std::string socialPageURL;
  std::string feedbackEmail;

  static ScreenLinks FromSceneSettings();
};

}  // namespace game
