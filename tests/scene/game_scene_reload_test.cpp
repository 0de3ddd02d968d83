// Loading the game scene a second time: what the services kept across the load point at must stay
// valid (the kept screens' counters and bar) or read empty (the first scene's field overlay and
// the floating texts on it), and the run must play on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/autoplay/autoplay_run_tracker.h"
#include "gameplay/autoplay/autoplay_session.h"
#include "gameplay/pools/pool_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/scenes.h"
#include "services/game/game_controller.h"
#include "services/game/number_text.h"
#include "services/game/ui_view_counter.h"
#include "services/save/save_game_controller.h"
#include "support/fresh_game_data.h"
#include "support/game_launch.h"

namespace game {
namespace {

class GameSceneReloadTest : public testing_support::FreshDataFolderTest {
 protected:
  // The first object at this path in the tree, shown or not (the HUD may be behind another screen).
  static eng::GameObject* Find(eng::GameObject* tree, const char* path) {
    std::vector<eng::GameObject*> pending{tree};
    while (!pending.empty()) {
      eng::GameObject* object = pending.back();
      pending.pop_back();
      if (object->destroyed()) continue;
      if (eng::GameObject* found = object->Find(path)) return found;
      for (eng::GameObject* child : object->children()) pending.push_back(child);
    }
    return nullptr;
  }
  static eng::GameObject* Find(eng::Engine& engine, const char* path) {
    for (eng::GameObject* root : engine.RootObjects())
      if (eng::GameObject* found = Find(root, path)) return found;
    return nullptr;
  }
};

TEST_F(GameSceneReloadTest, TheSecondLoadPlaysOnWithCountersAndBarThatShowTheRecord) {
  const auto launched = testing_support::StartGameScene(7);
  eng::Engine& engine = *launched;
  // The bot plays through both scenes: through the first one's menu into a run, and on in the second.
  std::vector<std::string> lines;
  AutoplaySession session([&](const std::string& line) { lines.push_back(line); });
  for (int i = 0; i < 900; ++i) {  // well into the first scene's run
    engine.Frame(1.0f / 60.0f);
    session.AfterFrame();
  }
  ASSERT_TRUE(WorldController::Instance && autoplay::RunInPlay(WorldController::Instance->GameState()));
  ASSERT_NE(WorldController::Instance, nullptr);
  const WorldController* world = WorldController::Instance;
  const GameController* gameController = GameController::Instance;
  // A floating text out on the first scene's HUD when that scene goes.
  ASSERT_NE(PoolController::Instance, nullptr);
  PoolController::Instance->DisplayText("+ 1", 15, eng::Color::Black(), world->TextPopUpContainer(), {0, 0},
                                        UITextMiscAnimateAndPool::AnimationType::PositionToUp);

  engine.scenes().LoadScene(kGameScene);
  for (int i = 0; i < 3600; ++i) {
    engine.Frame(1.0f / 60.0f);
    session.AfterFrame();
  }
  session.Finish(4500);

  // The services were kept, not made again.
  EXPECT_EQ(WorldController::Instance, world);
  EXPECT_EQ(GameController::Instance, gameController);
  int templates = 0;
  for (const eng::GameObject* root : engine.RootObjects()) templates += root->name == "Templates";
  EXPECT_EQ(templates, 1) << "the kept pools' templates are not built again";

  ASSERT_FALSE(lines.empty());
  int runs = 0, best = 0, dots = 0, enemies = 0;
  long frames = 0;
  ASSERT_EQ(std::sscanf(lines.back().c_str(), "total: runs %d, best level %d, dots %d, enemies %d, frames %ld", &runs,
                        &best, &dots, &enemies, &frames),
            5)
      << lines.back();
  EXPECT_GE(runs, 1);
  EXPECT_GT(dots, 0);
  EXPECT_GE(enemies, 1);

  // The counters and the bar the services drive show what they hold.
  const auto& record = SaveGameController::Instance->SaveGameData();
  UIViewCoin* coin = GameController::Instance->CoinView();
  UIViewScore* score = GameController::Instance->ScoreView();
  ASSERT_TRUE(coin && coin->text() && score && score->text());
  EXPECT_EQ(coin->text()->text, FormatGroupedNumber(record.Coin));
  EXPECT_EQ(score->text()->text, "Level " + FormatGroupedNumber(record.Score));
  eng::GameObject* hud = Find(engine, "UI Game");
  ASSERT_NE(hud, nullptr);
  eng::GameObject* fill = Find(hud, "Progress Bar/Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->GetComponent<eng::Image>()->fillAmount, world->LevelProgressFill());
}

}  // namespace
}  // namespace game
