#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using eng::Vector3;

// To the bit, -0 against +0 included. Any NaN matches any NaN: its sign is not the arithmetic's
// to keep (the C library's sin and cos of a NaN turn differ from its sincos there, so two builds
// of the very same walk may disagree).
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }
bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

// Counts what its watch tells it.
struct CountingWatcher : eng::PoseWatcher {
  int told = 0;
  void OnPoseStale() override { ++told; }
};

// The definitions as they read: each level on top of its parent's.
Vector3 DefinedScale(const eng::Transform& t) {
  const eng::Transform* up = t.parent();
  return up ? Vector3::Scale(DefinedScale(*up), t.localScale()) : t.localScale();
}
Vector3 DefinedPoint(const eng::Transform& t, Vector3 p) {
  const float a = t.localEulerAngles().z * eng::kDeg2Rad, c = a != 0 ? std::cos(a) : 1, s = a != 0 ? std::sin(a) : a;
  const float x = p.x * t.localScale().x, y = p.y * t.localScale().y;
  const Vector3 v{x * c - y * s + t.localPosition().x, x * s + y * c + t.localPosition().y, p.z * t.localScale().z + t.localPosition().z};
  const eng::Transform* up = t.parent();
  return up ? DefinedPoint(*up, v) : v;
}
float DefinedTurn(const eng::Transform& t) {
  const eng::Transform* up = t.parent();
  return t.localEulerAngles().z + (up ? DefinedTurn(*up) : 0.0f);
}

struct Level {
  Vector3 position, scale;
  float degrees;
};

struct Tree {
  const char* name;
  Level root, middle, leaf;
};

// The walks skip parents that change nothing (unit scale, no turn) and the physics reads place and
// scale in one walk; every answer must be the defined one to the bit, or a replay would drift.
TEST(Transform, WorldWalksGiveTheDefinedValuesToTheBit) {
  const Tree trees[] = {
      {"plain containers", {{0, 0, 0}, {1, 1, 1}, 0}, {{0, 0, 0}, {1, 1, 1}, 0}, {{3.3f, -7.1f, 0}, {0.37f, 0.37f, 1}, 0}},
      {"moved containers", {{0.1f, 2, 0}, {1, 1, 1}, 0}, {{-4.7f, 0.3f, 1}, {1, 1, 1}, 0}, {{1e-3f, 9, 0}, {2, 3, 1}, 15}},
      {"scaled and turned", {{1, 1, 0}, {0.3f, 0.7f, 1}, 33}, {{2, -1, 0}, {1.1f, 0.9f, 1}, -71}, {{0.5f, 0.25f, 0}, {1.3f, 0.6f, 1}, 5}},
      {"one scaled parent", {{0, 0, 0}, {1, 1, 1}, 0}, {{0, 0, 0}, {0.1f, 0.1f, 1}, 0}, {{0.7f, 0.7f, 0}, {0.3f, 0.3f, 1}, 0}},
      {"plain level between", {{0, 0, 0}, {0.3f, 0.7f, 1}, 0.1f}, {{1, 1, 0}, {1, 1, 1}, 0}, {{0.7f, 0.7f, 0}, {0.3f, 0.3f, 1}, 7}},
      {"negative zeros", {{-0.0f, 0, 0}, {1, 1, 1}, -0.0f}, {{0, -0.0f, 0}, {-0.0f, 1, 1}, 0}, {{-0.0f, -0.0f, 0}, {1, 1, 1}, -0.0f}},
  };
  eng::Engine engine;
  for (const Tree& tree : trees) {
    SCOPED_TRACE(tree.name);
    auto* root = eng::GameObject::Create("Root");
    auto* middle = eng::GameObject::Create("Middle", root);
    auto* leaf = eng::GameObject::Create("Leaf", middle);
    auto place = [](eng::GameObject* o, const Level& l) {
      o->transform().SetLocalPosition(l.position);
      o->transform().SetLocalScale(l.scale);
      o->transform().SetLocalEulerAngles({0, 0, l.degrees});
    };
    place(root, tree.root);
    place(middle, tree.middle);
    place(leaf, tree.leaf);
    for (const eng::Transform* t : {&root->transform(), &middle->transform(), &leaf->transform()}) {
      const eng::Transform::WorldPlacement world = t->worldPlacement();
      EXPECT_TRUE(SameBits(world.position, t->position()));
      EXPECT_TRUE(SameBits(world.scale, t->lossyScale()));
      EXPECT_TRUE(SameBits(t->lossyScale(), DefinedScale(*t)));
      EXPECT_TRUE(SameBits(t->rotationZ(), DefinedTurn(*t)));
      EXPECT_TRUE(SameBits(t->TransformPoint({0.3f, -1.7f, 0}), DefinedPoint(*t, {0.3f, -1.7f, 0})));
    }
    eng::GameObject::Destroy(root);
    engine.RunFrames(1);
  }
}

// The world pose as the plain walk up the parents works it out, level by level, with no kept pose.
namespace walk {
Vector3 ToParent(const eng::Transform& t, Vector3 p) {
  const float a = t.localEulerAngles().z * eng::kDeg2Rad, c = a != 0 ? std::cos(a) : 1, s = a != 0 ? std::sin(a) : a;
  const float x = p.x * t.localScale().x, y = p.y * t.localScale().y;
  return {x * c - y * s + t.localPosition().x, x * s + y * c + t.localPosition().y,
          p.z * t.localScale().z + t.localPosition().z};
}
Vector3 Point(const eng::Transform& t, Vector3 p) {
  for (const eng::Transform* at = &t; at; at = at->parent()) p = ToParent(*at, p);
  return p;
}
Vector3 Position(const eng::Transform& t) { return t.parent() ? Point(*t.parent(), t.localPosition()) : t.localPosition(); }
float Turn(const eng::Transform& t) {
  const eng::Transform* up = t.parent();
  while (up && up->localEulerAngles().z == 0) up = up->parent();
  return t.localEulerAngles().z + (up ? Turn(*up) : 0.0f);
}
Vector3 Scale(const eng::Transform& t) {
  const eng::Transform* up = t.parent();
  while (up && up->localScale() == Vector3{1, 1, 1}) up = up->parent();
  return up ? Vector3::Scale(Scale(*up), t.localScale()) : t.localScale();
}
Vector3 Inverse(const eng::Transform& t, Vector3 w) {
  if (t.parent()) w = Inverse(*t.parent(), w);
  const float a = -t.localEulerAngles().z * eng::kDeg2Rad, c = a != 0 ? std::cos(a) : 1, s = a != 0 ? std::sin(a) : a;
  const float x = w.x - t.localPosition().x, y = w.y - t.localPosition().y;
  auto safeDiv = [](float n, float d) { return std::fabs(d) > 1e-8f ? n / d : 0.0f; };
  return {safeDiv(x * c - y * s, t.localScale().x), safeDiv(x * s + y * c, t.localScale().y),
          safeDiv(w.z - t.localPosition().z, t.localScale().z)};
}
Vector3 Direction(const eng::Transform& t, Vector3 d) {
  const float a = Turn(t) * eng::kDeg2Rad, c = a != 0 ? std::cos(a) : 1, s = a != 0 ? std::sin(a) : a;
  return {d.x * c - d.y * s, d.x * s + d.y * c, d.z};
}
}  // namespace walk

// Random trees moved, scaled, turned (in the plane and in 3D), re-parented and read at random
// times, so that every mix of fresh and stale kept poses and of plain containers comes up: every read must be the walk's
// answer to the bit, a pose version read before a change that moved the pose must have moved on, and
// every node's watcher is told exactly when its version moves on.
TEST(Transform, KeptPosesAreTheWalksAnswerToTheBitThroughRandomChanges) {
  eng::Engine engine;
  std::mt19937 random(20261224);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {0.0f, -0.0f, 1, -1, 0.5f, 2, -3.3f, 7.25f, 1e-9f, 90, 180, -45, 1e6f, nan};
  auto value = [&] { return pick(3) == 0 ? std::uniform_real_distribution<float>(-20, 20)(random) : values[pick(14)]; };
  // Unit scales and zero turns are common in the game and take the walks' shortcuts.
  auto scale = [&] { return pick(2) == 0 ? Vector3{1, 1, 1} : Vector3{value(), value(), pick(2) ? 1.0f : value()}; };
  auto turn = [&] { return pick(2) == 0 ? 0.0f : value(); };

  std::vector<eng::GameObject*> objects;
  for (int i = 0; i < 16; ++i)
    objects.push_back(eng::GameObject::Create("Node", i == 0 || pick(4) == 0 ? nullptr : objects[static_cast<std::size_t>(pick(i))]));
  auto any = [&] { return objects[static_cast<std::size_t>(pick(16))]; };
  std::vector<CountingWatcher> watchers(objects.size()), scaleWatchers(objects.size());
  std::vector<eng::PoseWatch> watches(objects.size()), scaleWatches(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    watches[i].Start(objects[i]->transform(), watchers[i]);
    scaleWatches[i].SetReach(eng::PoseWatch::Reach::WorldScale);
    scaleWatches[i].Start(objects[i]->transform(), scaleWatchers[i]);
  }

  auto check = [&](const eng::Transform& t) {
    const Vector3 p{value(), value(), value()};
    EXPECT_TRUE(SameBits(t.position(), walk::Position(t)));
    EXPECT_TRUE(SameBits(t.rotationZ(), walk::Turn(t)));
    EXPECT_TRUE(SameBits(t.lossyScale(), walk::Scale(t)));
    EXPECT_TRUE(SameBits(t.worldPlacement().position, walk::Position(t)));
    EXPECT_TRUE(SameBits(t.worldPlacement().scale, walk::Scale(t)));
    EXPECT_TRUE(SameBits(t.TransformPoint(p), walk::Point(t, p)));
    EXPECT_TRUE(SameBits(t.InverseTransformPoint(p), walk::Inverse(t, p)));
    EXPECT_TRUE(SameBits(t.TransformDirection(p), walk::Direction(t, p)));
    EXPECT_TRUE(SameBits(t.right(), walk::Direction(t, {1, 0, 0})));
    EXPECT_TRUE(SameBits(t.up(), walk::Direction(t, {0, 1, 0})));
  };

  for (int step = 0; step < 4000 && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    // Some poses are read (and kept) before the change, the others stay as they were.
    std::vector<std::uint64_t> versions(objects.size());
    std::vector<Vector3> positions(objects.size()), scales(objects.size());
    std::vector<float> turns(objects.size());
    std::vector<bool> read(objects.size());
    std::vector<int> told(objects.size()), toldScale(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
      if (!(read[i] = pick(3) != 0)) continue;
      const eng::Transform& t = objects[i]->transform();
      versions[i] = t.poseVersion();
      told[i] = watchers[i].told;
      toldScale[i] = scaleWatchers[i].told;
      positions[i] = t.position();
      scales[i] = t.lossyScale();
      turns[i] = t.rotationZ();
    }
    eng::GameObject* o = any();
    eng::Transform& t = o->transform();
    const Vector3 v{value(), value(), value()};
    switch (pick(10)) {
      case 0: t.SetLocalPosition(v); break;
      case 1: t.SetLocalScale(scale()); break;
      case 2: t.SetLocalEulerAngles({t.localEulerAngles().x, t.localEulerAngles().y, turn()}); break;
      case 3: t.SetLocalEulerAngles({value(), value(), t.localEulerAngles().z}); break;  // a screen's 3D turn
      case 4: {
        const Vector3 expected = t.parent() ? walk::Inverse(*t.parent(), v) : v;
        t.SetPosition(v);
        EXPECT_TRUE(SameBits(t.localPosition(), expected));
        break;
      }
      case 5: {
        const float degrees = value();
        const float expected = degrees - (t.parent() ? walk::Turn(*t.parent()) : 0.0f);
        t.SetRotationZ(degrees);
        EXPECT_TRUE(SameBits(t.localEulerAngles().z, expected));
        break;
      }
      case 6: {
        eng::GameObject* to = pick(4) == 0 ? nullptr : any();
        const bool worldPositionStays = pick(2) == 0;
        o->SetParent(to, worldPositionStays);
        break;
      }
      case 7: t.SetLocalPosition(t.localPosition()); break;  // the same bits again
      case 8:  // back to a plain container, as most of the game's are
        t.SetLocalPosition({});
        t.SetLocalScale({1, 1, 1});
        t.SetLocalEulerAngles({0, 0, pick(2) ? 0.0f : -0.0f});
        break;
      default: t.SetLocalPosition({-0.0f, t.localPosition().y, t.localPosition().z}); break;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const eng::Transform& u = objects[i]->transform();
      if (read[i] && !(SameBits(positions[i], walk::Position(u)) && SameBits(scales[i], walk::Scale(u)) &&
                       SameBits(turns[i], walk::Turn(u)))) {
        EXPECT_NE(u.poseVersion(), versions[i]) << "node " << i << ": its pose moved";
      }
      if (read[i]) {
        const int times = watchers[i].told - told[i];
        EXPECT_EQ(times, u.poseVersion() != versions[i] ? 1 : 0) << "node " << i << ": told once when its version moved on";
        // The scale's watch hears of every change of the world scale, once, and of nothing
        // when the version holds.
        const int scaleTimes = scaleWatchers[i].told - toldScale[i];
        EXPECT_LE(scaleTimes, times) << "node " << i;
        if (!SameBits(scales[i], walk::Scale(u))) {
          EXPECT_EQ(scaleTimes, 1) << "node " << i << ": its world scale moved";
        }
      }
      if (pick(2) == 0) check(u);
    }
  }
  for (eng::GameObject* o : objects) check(o->transform());
  for (eng::GameObject* o : objects)
    if (!o->parent()) eng::GameObject::Destroy(o);
  engine.RunFrames(1);
}

// Nothing written, nothing moves on: a pose read over and over keeps its version, and writing the
// very bits it already has changes nothing either; -0 for 0 is a change.
TEST(Transform, ThePoseVersionHoldsWhileNothingChanges) {
  eng::Engine engine;
  auto* root = eng::GameObject::Create("Root");
  auto* leaf = eng::GameObject::Create("Leaf", root);
  eng::Transform& t = leaf->transform();
  const std::uint64_t version = t.poseVersion();
  (void)t.position();
  root->transform().SetLocalPosition(root->transform().localPosition());
  root->transform().SetLocalEulerAngles({30, 0, 0});  // turned in 3D only: the plane's pose is the same
  EXPECT_EQ(t.poseVersion(), version);
  root->transform().SetLocalPosition({-0.0f, 0, 0});
  EXPECT_NE(t.poseVersion(), version);
  eng::GameObject::Destroy(root);
  engine.RunFrames(1);
}

// A watch is told at the moment its pose goes stale, once: writes while it stays stale tell nothing
// more, and the next world read arms it again. Each way a pose can change counts. A watch of the
// world scale hears only of scale changes, even while the rest of the pose is stale; one of the place
// on the parent hears of those and of every write to the object's own position or turn.
TEST(PoseWatch, TellsEachChangeOnceUntilThePoseIsReadAgain) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct WatchedTree {
    eng::GameObject *root, *middle, *leaf, *other;
  };
  struct Told {
    int world, scale, place;  // by reach: WorldPose, WorldScale, PlaceOnParent
  };
  struct Case {
    const char* name;
    std::function<void(const WatchedTree&)> change;
    Told told;
    bool destroysTheLeaf = false;
  };
  const Case cases[] = {
      {"its own position", [](const WatchedTree& t) { t.leaf->transform().SetLocalPosition({1, 0, 0}); }, {1, 0, 1}},
      {"its own turn", [](const WatchedTree& t) { t.leaf->transform().SetLocalEulerAngles({0, 0, 30}); }, {1, 0, 1}},
      {"a parent's scale", [](const WatchedTree& t) { t.middle->transform().SetLocalScale({2, 2, 1}); }, {1, 1, 1}},
      {"the root's turn", [](const WatchedTree& t) { t.root->transform().SetLocalEulerAngles({0, 0, 30}); }, {1, 0, 0}},
      {"a world position set", [](const WatchedTree& t) { t.leaf->transform().SetPosition({4, 4, 0}); }, {1, 0, 1}},
      {"the same bits again", [](const WatchedTree& t) { t.root->transform().SetLocalPosition(t.root->transform().localPosition()); }, {0, 0, 0}},
      {"a 3D turn only", [](const WatchedTree& t) { t.middle->transform().SetLocalEulerAngles({40, 0, 0}); }, {0, 0, 0}},
      {"a change of a stranger", [](const WatchedTree& t) { t.other->transform().SetLocalPosition({1, 0, 0}); }, {0, 0, 0}},
      // In place under the stranger: the leaf's own position is written to keep it there.
      {"re-parented in place", [](const WatchedTree& t) { t.leaf->SetParent(t.other, true); }, {1, 1, 2}},
      {"re-parented to the root of the scene", [](const WatchedTree& t) { t.middle->SetParent(nullptr, false); }, {1, 1, 1}},
      {"two writes unread", [](const WatchedTree& t) {
         t.leaf->transform().SetLocalPosition({1, 0, 0});
         t.root->transform().SetLocalPosition({1, 0, 0});
       }, {1, 0, 1}},
      {"a write, a read, a write", [](const WatchedTree& t) {
         t.root->transform().SetLocalPosition({1, 0, 0});
         (void)t.leaf->transform().position();
         t.root->transform().SetLocalPosition({2, 0, 0});
       }, {2, 0, 0}},
      {"a parent read between", [](const WatchedTree& t) {  // reading the parent leaves the leaf stale
         t.root->transform().SetLocalPosition({1, 0, 0});
         (void)t.middle->transform().position();
         t.middle->transform().SetLocalPosition({2, 0, 0});
       }, {1, 0, 0}},
      {"a parent's scale while the pose is stale", [](const WatchedTree& t) {
         t.root->transform().SetLocalPosition({1, 0, 0});
         t.middle->transform().SetLocalScale({2, 2, 1});
       }, {1, 1, 1}},
      {"two scales unread", [](const WatchedTree& t) {
         t.middle->transform().SetLocalScale({2, 2, 1});
         t.root->transform().SetLocalScale({3, 3, 1});
       }, {1, 1, 1}},
      {"NaN, then the same NaN", [nan](const WatchedTree& t) {
         t.leaf->transform().SetLocalPosition({nan, 0, 0});
         (void)t.leaf->transform().position();
         t.leaf->transform().SetLocalPosition({nan, 0, 0});
       }, {1, 0, 1}},
      {"NaN, then a number", [nan](const WatchedTree& t) {
         t.leaf->transform().SetLocalScale({nan, 1, 1});
         (void)t.leaf->transform().lossyScale();
         t.leaf->transform().SetLocalScale({1, 1, 1});
       }, {2, 2, 2}},
      {"the leaf destroyed", [](const WatchedTree& t) { eng::GameObject::Destroy(t.leaf); }, {1, 1, 1}, true},
      {"the root destroyed", [](const WatchedTree& t) { eng::GameObject::Destroy(t.root); }, {1, 1, 1}, true},
  };
  using Reach = eng::PoseWatch::Reach;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    eng::Engine engine;
    WatchedTree tree;
    tree.root = eng::GameObject::Create("Root");
    tree.middle = eng::GameObject::Create("Middle", tree.root);
    tree.leaf = eng::GameObject::Create("Leaf", tree.middle);
    tree.other = eng::GameObject::Create("Other");
    tree.other->transform().SetLocalPosition({3, 0, 0});
    CountingWatcher world, scale, place;
    eng::PoseWatch watches[3];
    watches[1].SetReach(Reach::WorldScale);
    watches[2].SetReach(Reach::PlaceOnParent);
    watches[0].Start(tree.leaf->transform(), world);  // arms it, though the new tree was never read
    watches[1].Start(tree.leaf->transform(), scale);
    watches[2].Start(tree.leaf->transform(), place);
    test.change(tree);
    const eng::Transform* leaf = &tree.leaf->transform();
    engine.RunFrames(1);  // destroyed objects are freed here
    EXPECT_EQ(world.told, test.told.world);
    EXPECT_EQ(scale.told, test.told.scale);
    EXPECT_EQ(place.told, test.told.place);
    for (const eng::PoseWatch& watch : watches)
      EXPECT_EQ(watch.watched(), test.destroysTheLeaf ? nullptr : leaf);  // empty once the transform is gone
  }
}

// Either side may go first: a watch outlives its transform as an empty one, and a watch (or a
// watcher holding one) destroyed first leaves the transform's list. A copy watches the same
// transform for no one until it is started.
TEST(PoseWatch, EitherSideMayGoFirst) {
  eng::Engine engine;
  auto* object = eng::GameObject::Create("Watched");
  CountingWatcher kept, gone;
  eng::PoseWatch keptWatch;
  keptWatch.Start(object->transform(), kept);
  {
    eng::PoseWatch goneWatch;
    goneWatch.Start(object->transform(), gone);
    const eng::PoseWatch copy = goneWatch;
    EXPECT_EQ(copy.watched(), &object->transform());
  }
  object->transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(kept.told, 1);
  EXPECT_EQ(gone.told, 0);

  // Moving a watch to another transform leaves the first one's list.
  auto* second = eng::GameObject::Create("Second");
  (void)object->transform().position();
  keptWatch.Start(second->transform(), kept);
  object->transform().SetLocalPosition({2, 0, 0});
  EXPECT_EQ(kept.told, 1);
  second->transform().SetLocalPosition({2, 0, 0});
  EXPECT_EQ(kept.told, 2);

  eng::PoseWatch copy = keptWatch;  // outlives the transform with the watch it was copied from
  (void)second->transform().position();
  eng::GameObject::Destroy(second);
  engine.RunFrames(1);
  EXPECT_EQ(kept.told, 3);  // the destruction
  EXPECT_EQ(keptWatch.watched(), nullptr);
  EXPECT_EQ(copy.watched(), nullptr);
  keptWatch.Stop();  // stopping an empty watch is fine
  eng::GameObject::Destroy(object);
  engine.RunFrames(1);
}

}  // namespace
