/*
 * Supplies compile-time direction constants and small helpers that build a changed vector from a
 * copy, leaving the caller's own untouched. Nothing here holds state, so calls can be nested in
 * any order.
 */
#pragma once
// Direction constants and component-replacing copies of the engine's vectors.
#include "platform/core/math.h"

namespace game {

struct Vector2Extension {
  static constexpr eng::Vector2 down{0, -1};
  static constexpr eng::Vector2 left{-1, 0};
  static constexpr eng::Vector2 one{1, 1};
  static constexpr eng::Vector2 right{1, 0};
  static constexpr eng::Vector2 up{0, 1};
  static constexpr eng::Vector2 zero{0, 0};
  // The middle of a range that runs from 0 to 1 on both axes.
  static constexpr eng::Vector2 half{0.5f, 0.5f};

  // z becomes 0, so a trip through ToVector2 and back loses the original depth.
  static constexpr eng::Vector3 ToVector3(eng::Vector2 v) { return {v.x, v.y, 0}; }
  static constexpr eng::Vector2 NewX(eng::Vector2 v, float x) { return {x, v.y}; }
  static constexpr eng::Vector2 NewY(eng::Vector2 v, float y) { return {v.x, y}; }
};

struct Vector3Extension {
  // Forward is +z, and back its opposite.
  static constexpr eng::Vector3 back{0, 0, -1};
  static constexpr eng::Vector3 down{0, -1, 0};
  static constexpr eng::Vector3 forward{0, 0, 1};
  static constexpr eng::Vector3 left{-1, 0, 0};
  static constexpr eng::Vector3 one{1, 1, 1};
  static constexpr eng::Vector3 right{1, 0, 0};
  static constexpr eng::Vector3 up{0, 1, 0};
  static constexpr eng::Vector3 zero{0, 0, 0};

  static constexpr eng::Vector2 ToVector2(eng::Vector3 v) { return {v.x, v.y}; }
  static constexpr eng::Vector3 NewX(eng::Vector3 v, float x) { return {x, v.y, v.z}; }
  static constexpr eng::Vector3 NewY(eng::Vector3 v, float y) { return {v.x, y, v.z}; }
  static constexpr eng::Vector3 NewZ(eng::Vector3 v, float z) { return {v.x, v.y, z}; }
  static constexpr eng::Vector3 NewXY(eng::Vector3 v, float x, float y) { return {x, y, v.z}; }
  // The components named are replaced and the rest kept: {1, 2, 3} with x 7 and z 9 gives {7, 2,
  // 9}.
  static constexpr eng::Vector3 NewXZ(eng::Vector3 v, float x, float z) { return {x, v.y, z}; }
  static constexpr eng::Vector3 NewYZ(eng::Vector3 v, float y, float z) { return {v.x, y, z}; }
};

}  // namespace game
