#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

struct Health : eng::ComponentOf<Health> {};
// A class that declares no identity of its own: found through its base's, and by its own name
// the slow way.
struct ArmouredHealth : Health {
  std::unique_ptr<eng::Component> CloneComponent() const override { return std::make_unique<ArmouredHealth>(*this); }
};
struct Marker {
  virtual ~Marker() = default;
};
struct Marked : eng::ComponentOf<Marked>, Marker {};

TEST(ComponentLookup, FindsByClassAndBaseAndSkipsTheRest) {
  eng::Engine engine;
  auto* o = eng::GameObject::Create("Thing");
  o->AddComponent<eng::RectTransform>();
  auto& text = o->AddComponent<eng::Text>();
  auto& button = o->AddComponent<eng::Button>();
  auto& armour = o->AddComponent<ArmouredHealth>();
  auto& marked = o->AddComponent<Marked>();
  EXPECT_EQ(o->GetComponent<eng::Graphic>(), &text);  // by its base
  EXPECT_EQ(o->GetComponent<eng::Text>(), &text);
  EXPECT_EQ(o->GetComponent<eng::Image>(), nullptr);  // a sibling class is not a match
  EXPECT_EQ(o->GetComponent<eng::Selectable>(), &button);
  EXPECT_EQ(o->GetComponent<eng::Button>(), &button);
  EXPECT_EQ(o->GetComponent<Health>(), &armour);
  EXPECT_EQ(o->GetComponent<ArmouredHealth>(), &armour);
  EXPECT_EQ(o->GetComponent<Marker>(), static_cast<Marker*>(&marked));  // an interface
  EXPECT_EQ(o->GetComponent<eng::Component>(), o->components().front().get());
  std::vector<eng::Graphic*> graphics;
  o->GetComponentsInChildren(graphics);
  EXPECT_EQ(graphics, std::vector<eng::Graphic*>{&text});
  // A component being destroyed is no longer found.
  auto* other = eng::GameObject::Create("Other");
  other->AddComponent<eng::RectTransform>();
  auto& image = other->AddComponent<eng::Image>();
  EXPECT_EQ(other->GetComponent<eng::Graphic>(), &image);
  other->DestroyComponent(&image);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(other->GetComponent<eng::Graphic>(), nullptr);
}

}  // namespace
