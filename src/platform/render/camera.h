#pragma once
// A perspective camera on its object's position, looking along +z at the play plane z = 0 (it
// stands at a negative z). The object's z rotation turns the view. Conversions:
//   screen    drawable pixels, (0, 0) bottom-left, y up; z = distance in front of the camera
//   viewport  0..1 across the view, (0, 0) bottom-left; z = distance in front of the camera
// Camera::main() is the first enabled camera on an active object tagged "MainCamera".
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Camera : public ComponentOf<Camera> {
 public:
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;  // nothing closer than this is drawn
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  static Camera* main();

  float aspect() const;  // target width / height
  int pixelWidth() const;
  int pixelHeight() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

  // Height of the view in world units at a distance in front of the camera.
  float FrustumHeightAtDistance(float distance) const;
  // Screen pixels one world unit covers at a world point's depth (world text picks its raster
  // size from it).
  float PixelsPerUnitAt(Vector3 world) const;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static std::vector<Camera*>& All();
};

}  // namespace eng
