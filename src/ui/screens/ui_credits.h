#pragma once
// The credits screen: who made the game, with the links to the maker's pages.
#include "ui/screens/screen_links.h"
#include "ui/ui_screen.h"

namespace game {

class UICredits : public UIScreenOf<UICredits> {
 public:
  UICredits() = default;
  explicit UICredits(ScreenLinks links) : _links(std::move(links)) {}

  UIType Type() const override { return UIType::Credits; }

  // The maker's page in the platform's app store (the Android store on desktops).
  void QuorvelGames();
  // The maker's page on the social network.
  void QuorvelGamesFacebook();
  // The version message is the info dialog's; the button calls it directly.
  void VersionInfo() {}

 private:
  ScreenLinks _links;
};

}  // namespace game
