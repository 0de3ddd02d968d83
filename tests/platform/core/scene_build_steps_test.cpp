// A scene built a step a frame: the scene it replaces stays up and running until the last step,
// and the new scene's components start together afterwards, as if it had been built at once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"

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

// Records what its object meets and where its body stood at its scene start.
class Meeter : public eng::ComponentOf<Meeter> {
 public:
  std::vector<std::string> met;
  std::optional<eng::Vector2> atStart;
  void OnSceneStart() override { atStart = eng::Vector2(transform().position()); }
  void OnTriggerEnter(eng::Collider2D& other) override { met.push_back(other.gameObject().name); }
};

// The new scene's first step makes a moving body over a static trigger; the next steps take
// frames over which the world steps twice. Nothing of the new scene moves or meets before it starts.
TEST(SceneBuildSteps, TheNewScenesBodiesTakeNoPhysicsStepBeforeItStarts) {
  eng::Engine engine;
  eng::SceneRecipe recipe;
  Meeter* mover = nullptr;
  recipe.buildSteps = {
      [&] {
        eng::GameObject* post = eng::GameObject::Create("Post");
        post->AddComponent<eng::CircleCollider2D>(0.5f, true);
        eng::GameObject* o = eng::GameObject::Create("Mover");
        o->AddComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Dynamic).velocity = {3, 0};
        o->AddComponent<eng::CircleCollider2D>(0.5f, true);
        mover = &o->AddComponent<Meeter>();
      },
      [] {}, [] {}};
  engine.scenes().Register("Next", recipe);
  eng::GameObject::Create("Logo");
  engine.scenes().LoadSceneAsync("Next");
  engine.RunFrames(1);  // the first build step at the frame's end
  ASSERT_TRUE(engine.scenes().buildingInSteps());
  engine.RunFrames(2);  // two more steps, and a physics step or two
  ASSERT_FALSE(engine.scenes().buildingInSteps());
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->transform().position().x, 0) << "held while the scene was built";
  EXPECT_TRUE(mover->met.empty());
  engine.RunFrames(1);
  ASSERT_TRUE(mover->atStart);
  EXPECT_EQ(mover->atStart->x, 0) << "it starts where it was built";
  engine.RunFrames(3);
  EXPECT_GT(mover->transform().position().x, 0) << "and moves once started";
  EXPECT_EQ(mover->met, (std::vector<std::string>{"Post"}));
}

// A window warms the built scene up a frame's budget at a time before the old scene goes; the new
// scene still starts as a whole afterwards. Headless runs skip the warm-up, so that they switch on
// the same frame as without one.
TEST(SceneBuildSteps, AWindowWarmsTheBuiltSceneUpBeforeTheSwitchAndHeadlessRunsSkipIt) {
  for (bool headless : {false, true}) {
    eng::Engine engine(eng::EngineSettings{.headless = headless});
    eng::SceneRecipe recipe = ThreeStepScene();
    std::vector<float> budgets;
    recipe.makeWarmUp = [&budgets] {
      calls.push_back("warm-up made");
      return [&budgets](float budget) {
        budgets.push_back(budget);
        calls.push_back("warm");
        return budgets.size() == 2;
      };
    };
    engine.scenes().Register("Next", recipe);
    eng::GameObject::Create("Logo")->AddComponent<Recorder>("logo");
    engine.RunFrames(1);
    engine.scenes().LoadSceneAsync("Next");
    calls.clear();
    engine.RunFrames(headless ? 4 : 6);
    if (headless) {
      EXPECT_EQ(calls, (std::vector<std::string>{"logo.frame", "a.create", "logo.frame", "b.create", "logo.frame", "c.create",
                                                 "logo.destroy", "a.start", "b.start", "c.start", "a.frame", "b.frame", "c.frame"}));
      EXPECT_TRUE(budgets.empty());
    } else {
      EXPECT_EQ(calls, (std::vector<std::string>{"logo.frame", "a.create", "logo.frame", "b.create", "logo.frame", "c.create",
                                                 "warm-up made", "logo.frame", "warm", "logo.frame", "warm", "logo.destroy",
                                                 "a.start", "b.start", "c.start", "a.frame", "b.frame", "c.frame"}));
      EXPECT_EQ(budgets, (std::vector<float>{engine.scenes().loadBudgetSeconds, engine.scenes().loadBudgetSeconds}));
    }
    calls.clear();
  }
}

// Counts the times a canvas draws it.
class DrawCounter : public eng::ComponentOf<DrawCounter, eng::Graphic> {
 public:
  mutable int draws = 0;
  void Draw(eng::DrawList&, const eng::UIDrawContext&) const override { ++draws; }
};

// A scene built a step a frame is drawn from its start, as if built at once: its canvases are not
// drawn behind the scene still shown.
TEST(SceneBuildSteps, TheNewScenesCanvasesAreDrawnFromItsStart) {
  eng::Engine engine(eng::EngineSettings{.headless = false});
  eng::CreateOffscreenRenderer(64, 64, 1);
  DrawCounter* shown = nullptr;
  DrawCounter* next = nullptr;
  auto canvasWithCounter = [](const char* name) {
    eng::GameObject* canvas = eng::GameObject::Create(name);
    canvas->AddComponent<eng::Canvas>();
    return &eng::CreateUIObject("Counter", canvas).gameObject().AddComponent<DrawCounter>();
  };
  shown = canvasWithCounter("Logo Canvas");
  eng::SceneRecipe recipe;
  recipe.buildSteps = {[&] { next = canvasWithCounter("Menu Canvas"); }, [] {}, [] {}};
  engine.scenes().Register("Next", recipe);
  engine.RunFrames(1);
  engine.scenes().LoadSceneAsync("Next");
  engine.RunFrames(2);  // the first two steps, at the ends of these frames
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->draws, 0) << "built, not started: not drawn";
  EXPECT_EQ(shown->draws, 3) << "the scene shown draws on";
  engine.RunFrames(2);  // the last step (the old scene goes), then the start
  EXPECT_EQ(next->draws, 1);
}

}  // namespace
