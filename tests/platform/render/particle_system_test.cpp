/*
 * Steps a particle system through fixed 0.05 s frames and checks how many particles exist, how old
 * they are and where they sit. Each test builds its systems through one helper with a short
 * lifetime and a steady rate, changes settings before running frames, then compares counts with
 * rate times time or distance. Playback control, parent and child systems, and time scaling are
 * covered the same way.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  eng::ParticleSystem& Make(eng::GameObject* parent = nullptr) {
    auto* o = eng::GameObject::Create("Trail", parent);
    auto& ps = o->AddComponent<eng::ParticleSystem>();
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 20;
    return ps;
  }
  // The time scale is static and outlives the fixture, so a test that sets it to 0 would freeze
  // the next one without this reset.
  void TearDown() override { eng::Time::timeScale = 1; }
  eng::Engine engine;
  static constexpr float kFrame = 0.05f;
};

TEST_F(ParticleTest, EmitsOverTimeAndParticlesDieAtTheirLifetime) {
  auto& ps = Make();
  EXPECT_TRUE(ps.IsPlaying());  // plays on awake
  engine.RunFrames(4, kFrame);  // 0.2 s at 20 per second
  EXPECT_EQ(ps.particleCount(), 4);
  // Now 1.2 s have passed, well beyond the 0.5 s lifetime, so births balance deaths at 20 * 0.5 =
  // 10. The margin of 1 allows for a particle right at the age limit.
  engine.RunFrames(20, kFrame);
  // Steady state: a lifetime's worth of particles.
  EXPECT_NEAR(ps.particleCount(), 10, 1);
  for (const auto& p : ps.particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(ParticleTest, StopLetsParticlesFadeAndStopAndClearRemovesThem) {
  auto& ps = Make();
  engine.RunFrames(10, kFrame);
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  int before = ps.particleCount();
  EXPECT_GT(before, 0);
  engine.RunFrames(2, kFrame);
  EXPECT_LT(ps.particleCount(), before);  // no new ones, the old ones age out
  // Twelve frames since Stop make 0.6 s, longer than the lifetime of even the newest particle.
  engine.RunFrames(10, kFrame);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());

  ps.Play();
  engine.RunFrames(5, kFrame);
  EXPECT_GT(ps.particleCount(), 0);
  ps.Stop(true, eng::ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, ChildrenPlayAndStopWithTheParent) {
  auto& parent = Make();
  auto& child = Make(&parent.gameObject());
  parent.main.playOnAwake = false;
  parent.Stop();
  EXPECT_FALSE(child.IsPlaying());
  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  // Passing false leaves children out, so the child keeps playing from the earlier Play call.
  parent.Play(false);
  parent.Stop(false);
  EXPECT_TRUE(child.IsPlaying());
}

TEST_F(ParticleTest, EmitsOverDistanceAlongThePathInWorldSpace) {
  auto& ps = Make();
  ps.emission.rateOverTime = 0;
  ps.emission.rateOverDistance = 5;
  // Long enough that no particle dies during the run, so the count equals the number emitted.
  ps.main.startLifetime = 10;
  engine.RunFrames(1, kFrame);
  EXPECT_EQ(ps.particleCount(), 0);  // standing still emits nothing
  for (int i = 0; i < 4; ++i) {
    ps.transform().SetLocalPosition(ps.transform().localPosition() + eng::Vector3{0.5f, 0, 0});
    engine.RunFrames(1, kFrame);
  }
  ASSERT_EQ(ps.particleCount(), 10);  // 2 units at 5 per unit
  // Particles stay where they were left and lie along the path.
  for (const auto& p : ps.particles()) {
    // At 5 per unit the spacing is 0.2, so the first particle sits near x = 0.2 and the last near
    // 2.
    EXPECT_GE(p.position.x, 0.19f);
    EXPECT_LE(p.position.x, 2.01f);
  }
  ps.transform().SetLocalPosition({100, ps.transform().localPosition().y, ps.transform().localPosition().z});
  // Stopping before the next frame keeps the jump to x = 100 from emitting a trail of its own.
  ps.Stop();
  engine.RunFrames(1, kFrame);
  EXPECT_LE(ps.particles().back().position.x, 2.01f);
}

TEST_F(ParticleTest, ScaleSizesParticlesAndPauseFreezesThem) {
  auto& ps = Make();
  ps.main.startSize = 0.5f;
  ps.transform().SetLocalScale({3, 3, 3});
  engine.RunFrames(2, kFrame);
  ASSERT_GT(ps.particleCount(), 0);
  EXPECT_FLOAT_EQ(ps.particles()[0].size, 1.5f);
  eng::Time::timeScale = 0;
  int count = ps.particleCount();
  float age = ps.particles()[0].age;
  // At normal speed these frames would add 0.5 s, a full lifetime. With a zero scale no time
  // passes, so ages can be compared exactly.
  engine.RunFrames(10, kFrame);
  EXPECT_EQ(ps.particleCount(), count);
  EXPECT_EQ(ps.particles()[0].age, age);
}

}  // namespace
