#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "services/loading/load_scene_controller.h"

namespace {

using game::LoadSceneController;

// Starts the loading screen with a game scene whose content takes `loadSeconds` to generate (one
// load step a frame at 60 frames a second), and returns the time at which the game scene appeared.
float SecondsUntilTheGameShows(float loadSeconds) {
  eng::Engine engine;
  float shownAt = -1;
  eng::SceneRecipe game;
  game.loadSteps.assign(static_cast<std::size_t>(loadSeconds * 60), [] {});
  game.build = [&] { shownAt = eng::Time::realtimeSinceStartup(); };
  engine.scenes().Register("Game", game);
  auto* logoObject = eng::GameObject::Create("Logo");
  auto& logo = logoObject->AddComponent<eng::CanvasGroup>();
  eng::GameObject::Create("Loader")->AddComponent<LoadSceneController>("Game", &logo);
  EXPECT_FLOAT_EQ(logo.alpha, 0) << "the logo starts transparent";
  engine.RunFrames(33);  // 0.55 s
  EXPECT_NEAR(logo.alpha, 0.5f, 0.05f) << "halfway through its fade";
  engine.RunFrames(60 * 12);
  EXPECT_EQ(LoadSceneController::Instance, nullptr) << "the loader does not survive into the game";
  EXPECT_EQ(engine.scenes().activeSceneName(), "Game");
  return shownAt;
}

TEST(LoadSceneController, ShowsTheGameAfterTheLongerOfTheMinimumTimeAndTheLoad) {
  // The load starts once the logo has faded in (1.1 s).
  EXPECT_NEAR(SecondsUntilTheGameShows(1.0f), 4.1f, 0.05f);
  EXPECT_NEAR(SecondsUntilTheGameShows(6.0f), 1.1f + 6.0f, 0.05f);
}

}  // namespace
