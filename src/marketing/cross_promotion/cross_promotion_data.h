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
  std::vector<CrossPromotionGameData> CrossPromotionGameDataList;

  // The record a body describes; nothing when it is not a JSON object.
  static std::optional<CrossPromotionData> Parse(std::string_view body);
};

}  // namespace game
