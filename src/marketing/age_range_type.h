#pragma once
// The player's answer to the age gate; stored in the save record as its integer.

namespace game {

enum class AgeRangeType : int {
  None = 0,
  YoungerThanThirteen = 1,
  ThirteenToSeventeen = 2,
  EighteenAndOlder = 3,
};

}  // namespace game
