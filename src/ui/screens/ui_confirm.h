#pragma once
// The yes/no dialog that carries every question the game puts to the player. Its kind decides the
// title, the text and what Yes does; each kind has a set-up that fills the texts and asks the
// screen controller to open the dialog over the active screen (when that screen allows it). The
// No button is the back action, which closes the dialog.
#include <string>

#include "platform/core/math.h"
#include "ui/ui_screen.h"

namespace eng {
class Image;
class Text;
}

namespace game {

class UIConfirm : public UIScreenOf<UIConfirm> {
 public:
  enum class ConfirmType : int {
    QuitApplication = 0,
    ResetGame = 1,
    RewardBasedVideoAdCurrency = 2,
    RewardBasedVideoAdsTemporarilyDisabled = 3,
    MissionComplete = 4,
  };

  void SetViews(eng::Text* titleText, eng::Text* contentText) {
    _titleText = titleText;
    _contentText = contentText;
  }
  // The Yes button's body takes the destructive colour for the questions that end or erase
  // something (exit, reset), the usual one for the others.
  void SetYesLook(eng::Image* yesBody, eng::Color usual, eng::Color destructive) {
    _yesBody = yesBody;
    _yesUsual = usual;
    _yesDestructive = destructive;
  }

  UIType Type() const override { return UIType::Confirm; }

  void Setup(ConfirmType confirm, const std::string& titleText, const std::string& contentText);
  void QuitApplication();
  void ResetGame();
  void RewardBasedVideoAdCurrency();
  void RewardBasedVideoAdsTemporarilyDisabled();
  void MissionComplete();
  // The Yes button.
  void Yes();

  ConfirmType Confirm() const { return _confirm; }
  const std::string& TitleText() const;
  const std::string& ContentText() const;

 private:
  eng::Text* _titleText = nullptr;
  eng::Text* _contentText = nullptr;
  eng::Image* _yesBody = nullptr;
  eng::Color _yesUsual, _yesDestructive;
  ConfirmType _confirm = ConfirmType::QuitApplication;
};

}  // namespace game
