#pragma once
// Reading the authored values of dots, bullets, labels and enemies, and the collision groups that
// keep their colliders from meeting what they never react to.
#include <cstdint>
#include <string_view>

#include "platform/core/math.h"

namespace game::combat {

// Circles (the player and enemy bodies) keep the default group.
inline constexpr std::uint16_t kCircleCategory = 0x0001;
inline constexpr std::uint16_t kDotCategory = 0x0002;
inline constexpr std::uint16_t kZoneCategory = 0x0004;
inline constexpr std::uint16_t kBulletCategory = 0x0008;

// A "#RRGGBB[AA]" member of a settings section; the fallback when it is missing or not a colour.
eng::Color SettingsColor(std::string_view section, const char* key, eng::Color fallback);

}  // namespace game::combat
