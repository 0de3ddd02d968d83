#pragma once
// The ad platform's list of games to promote, as the JSON answer carries it:
//   {"CrossPromotionGameDataList": [{"Pid": 101, "ImageURL": "...", "RedirectURL": "..."}, ...]}
// Members are matched by exact name; missing or mistyped members keep their defaults.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CrossPromotionGameData {
  int Pid = 0;
  std::string ImageURL;
  std::string RedirectURL;
};

struct CrossPromotionData {
  // The maker's catalogue is a few dozen games; a list longer than this is not a real answer.
  static constexpr std::size_t kMaxGames = 1000;

  std::vector<CrossPromotionGameData> CrossPromotionGameDataList;

  // The record a body describes; nothing when it is not a JSON object or lists more than kMaxGames.
  static std::optional<CrossPromotionData> Parse(std::string_view body);
};

}  // namespace game
