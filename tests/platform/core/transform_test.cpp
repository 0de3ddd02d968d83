#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using eng::Vector3;

bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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

}  // namespace
