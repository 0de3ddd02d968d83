/*
 * Builds the coloured phrases and the currency word that dialogs put into their sentences. Colours
 * and name are read from the game controller on each call, with white and "Coin" standing in when
 * there is none.
 */
#include "ui/screens/dialog_texts.h"

#include "services/game/game_controller.h"
#include "util/color_extension.h"
#include <cctype>

namespace game::dialog_texts {

std::string Highlight(const std::string& phrase, const std::string& colorHex) {
  return "<#" + colorHex + ">" + phrase + "</color>";
}

std::string WarningColor() {
  return ColorExtension::ColorToHex(GameController::Instance ? GameController::Instance->WarningColor() : eng::Color::White());
}

std::string RewardColor() {
  return ColorExtension::ColorToHex(GameController::Instance ? GameController::Instance->RewardColor() : eng::Color::White());
}

std::string CurrencyColor() {
  return ColorExtension::ColorToHex(GameController::Instance ? GameController::Instance->CurrencyColor() : eng::Color::White());
}

std::string CurrencyWord() {
  std::string name = GameController::Instance ? GameController::Instance->CurrencyName() : std::string("Coin");
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The plural is a plain "s": "Coin" becomes "coins".
  return name + "s";
}

}  // namespace game::dialog_texts
