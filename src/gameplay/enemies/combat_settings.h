#pragma once
// The collision groups that keep the colliders of dots, bullets, zones and circles from meeting what
// they never react to.
#include <cstdint>

namespace game::combat {

// Circles (the player and enemy bodies) keep the default group.
inline constexpr std::uint16_t kCircleCategory = 0x0001;
inline constexpr std::uint16_t kDotCategory = 0x0002;
inline constexpr std::uint16_t kZoneCategory = 0x0004;
inline constexpr std::uint16_t kBulletCategory = 0x0008;

}  // namespace game::combat
