#pragma once
// The play field's palette. The channels are exact float literals (not byte / 255): code that
// compares a picked colour with one of these must compare against these same values.
#include <array>

#include "platform/core/math.h"

namespace game {

struct ColorList {
  static constexpr eng::Color Red{0.9490197f, 0.254902f, 0.3215686f, 1.0f};
  static constexpr eng::Color Green{0.2117647f, 0.6313726f, 0.6235294f, 1.0f};
  static constexpr eng::Color Blue{0.4470589f, 0.5568628f, 0.7411765f, 1.0f};
  static constexpr eng::Color Yellow{0.8784314f, 0.8313726f, 0.1215686f, 1.0f};
  static constexpr eng::Color Purple{0.5450981f, 0.3372549f, 0.682353f, 1.0f};

  // Red, Green, Blue, Yellow, Purple at indices 0 to 4; dots take their colours from 1 to 4.
  static constexpr std::array<eng::Color, 5> ColorArray{Red, Green, Blue, Yellow, Purple};
};

}  // namespace game
