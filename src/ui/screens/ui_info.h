#pragma once
// The message dialog with an OK button (the back action). Its kind decides the title and the text.
// The "Hacked" message of a tampered save file cannot be closed: its OK button is disabled and taps
// on the dimmed background are switched off.
#include <string>

#include "ui/ui_screen.h"

namespace eng {
class Text;
class Button;
}  // namespace eng

namespace game {

class UIInfo : public UIScreenOf<UIInfo> {
 public:
  enum class InfoType : int {
    Hacked = 0,
    FailedInternetConnection = 1,
    VersionInfo = 2,
    SentFeedback = 3,
    FailedShopItemPurchase = 4,
    FailedToLoadRewardBasedVideoAd = 5,
  };

  void SetViews(eng::Text* titleText, eng::Text* contentText, eng::Button* okButton) {
    _titleText = titleText;
    _contentText = contentText;
    _okButton = okButton;
  }

  UIType Type() const override { return UIType::Info; }
  void Display(bool displayUIBackground) override;

  void Setup(InfoType info, const std::string& titleText, const std::string& contentText);
  void Hacked();
  void FailedInternetConnection();
  void VersionInfo();
  void SentFeedback();
  void FailedShopItemPurchase();
  void FailedToLoadRewardBasedVideoAd();

  InfoType Info() const { return _info; }
  eng::Button* OkButton() const { return _okButton; }

 private:
  eng::Text* _titleText = nullptr;
  eng::Text* _contentText = nullptr;
  eng::Button* _okButton = nullptr;
  InfoType _info = InfoType::Hacked;
};

}  // namespace game
