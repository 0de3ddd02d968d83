/*
 * Converts points between world, viewport and screen, and keeps the list from which the main
 * camera is chosen. The world conversions go through the viewport: a view height is worked out
 * from the depth, and its width follows from the aspect. Cameras enter the shared list in OnCreate
 * and leave it in OnDestroy, so a disabled camera stays listed and is passed over at lookup.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/window/screen.h"

namespace eng {
namespace {
Vector2 Rotate(Vector2 v, float degrees) {
  float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

std::vector<Camera*>& Camera::All() {
  static std::vector<Camera*> cameras;
  return cameras;
}

void Camera::OnCreate() { All().push_back(this); }
void Camera::OnDestroy() { std::erase(All(), this); }

Camera* Camera::main() {
  for (Camera* c : All())
    if (c->isActiveAndEnabled() && c->gameObject().tag == "MainCamera") return c;
  return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1)); }

float Camera::FrustumHeightAtDistance(float distance) const {
  // At 60 degrees and distance 10 this gives 2 * 10 * tan(30), about 11.55 units; a negative
  // distance gives a negative height.
  return 2.0f * distance * std::tan(0.5f * fieldOfView * kDeg2Rad);
}

float Camera::PixelsPerUnitAt(Vector3 world) const {
  float h = FrustumHeightAtDistance(world.z - transform().position().z);
  // Points level with the camera or behind it yield 0 instead of a huge or negative scale.
  return h > 1e-6f ? static_cast<float>(pixelHeight()) / h : 0.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  Vector3 c = t.position();
  // Turning the offset by the opposite angle undoes the camera's own rotation.
  Vector2 rel = Rotate({world.x - c.x, world.y - c.y}, -t.rotationZ());
  float depth = world.z - c.z;
  float h = FrustumHeightAtDistance(depth);
  // At the camera's own depth the view has no height to divide by, so the centre is returned.
  if (std::fabs(h) < 1e-12f) return {0.5f, 0.5f, depth};
  float w = h * aspect();
  return {0.5f + rel.x / w, 0.5f + rel.y / h, depth};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Transform& t = transform();
  Vector3 c = t.position();
  float h = FrustumHeightAtDistance(v.z);
  float w = h * aspect();
  Vector2 rel = Rotate({(v.x - 0.5f) * w, (v.y - 0.5f) * h}, t.rotationZ());
  return {c.x + rel.x, c.y + rel.y, c.z + v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  return {s.x / static_cast<float>(std::max(pixelWidth(), 1)), s.y / static_cast<float>(std::max(pixelHeight(), 1)), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace eng
