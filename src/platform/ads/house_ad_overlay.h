#pragma once
// The desktop ads service's overlays, on a canvas above every screen of the game: a 320 x 50
// banner at its position, a full-screen interstitial with a close button, and a full-screen
// rewarded card whose countdown (real time) must run out before it pays. The component registers
// itself as the current overlay while it exists.
#include <functional>

#include "platform/ads/ads_sdk.h"
#include "platform/ads/house_ad.h"
#include "platform/core/component.h"

namespace eng {
class GameObject;
class Image;
class Text;
class RectTransform;
}  // namespace eng

namespace eng::ads {

class HouseAdOverlay : public ComponentOf<HouseAdOverlay> {
 public:
  enum class FullScreenKind { Interstitial, Rewarded };
  struct FullScreenCallbacks {
    std::function<void()> clicked;   // the call to action: the ad's page opens
    std::function<void()> rewarded;  // a rewarded countdown ran out
    std::function<void()> closed;    // the close button
  };

  // The overlay in the scene, made on first use (it persists across scene loads).
  static HouseAdOverlay& Get();
  static HouseAdOverlay* Current() { return _current; }

  void ShowBanner(const HouseAd& ad, AdPosition position, std::function<void()> clicked);
  void HideBanner();
  bool bannerShown() const;

  void ShowFullScreen(const HouseAd& ad, FullScreenKind kind, FullScreenCallbacks callbacks);
  bool fullScreenShown() const;
  // The seconds a rewarded card still runs (0 once it has paid).
  float rewardSecondsLeft() const { return _secondsLeft; }

  // The full-screen close button (for a bot that taps like a player), and whether closing now
  // keeps the reward: always for an interstitial, once the countdown ran out for a video.
  GameObject* fullScreenCloseButton() const { return _close; }
  bool fullScreenFinished() const { return _kind == FullScreenKind::Interstitial || _paid; }

  // What a tap on the overlays would do, for tests and bots.
  void ClickFullScreenClose();
  void ClickFullScreenAction();
  void ClickBanner();

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void BuildBanner();
  void BuildFullScreen();
  void CloseFullScreen();
  void FitToScreen();

  static inline HouseAdOverlay* _current = nullptr;
  GameObject* _banner = nullptr;  // children of this component's object
  Image* _bannerBackground = nullptr;
  Image* _bannerIcon = nullptr;
  Text* _bannerTitle = nullptr;
  Text* _bannerBody = nullptr;
  Text* _bannerCta = nullptr;
  Image* _bannerCtaImage = nullptr;
  Image* _bannerBadge = nullptr;
  Text* _bannerBadgeText = nullptr;
  std::function<void()> _bannerClicked;

  GameObject* _fullScreen = nullptr;
  GameObject* _card = nullptr;
  GameObject* _close = nullptr;
  Image* _cardHeader = nullptr;
  Image* _cardIcon = nullptr;
  Text* _cardTitle = nullptr;
  Text* _cardBody = nullptr;
  Text* _cardCta = nullptr;
  Text* _cardStatus = nullptr;
  Image* _progressFill = nullptr;
  GameObject* _progress = nullptr;
  FullScreenKind _kind = FullScreenKind::Interstitial;
  FullScreenCallbacks _callbacks;
  float _secondsLeft = 0, _secondsTotal = 0, _clock = 0;
  bool _paid = false;
};

}  // namespace eng::ads
