#pragma once
// World points of a camera's view corners and edge midpoints, at the near clip plane.
#include "platform/core/math.h"

namespace eng {
class Camera;
}

namespace game {

struct CameraExtension {
  // The scene's main camera.
  static eng::Camera* main();

  static eng::Vector3 ViewportTopLeftToWorldPoint(const eng::Camera& camera);
  static eng::Vector3 ViewportTopRightToWorldPoint(const eng::Camera& camera);
  static eng::Vector3 ViewportBottomRightToWorldPoint(const eng::Camera& camera);
  static eng::Vector3 ViewportBottomLeftToWorldPoint(const eng::Camera& camera);
  static eng::Vector3 ViewportMiddleTopToWorldPoint(const eng::Camera& camera);
  static eng::Vector3 ViewportMiddleRightToWorldPoint(const eng::Camera& camera);
  static eng::Vector3 ViewportMiddleBottomToWorldPoint(const eng::Camera& camera);
  static eng::Vector3 ViewportMiddleLeftToWorldPoint(const eng::Camera& camera);
};

}  // namespace game
