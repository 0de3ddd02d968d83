/*
 * These tests build real UI and camera objects inside a fresh engine and compare the helpers'
 * results with values worked out by hand. Each test keeps an eng::Engine alive while it creates
 * objects, calls the static helpers, and reads the transform, anchors or world points back.
 * Results that pass through rotation or projection are compared within a tolerance, and values
 * that are set directly are compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "util/camera_extension.h"
#include "util/rect_transform_extension.h"

namespace {

using game::RectTransformExtension;

// The object moves by the pivot change times its size, turned by its rotation. From a central
// pivot to (0, 0) on a 100 x 50 rectangle that is (-50, -25), and turned by 90 degrees it becomes
// (25, -50).
TEST(RectTransformExtension, SetPivotKeepsTheRectangleInPlace) {
  struct Case {
    float rotation;
    eng::Vector2 expectedShift;
  } cases[] = {{0, {-50, -25}}, {90, {25, -50}}};
  for (auto& c : cases) {
    eng::Engine engine;
    auto& rect = eng::CreateUIObject("Rect", nullptr);
    rect.SetSizeDelta({100, 50});
    rect.transform().SetLocalEulerAngles({0, 0, c.rotation});
    // Taken after size and rotation are set, so the difference below comes from SetPivot alone.
    const eng::Vector3 before = rect.transform().localPosition();
    RectTransformExtension::SetPivot(rect, {0, 0});
    const eng::Vector3 shift = rect.transform().localPosition() - before;
    EXPECT_NEAR(shift.x, c.expectedShift.x, 1e-3) << c.rotation;
    EXPECT_NEAR(shift.y, c.expectedShift.y, 1e-3) << c.rotation;
    EXPECT_EQ(rect.pivot(), (eng::Vector2{0, 0}));
  }
}

TEST(RectTransformExtension, AnchorPresets) {
  eng::Engine engine;
  auto& rect = eng::CreateUIObject("Rect", nullptr);
  struct Case {
    void (*preset)(eng::RectTransform&);
    eng::Vector2 min, max;
  } cases[] = {
      {RectTransformExtension::SetTopLeftAnchor, {0, 1}, {0, 1}},
      {RectTransformExtension::SetTopStretchAnchor, {0, 1}, {1, 1}},
      {RectTransformExtension::SetMiddleCenterAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {RectTransformExtension::SetMiddleStretchAnchor, {0, 0.5f}, {1, 0.5f}},
      {RectTransformExtension::SetBottomRightAnchor, {1, 0}, {1, 0}},
      {RectTransformExtension::SetStretchCenterAnchor, {0.5f, 0}, {0.5f, 1}},
      {RectTransformExtension::SetStretchStretchAnchor, {0, 0}, {1, 1}},
  };
  // One rectangle goes through every preset, so a preset must write both anchors or it would keep
  // a value from the case before it.
  for (auto& c : cases) {
    c.preset(rect);
    EXPECT_EQ(rect.anchorMin(), c.min);
    EXPECT_EQ(rect.anchorMax(), c.max);
  }
}

TEST(CameraExtension, CornersLieOnTheNearPlaneAroundTheCameraAxis) {
  eng::Engine engine;
  auto* object = eng::GameObject::Create("Main Camera");
  // The tag goes on before main() is asked for the camera, which is expected to find this object.
  object->tag = "MainCamera";
  object->transform().SetLocalPosition({2, 3, -10});
  auto& camera = object->AddComponent<eng::Camera>();
  EXPECT_EQ(game::CameraExtension::main(), &camera);
  auto tl = game::CameraExtension::ViewportTopLeftToWorldPoint(camera);
  auto br = game::CameraExtension::ViewportBottomRightToWorldPoint(camera);
  auto mid = game::CameraExtension::ViewportMiddleTopToWorldPoint(camera);
  // The camera is not rotated and looks along +z, so the near plane lies at its own z plus
  // nearClipPlane.
  EXPECT_NEAR(tl.z, -10 + camera.nearClipPlane, 1e-4);
  // Opposite corners average to the camera's x and y, which holds whatever the aspect ratio or
  // field of view.
  EXPECT_NEAR((tl.x + br.x) / 2, 2, 1e-4);
  EXPECT_NEAR((tl.y + br.y) / 2, 3, 1e-4);
  EXPECT_LT(tl.x, br.x);
  EXPECT_GT(tl.y, br.y);
  EXPECT_NEAR(mid.x, 2, 1e-4);
  EXPECT_NEAR(mid.y, tl.y, 1e-4);
}

}  // namespace
