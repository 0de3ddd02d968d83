/*
 * Checks a perspective camera's conversions between viewport, screen and world space, and which
 * camera counts as the main one. A fixture sets a known screen and one tagged camera, then derives
 * the visible size at its play plane by trigonometry, so expected points come from geometry and
 * not from the camera itself. Conversions are run both ways to show that they undo each other.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/window/screen.h"

namespace {

constexpr float kTol = 1e-3f;

void ExpectNear(eng::Vector3 a, eng::Vector3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen::ResetDefaults();  // 540 x 960
    auto* o = eng::GameObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetLocalPosition({3, -2, -10});
    camera = &o->AddComponent<eng::Camera>();
    camera->fieldOfView = 60;
  }
  eng::Engine engine;
  // Points into the game object made in SetUp; the fixture does not delete it.
  eng::Camera* camera = nullptr;
  // View height at the play plane: 2 * 10 * tan(30 degrees).
  const float viewHeight = 2 * 10 * std::tan(30 * eng::kDeg2Rad);
  // Relies on viewHeight being declared first, since members initialise in declaration order. With
  // the 540 x 960 screen, 11.547 high gives about 6.495 wide.
  const float viewWidth = viewHeight * 540.0f / 960.0f;
};

TEST_F(CameraTest, ViewportCornersLandOnThePlayPlane) {
  struct Case {
    eng::Vector3 viewport;
    float dx, dy;  // in half view sizes from the camera's x, y
  } cases[] = {{{0, 0, 10}, -1, -1}, {{1, 0, 10}, 1, -1}, {{1, 1, 10}, 1, 1}, {{0, 1, 10}, -1, 1}, {{0.5f, 0.5f, 10}, 0, 0}};
  // The z of 10 is distance from the camera, so from z = -10 each point lands on world z = 0.
  for (const auto& c : cases) {
    eng::Vector3 w = camera->ViewportToWorldPoint(c.viewport);
    ExpectNear(w, {3 + c.dx * viewWidth / 2, -2 + c.dy * viewHeight / 2, 0});
    ExpectNear(camera->WorldToViewportPoint(w), c.viewport);
  }
}

TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
  // The screen's bottom-left pixel corner is the view's lower-left corner; y grows upwards.
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {3 - viewWidth / 2, -2 - viewHeight / 2, 0});
  ExpectNear(camera->ScreenToWorldPoint({270, 480, 10}), {3, -2, 0});
  ExpectNear(camera->ScreenToViewportPoint({540, 960, 4}), {1, 1, 4});
  for (eng::Vector3 screen : {eng::Vector3{12, 900, 10}, eng::Vector3{500, 40, 10}, eng::Vector3{100, 100, 25}}) {
    eng::Vector3 world = camera->ScreenToWorldPoint(screen);
    // The tolerance is looser because these values are in pixels, where float rounding is larger
    // than in viewport units.
    ExpectNear(camera->WorldToScreenPoint(world), screen, 0.01f);
  }
  // Farther away, the same pixel covers more of the world.
  eng::Vector3 near = camera->ScreenToWorldPoint({540, 960, 10});
  eng::Vector3 far = camera->ScreenToWorldPoint({540, 960, 20});
  // The x offset from the camera grows from about 3.248 at depth 10 to 6.495 at depth 20.
  EXPECT_NEAR(far.x - 3, 2 * (near.x - 3), kTol);
  EXPECT_NEAR(far.z, 10, kTol);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  auto* untagged = eng::GameObject::Create("Other");
  untagged->AddComponent<eng::Camera>();
  auto* second = eng::GameObject::Create("Second");
  second->tag = "MainCamera";
  auto& secondCam = second->AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(eng::Camera::main(), &secondCam);
  // The component stays enabled here; an inactive object alone is enough to rule its camera out.
  second->SetActive(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
  camera->SetEnabled(true);
  EXPECT_EQ(eng::Camera::main(), camera);
}

}  // namespace
