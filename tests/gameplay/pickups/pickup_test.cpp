/*
 * Plays dots and coins on the shared combat field: how a colour draw makes them, how they are kept
 * inside the edges, and what happens when the player or an enemy eats one. Tests script the random
 * draw, spawn a dot on or beside a circle and run frames until physics reports the contact. They
 * then compare coins, sizes, mission counters, pools and pop-up texts with values taken
 * beforehand. Two tests also read the save file itself, to show that eating reaches the disk
 * within the same frame.
 */
#include "gameplay/pickups/pickup.h"

#include "gameplay/enemies/combat_field.h"
#include "gameplay/pools/ui_text_misc_animate_and_pool.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "services/assets/record_sprites.h"
#include "services/save/save_game_json.h"
#include "support/file_replacements.h"
#include "util/color_list.h"

namespace game {
namespace {

using namespace testing_field;

class PickupTest : public CombatField {
 protected:
  // A dot of the given kind (the colour draw is scripted) at a point.
  Pickup* DotAt(Vector2 at, bool coin) {
    // The draw is queued directly before the spawn that uses it: 0.5 makes a coin and 0.0 a green
    // dot.
    eng::Random::QueueUnitDraws({coin ? 0.5f : 0.0f});
    return world->SpawnPickup(at)->GetComponent<Pickup>();
  }
  // Runs frame by frame until the player's circle has eaten (a few frames at most); the frames
  // that ate nothing must have written nothing.
  void RunUntilEaten(::testing_support::FileReplacements& writes) {
    // The write count must still be 0 on entry. If six frames pass without a meal the helper
    // returns without failing, so callers check the eaten count or the coins themselves.
    const int before = player->DotsEaten();
    for (int frame = 0; frame < 6 && player->DotsEaten() == before; ++frame) {
      Run(1);
      if (player->DotsEaten() == before) {
        EXPECT_EQ(writes.Count(), 0) << "frame " << frame << " ate nothing";
      }
    }
  }
  // The record in the save file as it stands, read as the next start would read it.
  static SaveGameData OnDisk() {
    // Nothing is flushed here on purpose: the file must already hold the data, as it would after a
    // sudden end of the process.
    SaveFileRead read = ReadSaveFile(testing_support::ReadFileText(SaveGameController::FilePath()));
    EXPECT_EQ(read.state, SaveFileState::Sealed) << read.reason;
    return read.data;
  }
};

// The draw is split into four equal parts, and the third is the coin: 0.5 x 4 = 2. A draw of
// exactly 1.0 would fall just past the last part and counts as purple, like 0.75.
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
  // The field reaches 16 units sideways and 20 up and down, edges included. The first dot lies
  // exactly on a corner and must stay; the second is half a unit outside and must be moved.
  Pickup* inside = DotAt({16, -20}, false);
  Pickup* outside = DotAt({16.5f, 3}, false);
  // Checked before any frame runs: a new dot starts at scale zero and has grown to full size half
  // a second later.
  EXPECT_EQ(inside->transform().localScale(), Vector3(0, 0, 0));
  Run(1);
  const Vector3 p = outside->transform().position();
  EXPECT_TRUE(p.x >= -16 && p.x <= 16 && p.y >= -20 && p.y <= 20) << p.x << ", " << p.y;
  EXPECT_EQ(Vector2(inside->transform().position()), Vector2(16, -20)) << "the edge is inside";
  RunSeconds(0.5f);
  EXPECT_EQ(inside->transform().localScale(), Vector3(1, 1, 1));

  // A dot lying still is checked again as soon as it moves, by code or with its container.
  Run(3);
  inside->transform().SetPosition({30, 0, 0});
  Run(1);
  EXPECT_LE(std::fabs(inside->transform().position().x), 16) << "moved by code";
  eng::Transform* container = inside->transform().parent();
  ASSERT_NE(container, nullptr);
  Run(3);
  // The dots' own local positions do not change here, only their parent's. Lifted by 50, a dot
  // anywhere between -20 and 20 ends at 30 or higher, so both must be brought back.
  container->SetLocalPosition(container->localPosition() + Vector3(0, 50, 0));
  Run(1);
  for (Pickup* dot : {inside, outside}) {
    const Vector3 at = dot->transform().position();
    EXPECT_TRUE(at.y >= -20 && at.y <= 20) << "moved with its container: " << at.y;
  }
  container->SetLocalPosition(container->localPosition() - Vector3(0, 50, 0));
}

TEST_F(PickupTest, PlayerEatingADotGrowsItAndCountsTheDotACoinAlsoPaysOne) {
  StartLevelWithoutDots();
  for (bool coin : {true, false}) {
    // Read again in each round, because the coin round changes the values that the plain round
    // starts from.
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
    // Without this wait ShownText could find the coin's text in the second round instead of the
    // plain dot's.
    RunSeconds(1.1f);  // the text has gone back
  }
}

// Eight dots and coins eaten in one frame: the file after the frame holds every one of them.
TEST_F(PickupTest, AFrameThatEatsManyDotsLeavesThemAllInTheSaveFile) {
  StartLevelWithoutDots();
  ::testing_support::FileReplacements writes(eng::Application::persistentDataPath, "GameData.dat");
  const int coins = save->SaveGameData().Coin;
  const int counted = MissionCounter(kDotsMission);
  const int eaten = player->DotsEaten();
  const Vector2 at(circle->transform().position());
  // Even indices are coins, so the eight dots hold four. They lie 0.05 apart, at most 0.35 from
  // the circle's centre, so that one physics step touches them all.
  for (int i = 0; i < 8; ++i) DotAt(at + Vector2(0.05f * static_cast<float>(i), 0), i % 2 == 0);
  EXPECT_EQ(writes.Count(), 0);
  RunUntilEaten(writes);
  // The helper stops after the first frame that ate anything, so a meal spread over two frames
  // would fail here.
  ASSERT_EQ(player->DotsEaten(), eaten + 8) << "all in one frame";
  const SaveGameData disk = OnDisk();
  EXPECT_EQ(disk.Coin, coins + 4);
  EXPECT_EQ(disk.MissionCounterArray[static_cast<std::size_t>(kDotsMission)], counted + 8);
}

// The frame that eats a coin has it on disk when it ends (a kill then keeps it), and quitting at
// once keeps it too.
TEST_F(PickupTest, QuittingRightAfterEatingACoinKeepsIt) {
  StartLevelWithoutDots();
  ::testing_support::FileReplacements writes(eng::Application::persistentDataPath, "GameData.dat");
  const int coins = save->SaveGameData().Coin;
  const int counted = MissionCounter(kDotsMission);
  DotAt(Vector2(circle->transform().position()) + Vector2(0.3f, 0), true);
  RunUntilEaten(writes);
  ASSERT_EQ(save->SaveGameData().Coin, coins + 1);
  EXPECT_EQ(OnDisk().Coin, coins + 1) << "on disk as the frame ends";
  // The engine is destroyed and a new one loads the file, as a restart would. The fixture's
  // pointers refer to the old engine from here on, so the checks use the new controller and the
  // numbers noted before.
  engine->Quit();
  engine.reset();

  engine = std::make_unique<eng::Engine>();
  auto& again = eng::GameObject::Create("Save")->AddComponent<SaveGameController>();
  EXPECT_FALSE(again.Hacked());
  EXPECT_EQ(again.SaveGameData().Coin, coins + 1);
  EXPECT_EQ(again.SaveGameData().MissionCounterArray[static_cast<std::size_t>(kDotsMission)], counted + 1);
}

TEST_F(PickupTest, EnemyEatsWithoutCoinOrTextAndTheLastDotReportsTheEmptyField) {
  // The field is rebuilt with the mission that counts emptied fields. The old engine goes first,
  // so that two never exist together.
  engine.reset();
  engine = std::make_unique<eng::Engine>();
  Build(kAllDotsMission);
  StartLevelWithoutDots();
  int reports = 0;
  // Added after the start-up dots were cleared, so that only what the enemy does is counted.
  missions->AddMissionInfoListener([&reports] { ++reports; });
  Enemy* enemy = FirstEnemy();
  Place(*enemy, {8, 8});
  const int coins = save->SaveGameData().Coin;
  // The dots lie 0.3 to either side of the enemy, which grows from 1 to 3 by eating both. Only the
  // meal that leaves the list empty may report, hence one report for two dots.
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
