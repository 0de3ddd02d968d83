/*
 * Steps a small engine holding one target and one camera, and checks how the camera trails the
 * target and changes its distance. A test moves the target, sets z or asks for a pan, runs a
 * counted number of frames and then reads the camera's position. Following works on x and y while
 * z is left to pans and resets, so the two can be checked apart. The last test needs no engine and
 * reads the setup from the shared scene settings.
 */
#include "gameplay/camera/camera_follow.h"

#include <gtest/gtest.h>

#include "gameplay/camera/camera_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "settings/scene_settings.h"

namespace game {
namespace {

// Frames are 1/50 s, one physics step each.
constexpr float kFrame = 0.02f;

class CameraFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = eng::GameObject::Create("Target");
    cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<eng::Camera>();
    follow = &AddCameraFollow(*cameraObject, CameraSetup{});
    follow->SetPlayerTransform(&target->transform());
    Run(1);
  }
  void Run(int frames) { engine.RunFrames(frames, kFrame); }
  float Z() const { return cameraObject->transform().position().z; }
  void SetZ(float z) {
    eng::Vector3 p = cameraObject->transform().position();
    p.z = z;
    cameraObject->transform().SetPosition(p);
  }

  // Being a member, the engine exists before SetUp creates the first object, and each test gets a
  // new one with its own fixture.
  eng::Engine engine;
  eng::GameObject* target = nullptr;
  eng::GameObject* cameraObject = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, EasesTowardsTheCircleInXAndYOnly) {
  EXPECT_FLOAT_EQ(Z(), -10);
  target->transform().SetPosition({10, -5, 0});
  Run(1);
  // One step of 0.02 s at rate 4 covers 8% of the way.
  EXPECT_NEAR(cameraObject->transform().position().x, 0.8f, 1e-4f);
  EXPECT_NEAR(cameraObject->transform().position().y, -0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(Z(), -10);
  // Each step leaves 92% of the gap, so after 200 more the remaining 9.2 in x has shrunk to less
  // than a millionth.
  Run(200);
  EXPECT_NEAR(cameraObject->transform().position().x, 10, 1e-3f);
  EXPECT_NEAR(cameraObject->transform().position().y, -5, 1e-3f);
  EXPECT_FLOAT_EQ(Z(), -10);
}

TEST_F(CameraFollowTest, ZoomDistanceFollowsTheSizeWithinItsLimits) {
  // Sizes 0 and 1 share the base distance and each size above 1 adds 0.25: size 10 gives -10 - 9 *
  // 0.25 = -12.25. Growth stops counting at 50, at -10 - 49 * 0.25 = -22.25.
  struct Row { int size; float z; };
  for (Row r : {Row{0, -10}, Row{1, -10}, Row{2, -10.25f}, Row{4, -10.75f}, Row{10, -12.25f}, Row{50, -22.25f},
                Row{80, -22.25f}})
    EXPECT_FLOAT_EQ(follow->ZoomDistance(r.size), r.z) << "size " << r.size;
}

TEST_F(CameraFollowTest, PanWaitsThenGlidesToTheSizesDistance) {
  SetZ(-12);  // where size 9 stands
  follow->PanCamera(10, true);
  Run(7);  // 0.14 s: still pausing
  EXPECT_FLOAT_EQ(Z(), -12);
  Run(3);
  EXPECT_LT(Z(), -12) << "gliding after 0.15 s";
  EXPECT_GT(Z(), -12.25f);
  Run(26);  // 0.72 s in all
  EXPECT_FLOAT_EQ(Z(), -12.25f);
}

TEST_F(CameraFollowTest, PanTargetsForHitsDeathAndLargeSizes) {
  struct Row {
    float startZ;
    int size;
    bool panOut;
    float endZ;
  };
  const Row rows[] = {
      {-12.25f, 4, false, -10.75f},   // hit from 10 to 4
      {-22.25f, 55, false, -22.25f},  // hit from 60 to 55: no move at all
      {-14, 0, false, -10},           // death
      {-10, 1, false, -10},
      {-22, 60, true, -22.25f},       // growth beyond 50 stops at the farthest distance
      {-40, 20, true, -40},           // placed far back: requests are ignored
      {-45, 1, false, -45},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "from " << r.startZ << " size " << r.size << " out " << r.panOut);
    SetZ(r.startZ);
    follow->PanCamera(r.size, r.panOut);
    // All rows share one camera, so these 0.8 s must outlast the pause and the glide, or a pan
    // would run on into the next row.
    Run(40);
    EXPECT_FLOAT_EQ(Z(), r.endZ);
  }
}

TEST_F(CameraFollowTest, ANewPanReplacesTheRunningOneFromWhereItLeftTheCamera) {
  follow->PanCamera(2, true);
  Run(5);  // 0.1 s: the first is still pausing
  follow->PanCamera(10, true);
  Run(10);  // 0.2 s after the second request
  EXPECT_LT(Z(), -10);
  Run(30);
  EXPECT_FLOAT_EQ(Z(), -12.25f) << "the first pan (to -10.25) did not come back";
}

TEST_F(CameraFollowTest, ResetZKeepsXYAndLetsARunningPanGoOn) {
  target->transform().SetPosition({3, 4, 0});
  // 100 steps leave 3 * 0.92^100, about 0.0007, of the way in x, just inside the 0.001 allowed
  // below; a shorter run would fail.
  Run(100);
  SetZ(-18);
  follow->PanCamera(2, false);
  follow->ResetZPosition();
  EXPECT_FLOAT_EQ(Z(), -10);
  EXPECT_NEAR(cameraObject->transform().position().x, 3, 1e-3f);
  // The reset moved z at once but did not cancel the pan, which still ends at the distance of size
  // 2.
  Run(40);
  EXPECT_FLOAT_EQ(Z(), -10.25f);
}

TEST(CameraSetupTest, ReadsTheSettingsAndRejectsACameraBehindThePlane) {
  // One bad value does not spoil the others: 6 and 50 are taken, while the positive baseZ and the
  // text for panDelay give way to -10 and 0.15.
  SceneSettings::Set("camera", {{"lerpSpeed", 6}, {"baseZ", 3}, {"fieldOfView", 50}, {"panDelay", "soon"}});
  CameraSetup s = CameraSetup::FromSceneSettings();
  EXPECT_FLOAT_EQ(s.follow.lerpSpeed, 6);
  EXPECT_FLOAT_EQ(s.follow.baseZ, -10);
  EXPECT_FLOAT_EQ(s.follow.panDelay, 0.15f);
  EXPECT_FLOAT_EQ(s.fieldOfView, 50);
  // The settings are static and outlive this test, so the entry is emptied for whichever test
  // reads it next.
  SceneSettings::Set("camera", nlohmann::json::object());
}

}  // namespace
}  // namespace game
