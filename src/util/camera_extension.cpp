/*
 * Turns eight fixed viewport positions, the four corners and the four edge midpoints, into world
 * points through one shared helper that sets the depth, so the functions differ only in the
 * fractions they pass.
 */
#include "util/camera_extension.h"

#include "platform/render/camera.h"

namespace game {
namespace {
// Viewport fractions run from 0 to 1 whatever the resolution, with (0, 0) at the bottom left and
// (1, 1) at the top right. Passing the near plane distance as z puts all eight points at the same
// depth.
eng::Vector3 AtNearPlane(const eng::Camera& camera, float x, float y) {
  return camera.ViewportToWorldPoint({x, y, camera.nearClipPlane});
}
}  // namespace

// Asked of the engine on every use rather than kept, so that it can never outlive its scene.
eng::Camera* CameraExtension::main() { return eng::Camera::main(); }

eng::Vector3 CameraExtension::ViewportTopLeftToWorldPoint(const eng::Camera& c) { return AtNearPlane(c, 0, 1); }
eng::Vector3 CameraExtension::ViewportTopRightToWorldPoint(const eng::Camera& c) { return AtNearPlane(c, 1, 1); }
eng::Vector3 CameraExtension::ViewportBottomRightToWorldPoint(const eng::Camera& c) { return AtNearPlane(c, 1, 0); }
eng::Vector3 CameraExtension::ViewportBottomLeftToWorldPoint(const eng::Camera& c) { return AtNearPlane(c, 0, 0); }
eng::Vector3 CameraExtension::ViewportMiddleTopToWorldPoint(const eng::Camera& c) { return AtNearPlane(c, 0.5f, 1); }
eng::Vector3 CameraExtension::ViewportMiddleRightToWorldPoint(const eng::Camera& c) { return AtNearPlane(c, 1, 0.5f); }
eng::Vector3 CameraExtension::ViewportMiddleBottomToWorldPoint(const eng::Camera& c) { return AtNearPlane(c, 0.5f, 0); }
eng::Vector3 CameraExtension::ViewportMiddleLeftToWorldPoint(const eng::Camera& c) { return AtNearPlane(c, 0, 0.5f); }

}  // namespace game
