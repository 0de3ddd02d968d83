#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using eng::Vector3;

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Level {
  Vector3 position, scale;
  float degrees;
};

struct Tree {
  const char* name;
  Level root, middle, leaf;
};

// The physics reads a collider's place and scale in one walk; it must give exactly what the two
// separate walks give, or a replay would drift. Unit-scale parents take a shortcut for the scale.
TEST(Transform, WorldPlacementIsPositionAndLossyScaleToTheBit) {
  const Tree trees[] = {
      {"plain containers", {{0, 0, 0}, {1, 1, 1}, 0}, {{0, 0, 0}, {1, 1, 1}, 0}, {{3.3f, -7.1f, 0}, {0.37f, 0.37f, 1}, 0}},
      {"moved containers", {{0.1f, 2, 0}, {1, 1, 1}, 0}, {{-4.7f, 0.3f, 1}, {1, 1, 1}, 0}, {{1e-3f, 9, 0}, {2, 3, 1}, 15}},
      {"scaled and turned", {{1, 1, 0}, {0.3f, 0.7f, 1}, 33}, {{2, -1, 0}, {1.1f, 0.9f, 1}, -71}, {{0.5f, 0.25f, 0}, {1.3f, 0.6f, 1}, 5}},
      {"one scaled parent", {{0, 0, 0}, {1, 1, 1}, 0}, {{0, 0, 0}, {0.1f, 0.1f, 1}, 0}, {{0.7f, 0.7f, 0}, {0.3f, 0.3f, 1}, 0}},
  };
  eng::Engine engine;
  for (const Tree& tree : trees) {
    SCOPED_TRACE(tree.name);
    auto* root = eng::GameObject::Create("Root");
    auto* middle = eng::GameObject::Create("Middle", root);
    auto* leaf = eng::GameObject::Create("Leaf", middle);
    auto place = [](eng::GameObject* o, const Level& l) {
      o->transform().localPosition = l.position;
      o->transform().localScale = l.scale;
      o->transform().localEulerAngles = {0, 0, l.degrees};
    };
    place(root, tree.root);
    place(middle, tree.middle);
    place(leaf, tree.leaf);
    for (const eng::Transform* t : {&root->transform(), &middle->transform(), &leaf->transform()}) {
      const eng::Transform::WorldPlacement world = t->worldPlacement();
      EXPECT_TRUE(SameBits(world.position, t->position()));
      EXPECT_TRUE(SameBits(world.scale, t->lossyScale()));
    }
    eng::GameObject::Destroy(root);
    engine.RunFrames(1);
  }
}

}  // namespace
