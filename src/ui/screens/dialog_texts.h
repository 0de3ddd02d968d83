#pragma once
// The highlighted phrases of the dialogs: rich-text colour tags with the game controller's reward,
// warning and currency colours, and the currency word ("coins").
#include <string>

namespace game::dialog_texts {

std::string Highlight(const std::string& phrase, const std::string& colorHex);
std::string WarningColor();
std::string RewardColor();
std::string CurrencyColor();
std::string CurrencyWord();

}  // namespace game::dialog_texts
