#include "gameplay/pickups/pickup.h"

#include "gameplay/enemies/combat_field.h"
#include "gameplay/pools/ui_text_misc_animate_and_pool.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "services/assets/record_sprites.h"
#include "util/color_list.h"

namespace game {
namespace {

using namespace testing_field;

class PickupTest : public CombatField {
 protected:
  // A dot of the given kind (the colour draw is scripted) at a point.
  Pickup* DotAt(Vector2 at, bool coin) {
    eng::Random::QueueUnitDraws({coin ? 0.5f : 0.0f});
    return world->SpawnPickup(at)->GetComponent<Pickup>();
  }
};

TEST_F(PickupTest, ColourDrawMakesOneDotInFourACoin) {
  struct Row { float draw; Pickup::PickupType type; eng::Color color; };
  const eng::Sprite coinSprite = RecordSprite(AssetController::Instance->SpriteAsset.CoinSprite);
  for (Row r : {Row{0.0f, Pickup::PickupType::Default, ColorList::Green},
                Row{0.25f, Pickup::PickupType::Default, ColorList::Blue},
                Row{0.5f, Pickup::PickupType::Coin, eng::Color::White()},
                Row{0.75f, Pickup::PickupType::Default, ColorList::Purple},
                Row{1.0f, Pickup::PickupType::Default, ColorList::Purple}}) {
    eng::Random::QueueUnitDraws({r.draw});
    Pickup* dot = world->SpawnPickup({1, 1})->GetComponent<Pickup>();
    EXPECT_EQ(dot->Type(), r.type) << r.draw;
    EXPECT_EQ(dot->SpriteRenderer()->color, r.color) << r.draw;
    EXPECT_EQ(dot->SpriteRenderer()->sprite == coinSprite, r.type == Pickup::PickupType::Coin) << r.draw;
  }
}

TEST_F(PickupTest, PopsInAndDotsBeyondTheEdgeReappearInsideTheField) {
  StartLevelWithoutDots();
  Pickup* inside = DotAt({16, -20}, false);
  Pickup* outside = DotAt({16.5f, 3}, false);
  EXPECT_EQ(inside->transform().localScale(), Vector3(0, 0, 0));
  Run(1);
  const Vector3 p = outside->transform().position();
  EXPECT_TRUE(p.x >= -16 && p.x <= 16 && p.y >= -20 && p.y <= 20) << p.x << ", " << p.y;
  EXPECT_EQ(Vector2(inside->transform().position()), Vector2(16, -20)) << "the edge is inside";
  RunSeconds(0.5f);
  EXPECT_EQ(inside->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(PickupTest, PlayerEatingADotGrowsItAndCountsTheDotACoinAlsoPaysOne) {
  StartLevelWithoutDots();
  for (bool coin : {true, false}) {
    const int coins = save->SaveGameData().Coin;
    const int size = player->Size();
    const int counted = MissionCounter(kDotsMission);
    Pickup* dot = DotAt(Vector2(circle->transform().position()) + Vector2(0.3f, 0), coin);
    Run(2);
    EXPECT_EQ(save->SaveGameData().Coin, coins + (coin ? 1 : 0)) << coin;
    EXPECT_EQ(player->Size(), size + 1) << coin;
    EXPECT_EQ(MissionCounter(kDotsMission), counted + 1) << coin;
    EXPECT_TRUE(pools->IsIdle(PoolType::Pickup, &dot->gameObject())) << coin;
    const eng::GameObject* shown = ShownText();
    ASSERT_NE(shown, nullptr) << coin;
    auto* text = shown->GetComponent<UITextMiscAnimateAndPool>();
    EXPECT_EQ(text->Content(), coin ? "+ $1" : "+ 1");
    EXPECT_EQ(text->FontSize(), 15);
    EXPECT_EQ(shown->parent(), popUps);
    RunSeconds(1.1f);  // the text has gone back
  }
}

TEST_F(PickupTest, EnemyEatsWithoutCoinOrTextAndTheLastDotReportsTheEmptyField) {
  engine.reset();
  engine = std::make_unique<eng::Engine>();
  Build(kAllDotsMission);
  StartLevelWithoutDots();
  int reports = 0;
  missions->AddMissionInfoListener([&reports] { ++reports; });
  Enemy* enemy = FirstEnemy();
  Place(*enemy, {8, 8});
  const int coins = save->SaveGameData().Coin;
  Pickup* first = DotAt({8.3f, 8}, true);
  Pickup* last = DotAt({7.7f, 8}, false);
  Run(2);
  EXPECT_EQ(enemy->Size(), 3);
  EXPECT_TRUE(pools->IsIdle(PoolType::Pickup, &first->gameObject()));
  EXPECT_TRUE(pools->IsIdle(PoolType::Pickup, &last->gameObject()));
  EXPECT_EQ(save->SaveGameData().Coin, coins) << "a coin eaten by an enemy pays nothing";
  EXPECT_EQ(ShownText(), nullptr);
  EXPECT_TRUE(world->PickUpObjectList().empty());
  EXPECT_EQ(reports, 1) << "the enemy emptied the field once";
  EXPECT_EQ(MissionCounter(kAllDotsMission), 1);
}

}  // namespace
}  // namespace game
