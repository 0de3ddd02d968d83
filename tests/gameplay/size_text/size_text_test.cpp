#include "gameplay/size_text/size_text.h"

#include <functional>

#include "gameplay/enemies/combat_field.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using namespace testing_field;
using TextType = SizeText::TextType;

TEST(SizeTextScale, GrowsByATenthPerPointAndStopsAtSixFromFifty) {
  struct Row { int size; float scale; };
  for (Row r : {Row{0, 1}, Row{1, 1.1f}, Row{10, 2}, Row{49, 5.9f}, Row{50, 6}, Row{60, 6}})
    EXPECT_FLOAT_EQ(SizeText::ScaleForSize(r.size), r.scale) << "size " << r.size;
  EXPECT_FLOAT_EQ(SizeText::UncappedScaleForSize(59), 6.9f);
}

class SizeTextTest : public CombatField {
 protected:
  SizeText* Spawn(TextType type, eng::Transform* follow, int size) {
    return world->SpawnSizeText(type, follow, size, "DejaVuSans-Bold", eng::Color(0.2f, 0.4f, 0.6f, 1));
  }
};

TEST_F(SizeTextTest, SetupShowsTheNumberInTheFontAndScalesByItsKind) {
  eng::GameObject* followed = eng::GameObject::Create("Followed");
  struct Row { TextType type; Vector3 scale; };
  // An enemy's label keeps its scale for the enemy to tween; a copy used for the first time is at
  // scale 1 on its canvas.
  for (Row r : {Row{TextType::Bullet, {1, 1, 1}}, Row{TextType::Player, {1.7f, 1.7f, 1}},
                Row{TextType::Enemy, {1, 1, 1}}}) {
    SizeText* label = Spawn(r.type, &followed->transform(), 7);
    EXPECT_EQ(label->ShownText(), "7");
    EXPECT_EQ(label->LabelText()->font, "DejaVuSans-Bold");
    EXPECT_EQ(label->LabelText()->color, eng::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_NEAR(label->transform().localScale().x, r.scale.x, 1e-5f) << static_cast<int>(r.type);
    EXPECT_NEAR(label->LabelText()->fontSize * label->transform().lossyScale().x, 0.42f * r.scale.x, 1e-5f)
        << "the number's world size";
    EXPECT_FALSE(label->LabelText()->raycastTarget) << "a number never catches a touch";
  }
}

TEST_F(SizeTextTest, FollowsItsObjectEveryFrameAndGrowsWithTheSize) {
  eng::GameObject* followed = eng::GameObject::Create("Followed");
  SizeText* label = Spawn(TextType::Enemy, &followed->transform(), 1);
  followed->transform().SetPosition({3, -4, 0});
  Run(1);
  EXPECT_EQ(Vector2(label->transform().position()), Vector2(3, -4));

  label->Grow(12);
  EXPECT_EQ(label->ShownText(), "12");
  RunSeconds(0.25f);
  label->Grow(60);  // replaces the running growth
  RunSeconds(0.55f);
  EXPECT_EQ(label->ShownText(), "60");
  EXPECT_FLOAT_EQ(label->transform().localScale().x, 6);
  EXPECT_FLOAT_EQ(label->transform().localScale().z, 1);

  label->Grow(5);
  RunSeconds(0.1f);
  label->ResetSize();
  EXPECT_EQ(label->ShownText(), "1");
  RunSeconds(0.5f);
  EXPECT_EQ(label->transform().localScale(), Vector3(1, 1, 1)) << "a reset stops a running growth";
}

// A label whose circle stands still does nothing each frame; whatever moves it later (the circle,
// the circle's parent, code moving the label itself, a new circle to follow) brings it back over
// its circle at the next frame.
TEST_F(SizeTextTest, AStillLabelFollowsWhateverMovesLater) {
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  eng::GameObject* followed = eng::GameObject::Create("Followed", holder);
  eng::GameObject* other = eng::GameObject::Create("Other");
  other->transform().SetPosition({-6, 2, 0});
  SizeText* label = Spawn(TextType::Bullet, &followed->transform(), 1);
  Run(3);
  struct Move {
    const char* what;
    std::function<void()> move;
    Vector2 expected;
  };
  const Move moves[] = {
      {"the circle", [&] { followed->transform().SetLocalPosition({2, 1, 0}); }, {2, 1}},
      {"the circle's parent", [&] { holder->transform().SetLocalPosition({1, 1, 0}); }, {3, 2}},
      {"the label itself", [&] { label->transform().SetPosition({9, 9, 0}); }, {3, 2}},
      {"another circle to follow", [&] { label->Setup(TextType::Bullet, &other->transform(), 1, "", {}); }, {-6, 2}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    Run(3);  // at rest
    m.move();
    Run(1);
    EXPECT_EQ(Vector2(label->transform().position()), m.expected);
  }
  eng::GameObject::Destroy(other);  // the label keeps its place and outlives its circle
  Run(2);
  EXPECT_EQ(label->FollowTransform(), nullptr);
  EXPECT_EQ(Vector2(label->transform().position()), Vector2(-6, 2));
}

TEST_F(SizeTextTest, DeathFadeIsUndoneWhenTheLabelIsUsedAgain) {
  SizeText* label = Spawn(TextType::Enemy, nullptr, 3);
  label->DeathAnimation();
  RunSeconds(0.55f);
  EXPECT_FLOAT_EQ(label->LabelText()->color.a, 0);
  SizeText* again = label;
  again->Setup(TextType::Bullet, nullptr, 4, "DejaVuSans", eng::Color::Black());
  EXPECT_EQ(again->LabelText()->color, eng::Color::Black());
  again->DeathAnimation();
  RunSeconds(0.2f);
  again->SetTextColor(eng::Color::White());  // the player's revive sets its colour back
  RunSeconds(0.4f);
  EXPECT_EQ(again->LabelText()->color, eng::Color::White());
}

}  // namespace
}  // namespace game
