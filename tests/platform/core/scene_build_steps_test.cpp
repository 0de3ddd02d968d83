// A scene built a step a frame: the scene it replaces stays up and running until the last step,
// and the new scene's components start together afterwards, as if it had been built at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace {

std::vector<std::string> calls;

class Recorder : public eng::ComponentOf<Recorder> {
 public:
  explicit Recorder(std::string name = {}) : _name(std::move(name)) {}
  void OnCreate() override { calls.push_back(_name + ".create"); }
  void OnSceneStart() override { calls.push_back(_name + ".start"); }
  void OnFrame() override { calls.push_back(_name + ".frame"); }
  void OnDestroy() override { calls.push_back(_name + ".destroy"); }

 private:
  std::string _name;
};

eng::SceneRecipe ThreeStepScene() {
  eng::SceneRecipe recipe;
  recipe.loadSteps = {[] {}};
  for (const char* name : {"a", "b", "c"})
    recipe.buildSteps.push_back([name] { eng::GameObject::Create(name)->AddComponent<Recorder>(name); });
  return recipe;
}

TEST(SceneBuildSteps, TheOldSceneRunsOnUntilTheNewOneIsWholeThenItStartsTogether) {
  eng::Engine engine;
  engine.scenes().Register("Next", ThreeStepScene());
  eng::GameObject::Create("Logo")->AddComponent<Recorder>("logo");
  engine.RunFrames(1);
  auto load = engine.scenes().LoadSceneAsync("Next");
  engine.RunFrames(1);  // the content step, then the first build step at the frame's end
  EXPECT_FALSE(load->isDone());
  calls.clear();
  engine.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"logo.frame", "b.create"})) << "one step a frame; a waits to start";
  EXPECT_TRUE(engine.scenes().buildingInSteps());
  calls.clear();
  engine.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"logo.frame", "c.create", "logo.destroy"}));
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine.scenes().activeSceneName(), "Next");
  calls.clear();
  engine.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "c.start", "a.frame", "b.frame", "c.frame"}));
}

TEST(SceneBuildSteps, LoadingAtOnceRunsEveryStepInOneFrame) {
  eng::Engine engine;
  engine.scenes().Register("Next", ThreeStepScene());
  calls.clear();
  engine.scenes().LoadScene("Next");
  engine.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "b.create", "c.create"}));
  EXPECT_FALSE(engine.scenes().buildingInSteps());
}

TEST(SceneBuildSteps, ALoadAtOnceDuringAStepBuildDropsTheHalfBuiltScene) {
  eng::Engine engine;
  engine.scenes().Register("Next", ThreeStepScene());
  engine.scenes().Register("Other", {{}, [] { eng::GameObject::Create("Other"); }});
  eng::GameObject::Create("Logo");
  engine.scenes().LoadSceneAsync("Next");
  engine.RunFrames(2);
  ASSERT_TRUE(engine.scenes().buildingInSteps());
  engine.scenes().LoadScene("Other");
  engine.RunFrames(1);
  EXPECT_FALSE(engine.scenes().buildingInSteps());
  ASSERT_EQ(engine.RootObjects().size(), 1u);
  EXPECT_EQ(engine.RootObjects()[0]->name, "Other");
  calls.clear();
}

// 0.9f * n / n is not 0.9f for every n; a load held back at 0.9 must get there whatever its count.
TEST(SceneBuildSteps, AHeldBackLoadReachesItsHoldWhateverItsStepCount) {
  for (int count : {1, 3, 22, 36, 41, 125}) {
    eng::Engine engine;
    eng::SceneRecipe recipe;
    recipe.loadSteps.assign(static_cast<std::size_t>(count), [] {});
    recipe.build = [] {};
    engine.scenes().Register("Next", recipe);
    auto load = engine.scenes().LoadSceneAsync("Next");
    load->allowSceneActivation = false;
    engine.RunFrames(count);
    EXPECT_GE(load->progress(), 0.9f) << count << " steps";
    EXPECT_FALSE(load->isDone());
  }
}

}  // namespace
