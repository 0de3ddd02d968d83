/*
 * Shows one-button messages to the player. Each kind goes through Setup, which stores the kind and
 * fills the texts, and then Show, which has the screen controller open the dialog. Display looks
 * at the stored kind, so Setup must come first.
 */
#include "ui/screens/ui_info.h"

#include "platform/core/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/screens/dialog_texts.h"

namespace game {

// The kind is stored even when a text view is missing, as Display depends on it.
void UIInfo::Setup(InfoType info, const std::string& titleText, const std::string& contentText) {
  _info = info;
  if (_titleText) _titleText->text = titleText;
  if (_contentText) _contentText->text = contentText;
}

void UIInfo::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  if (_info != InfoType::Hacked) return;
  // Nothing closes the tampered-save message.
  if (_okButton) _okButton->SetInteractable(false);
  if (UIController::Instance) UIController::Instance->RemoveUIBackgroundButtonListeners();
}

namespace {
// Goes through the controller rather than calling Display directly; without a controller the
// message is set up but not opened.
void Show() {
  if (UIController::Instance) UIController::Instance->DisplayUIInfo();
}
}  // namespace

void UIInfo::Hacked() {
  Setup(InfoType::Hacked, "Hacked", "Change save file back to original data!");
  Show();
}

void UIInfo::FailedInternetConnection() {
  Setup(InfoType::FailedInternetConnection, "Internet Failed", "Not connected to the internet!");
  Show();
}

void UIInfo::VersionInfo() {
  // A version of 1.2 reads as "v1.2".
  Setup(InfoType::VersionInfo, "Version", "v" + eng::Application::version);
  Show();
}

void UIInfo::SentFeedback() {
  Setup(InfoType::SentFeedback, "Feedback", "Successfully sent. Thank you for the feedback!");
  Show();
}

void UIInfo::FailedShopItemPurchase() {
  Setup(InfoType::FailedShopItemPurchase, "Purchase",
        "Purchase failed, not enough " + dialog_texts::Highlight(dialog_texts::CurrencyWord(), dialog_texts::CurrencyColor()) +
            ".");
  Show();
}

void UIInfo::FailedToLoadRewardBasedVideoAd() {
  Setup(InfoType::FailedToLoadRewardBasedVideoAd, "Video Ad", "Sorry, no video ads available. Please try again later!");
  Show();
}

}  // namespace game
