/*
 * Checks how PoolController lends out copies of templates and takes them back. A test writes the
 * pool settings, builds the controller, borrows copies by moving them under another parent and
 * returns them to their container, whose possession of a copy marks it as idle. Particle pools are
 * set up directly on the component and play their systems in place. The floating text tests go one
 * layer up: DisplayText borrows a text, animates it on a canvas with game time and gives it back
 * at the end.
 */
#include <gtest/gtest.h>

#include "gameplay/pools/pool_controller.h"
#include "gameplay/pools/pool_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "settings/scene_settings.h"

namespace game {
namespace {

using PoolType = PoolController::PoolType;
using Animation = UITextMiscAnimateAndPool::AnimationType;

// Counts creations so that a test can see when a copy's components come to life.
struct CreationProbe : eng::ComponentOf<CreationProbe> {
  // Stays 0 while a copy lies dormant in its container and becomes 1 when Borrow first switches
  // the copy on.
  int created = 0;
  void OnCreate() override { ++created; }
};

class PoolControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    templates = eng::GameObject::Create("Templates");
    dot = eng::GameObject::Create("Dot", templates);
    // Switched off before the probe is added, since the parent is active here and the template's
    // own probe should not come to life.
    dot->SetActive(false);
    dot->AddComponent<CreationProbe>();
    text = BuildFloatingTextTemplate(templates);
    canvas = eng::GameObject::Create("Canvas");
  }
  // The time scale is static, so a paused test that stops early would otherwise leave the
  // following tests with a frozen clock.
  void TearDown() override { eng::Time::timeScale = 1; }

  // SetUp builds no pools, so each test calls this with the amounts it needs. The settings must be
  // written first, because the controller fills its pools from them.
  PoolController& Build(nlohmann::json pools) {
    SceneSettings::Set("pools", {{"canvasSize", {10, 10}}, {"pools", std::move(pools)}});
    return BuildPoolController(nullptr, {{PoolType::Pickup, dot}, {PoolType::Text, text}});
  }
  // What a caller does with a borrowed object: move it out and switch it on.
  static eng::GameObject* Borrow(PoolController& pools, PoolType type, eng::GameObject* user) {
    eng::GameObject* o = pools.GetPooledObject(type);
    // Null comes from a pool that is not configured, or that is used up and may not grow; it is
    // handed on to the test. Getting an object leaves it in its container, and only the new parent
    // takes it out.
    if (o) {
      o->SetParent(user);
      o->SetActive(true);
    }
    return o;
  }

  eng::Engine engine;
  eng::GameObject* templates = nullptr;
  eng::GameObject* dot = nullptr;
  eng::GameObject* text = nullptr;
  eng::GameObject* canvas = nullptr;
};

TEST_F(PoolControllerTest, PrefillsDormantNamedCopiesInsideTheContainer) {
  auto& pools = Build({{"Pickup", {{"amount", 3}}}, {"Text", {{"amount", 0}}}});
  const PoolData* pool = pools.Pool(PoolType::Pickup);
  ASSERT_NE(pool, nullptr);
  eng::GameObject& container = pool->ContainerTransform->gameObject();
  EXPECT_EQ(container.name, "Pickup Container");
  EXPECT_EQ(container.parent(), &pools.gameObject());
  ASSERT_EQ(pool->PooledObjectList.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* copy = pool->PooledObjectList[i];
    EXPECT_EQ(copy->name, "Pool Pickup (" + std::to_string(i) + ")");
    // List and container keep the same order, so the number in a copy's name is also its index in
    // both.
    EXPECT_EQ(container.child(i), copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->GetComponent<CreationProbe>()->created, 0) << "a copy stays dormant until it is used";
  }
  // An amount of 0 still makes a pool, just one with an empty list, so Pool() can be dereferenced
  // here.
  EXPECT_EQ(pools.Pool(PoolType::Text)->PooledObjectList.size(), 0u);
}

TEST_F(PoolControllerTest, GrowsOnDemandOnlyWhenAllowed) {
  auto& pools = Build({{"Pickup", {{"amount", 1}, {"canGrow", true}}}, {"Text", {{"amount", 1}, {"canGrow", false}}}});
  eng::GameObject* first = Borrow(pools, PoolType::Pickup, canvas);
  eng::GameObject* second = Borrow(pools, PoolType::Pickup, canvas);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The added copy carries on the numbering after the prefilled (0).
  EXPECT_EQ(second->name, "Pool Pickup (1)");
  EXPECT_EQ(second->GetComponent<CreationProbe>()->created, 1);

  // Uses up the one text there is. The next request finds none idle and, without permission to
  // grow, returns null and leaves the list at one entry.
  ASSERT_NE(Borrow(pools, PoolType::Text, canvas), nullptr);
  EXPECT_EQ(pools.GetPooledObject(PoolType::Text), nullptr);
  EXPECT_EQ(pools.Pool(PoolType::Text)->PooledObjectList.size(), 1u);
}

TEST_F(PoolControllerTest, AnObjectIsIdleExactlyWhileInItsContainer) {
  auto& pools = Build({{"Pickup", {{"amount", 1}}}});
  eng::GameObject* user = eng::GameObject::Create("User");
  // The offset makes local and world positions differ: at world (7, -3) the copy's local position
  // is (2, -8), so keeping the local values on return would show up as a wrong place.
  user->transform().SetLocalPosition({5, 5, 0});
  eng::GameObject* o = Borrow(pools, PoolType::Pickup, user);
  EXPECT_FALSE(pools.IsIdle(PoolType::Pickup, o));
  o->transform().SetPosition({7, -3, 0});

  pools.ReturnPooledObject(PoolType::Pickup, o);
  EXPECT_TRUE(pools.IsIdle(PoolType::Pickup, o));
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(o->transform().position(), (eng::Vector3{7, -3, 0})) << "returning keeps the world position";
  pools.ReturnPooledObject(PoolType::Pickup, o);  // already idle: harmless
  // A second return must not enter the copy twice, so the container still has a single child.
  EXPECT_EQ(pools.Pool(PoolType::Pickup)->ContainerTransform->gameObject().childCount(), 1u);

  EXPECT_EQ(Borrow(pools, PoolType::Pickup, nullptr), o) << "the idle copy is reused, not a new one made";
  EXPECT_EQ(o->transform().position(), (eng::Vector3{7, -3, 0}));
}

TEST_F(PoolControllerTest, BulkReturnTakesBackEverythingInUseEvenUnderAHiddenParent) {
  auto& pools = Build({{"Pickup", {{"amount", 3}}}});
  eng::GameObject* hidden = eng::GameObject::Create("Hidden");
  eng::GameObject* a = Borrow(pools, PoolType::Pickup, canvas);
  eng::GameObject* b = Borrow(pools, PoolType::Pickup, hidden);
  // Now b is still switched on itself but no longer active in the hierarchy. A bulk return that
  // looked for objects active in the hierarchy would miss it.
  hidden->SetActive(false);
  // Activated without being taken out of the container.
  eng::GameObject* c = pools.GetPooledObject(PoolType::Pickup);
  // Since c never left the container, its parent alone makes it look idle; the bulk return must
  // switch it off all the same.
  c->SetActive(true);

  pools.ReturnAllPooledObjects();
  for (eng::GameObject* o : {a, b, c}) {
    EXPECT_TRUE(pools.IsIdle(PoolType::Pickup, o)) << o->name;
    EXPECT_FALSE(o->activeSelf()) << o->name;
  }
}

TEST_F(PoolControllerTest, ACopyDestroyedWithItsUsersParentLeavesThePool) {
  auto& pools = Build({{"Pickup", {{"amount", 2}}}});
  eng::GameObject* scene = eng::GameObject::Create("Scene");
  // Borrowing made the copy a child of the scene, so destroying the scene takes the copy with it.
  eng::GameObject* lost = Borrow(pools, PoolType::Pickup, scene);
  eng::GameObject::Destroy(scene);
  engine.RunFrames(1);
  const auto& list = pools.Pool(PoolType::Pickup)->PooledObjectList;
  ASSERT_EQ(list.size(), 1u);
  // The lost pointer may only be compared from here on, not followed, as its object is gone.
  EXPECT_NE(list[0], lost);
  pools.ReturnAllPooledObjects();
  EXPECT_NE(pools.GetPooledObject(PoolType::Pickup), nullptr);
}

TEST_F(PoolControllerTest, UnconfiguredPoolGivesNothing) {
  auto& pools = Build({});
  EXPECT_EQ(pools.GetPooledObject(PoolType::Enemy), nullptr);
  pools.ReturnPooledObject(PoolType::Enemy, canvas);
  pools.ReturnAllPooledObjects(PoolType::Enemy);
  // The canvas began without a parent. Still having none shows that a return to a pool that does
  // not exist leaves the object where it was.
  EXPECT_EQ(canvas->parent(), nullptr);
}

TEST_F(PoolControllerTest, ParticlePoolPlaysIdleSystemsAndGrowsWhenAllAreBusy) {
  eng::GameObject* effect = eng::GameObject::Create("Burst", templates);
  effect->SetActive(false);
  effect->AddComponent<eng::ParticleSystem>();  // plays on awake unless the pool says otherwise
  eng::GameObject* object = eng::GameObject::Create("Pools");
  // Kept off while the component is added and configured, so that the pool data is in place when
  // activation fills the pool.
  object->SetActive(false);
  auto& pools = object->AddComponent<PoolController>();
  PoolParticleData data;
  data.ObjectTemplate = effect;
  data.Amount = 2;
  pools.SetParticlePool(3, data);
  object->SetActive(true);
  const PoolParticleData* pool = pools.ParticlePool(3);
  ASSERT_EQ(pool->ParticleSystemList.size(), 2u);
  EXPECT_EQ(pool->ContainerTransform->gameObject().name, "3 Particle Container");
  EXPECT_EQ(pool->ParticleTransformList[1]->gameObject().name, "Pool Particle System 3 (1)");
  for (auto* system : pool->ParticleSystemList) EXPECT_FALSE(system->IsPlaying());

  pools.PlayParticleSystemAtLocation(3, {1, 2, 0});
  pools.PlayParticleSystemAtLocation(3, {3, 4, 0});
  EXPECT_TRUE(pool->ParticleSystemList[0]->IsPlaying());
  EXPECT_EQ(pool->ParticleTransformList[1]->position(), (eng::Vector3{3, 4, 0}));
  // The first two calls made both systems busy. This one adds a third system to the pool but plays
  // nothing, so the request for (5, 6) goes without an effect.
  pools.PlayParticleSystemAtLocation(3, {5, 6, 0});
  ASSERT_EQ(pool->ParticleSystemList.size(), 3u);
  EXPECT_FALSE(pool->ParticleSystemList[2]->IsPlaying()) << "the new system waits for the next call";

  // Gives the playing systems some frames to run, so that the return has to clear them as well as
  // stop them.
  engine.RunFrames(10);
  pools.ReturnEverything();
  for (auto* system : pool->ParticleSystemList) {
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->particleCount(), 0);
  }
}

// ---- Floating texts ----

class FloatingTextTest : public PoolControllerTest {
 protected:
  PoolController& BuildWithCamera() {
    auto& pools = Build({{"Text", {{"amount", 1}}}});
    // The screen canvas: 1000 x 2000 units.
    auto& rect = canvas->AddComponent<eng::RectTransform>();
    rect.SetSizeDelta({1000, 2000});
    pools.SetCanvas(&rect);
    // A camera that shows x -10..10 and y -20..20.
    pools.SetWorldToViewport([](eng::Vector3 p) { return eng::Vector2{(p.x + 10) / 20, (p.y + 20) / 40}; });
    return pools;
  }
  // Measured in canvas units from the anchor, not in world units.
  static eng::Vector3 At(eng::GameObject* o) { return o->GetComponent<UITextMiscAnimateAndPool>()->AnchoredPosition(); }
  // The Text pool holds one copy, so the first entry is the text that DisplayText has just used.
  eng::GameObject* Shown(PoolController& pools) { return pools.Pool(PoolType::Text)->PooledObjectList.at(0); }
};

TEST_F(FloatingTextTest, RisesAndFadesOverTheWorldPointThenReturnsAfterOneSecond) {
  auto& pools = BuildWithCamera();
  pools.DisplayText("+ 1", 15, eng::Color(0, 0, 0, 0.5f), &canvas->transform(), {5, 0},
                    Animation::PositionToUp);
  eng::GameObject* o = Shown(pools);
  auto* label = o->GetComponent<UITextMiscAnimateAndPool>();
  EXPECT_EQ(o->parent(), canvas);
  EXPECT_TRUE(o->activeInHierarchy());
  EXPECT_EQ(label->Content(), "+ 1");
  EXPECT_EQ(label->FontSize(), 15);
  EXPECT_FLOAT_EQ(label->Color().a, 0.5f) << "the colour's own alpha shows";
  auto* shown = o->GetComponent<eng::Text>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, "+ 1");
  EXPECT_FLOAT_EQ(shown->fontSize, 15);
  // Viewport (0.75, 0.5) on a 1000 x 2000 canvas anchored at its centre.
  EXPECT_FLOAT_EQ(At(o).x, 250);
  EXPECT_FLOAT_EQ(At(o).y, 0);

  engine.RunFrames(30);  // half-way
  // An even rise to 30 would stand at 15 after half the time. Being above that means the text
  // moves faster at first and slows towards the end.
  EXPECT_GT(At(o).y, 15);
  EXPECT_LT(At(o).y, 30);
  EXPECT_LT(label->Color().a, 0.5f);
  EXPECT_FALSE(pools.IsIdle(PoolType::Text, o));

  // Makes 61 frames in all, one past the full second, so the return has taken place.
  engine.RunFrames(31);
  EXPECT_TRUE(pools.IsIdle(PoolType::Text, o));
  EXPECT_FALSE(o->activeSelf());
  // The copy keeps its final values after the return, which lets the end of the animation be read
  // from the idle object.
  EXPECT_NEAR(At(o).y, 30, 1e-3);
  EXPECT_NEAR(o->transform().localScale().x, 1.1f, 1e-4);
  EXPECT_NEAR(shown->color.a, 0, 1e-4);
}

TEST_F(FloatingTextTest, RandomUpHeadsForAFixedSpotNearTheTopInHalfASecond) {
  auto& pools = BuildWithCamera();
  // The point lies near the lower left corner: viewport (0.05, 0.025), or (-450, -950) from the
  // canvas centre. Ending at y 30 with x between -30 and 30 shows that the goal does not depend on
  // it.
  pools.DisplayText("x", 20, eng::Color::Black(), &canvas->transform(), {-9, -19}, Animation::PositionToRandomUp);
  eng::GameObject* o = Shown(pools);
  engine.RunFrames(30);
  EXPECT_NEAR(At(o).y, 30, 1e-3);
  EXPECT_LE(std::abs(At(o).x), 30.0f);
  engine.RunFrames(2);
  EXPECT_TRUE(pools.IsIdle(PoolType::Text, o));
}

TEST_F(FloatingTextTest, PausedGameHoldsTheText) {
  auto& pools = BuildWithCamera();
  pools.DisplayText("Level 2", 35, eng::Color::Black(), &canvas->transform(), {0, 0}, Animation::PositionToUp);
  eng::GameObject* o = Shown(pools);
  eng::Time::timeScale = 0;
  // Two seconds' worth of frames, twice the length of the animation, yet no game time passes.
  engine.RunFrames(120);
  EXPECT_FALSE(pools.IsIdle(PoolType::Text, o));
  EXPECT_FLOAT_EQ(At(o).y, 0);
  eng::Time::timeScale = 1;
  // The whole second is still to come after the pause, so a little over 60 frames are needed
  // before the text goes back.
  engine.RunFrames(62);
  EXPECT_TRUE(pools.IsIdle(PoolType::Text, o));
}

TEST_F(FloatingTextTest, BulkReturnStopsTheAnimationSoItCannotTouchTheTextLater) {
  auto& pools = BuildWithCamera();
  pools.DisplayText("+ 1", 15, eng::Color::Black(), &canvas->transform(), {0, 0}, Animation::PositionToUp);
  eng::GameObject* o = Shown(pools);
  // Stops half-way on purpose, so the first animation still has about 30 frames to go when the
  // text is taken back.
  engine.RunFrames(30);
  pools.ReturnAllPooledObjects(PoolType::Text);
  EXPECT_TRUE(pools.IsIdle(PoolType::Text, o));

  // The same copy is shown again elsewhere; the first showing must neither move it nor cut it short.
  engine.RunFrames(1);
  pools.DisplayText("+ $1", 15, eng::Color::Black(), &canvas->transform(), {5, 0}, Animation::PositionToUp);
  ASSERT_EQ(Shown(pools), o);
  // Watches 45 frames, beyond the point where the first showing would have ended. It stood at x 0,
  // so a leftover step would pull the text off 250, and a leftover ending would send it back to
  // the pool early.
  for (int i = 0; i < 45; ++i) {
    engine.RunFrames(1);
    ASSERT_FLOAT_EQ(At(o).x, 250) << "frame " << i;
  }
  EXPECT_FALSE(pools.IsIdle(PoolType::Text, o));
  EXPECT_EQ(o->GetComponent<UITextMiscAnimateAndPool>()->Content(), "+ $1");
  // 45 + 20 frames exceed the second showing's own second, so it ends by itself in the normal way.
  engine.RunFrames(20);
  EXPECT_TRUE(pools.IsIdle(PoolType::Text, o));
}

}  // namespace
}  // namespace game
