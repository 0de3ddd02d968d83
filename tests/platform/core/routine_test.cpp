/*
 * Checks coroutines run by components, then the clock and asynchronous scene loading. A routine
 * runs up to its first wait when it is started, and the engine resumes it on later frames once
 * that wait is over. It ends by finishing, by its handle, by an exception, or when its object is
 * switched off or destroyed. The Waiter component logs the points its routines reach, so the tests
 * can compare how far they got.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log_stream.h"

namespace {

class Waiter : public eng::ComponentOf<Waiter> {
 public:
  std::vector<std::string> log;
  // The first entry is logged before any wait, so it shows up as soon as the routine is started,
  // even if the routine is ended later.
  eng::Routine GameWait(float s) {
    log.push_back("begin");
    co_await eng::WaitSeconds(s);
    log.push_back("game");
  }
  eng::Routine RealWait(float s) {
    co_await eng::WaitRealSeconds(s);
    log.push_back("real");
  }
  eng::Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      co_await eng::NextFrame();
      log.push_back("f" + std::to_string(eng::Time::frameCount()));
    }
  }
  // Waiting on another routine resumes this one only after the inner one has finished, so "outer"
  // comes after "game".
  eng::Routine Outer() {
    co_await GameWait(0.05f);
    log.push_back("outer");
  }
  // Switches its own object off while it runs: it ends there.
  eng::Routine SwitchesOwnObjectOff() {
    co_await eng::NextFrame();
    log.push_back("off");
    // Ends this routine while its own code is still running: it goes on as far as the next wait
    // and is not resumed from there.
    gameObject().SetActive(false);
    co_await eng::NextFrame();
    log.push_back("after off");
  }
  eng::Routine Throws() {
    co_await eng::NextFrame();
    throw std::runtime_error("routine failed");
  }
};

TEST(Routines, RunToFirstWaitThenResumeOnLaterFrames) {
  eng::Engine engine;
  auto& w = eng::GameObject::Create("W")->AddComponent<Waiter>();
  engine.RunFrames(1);  // frame 1
  w.StartRoutine(w.Frames());
  EXPECT_TRUE(w.log.empty());
  engine.RunFrames(4);
  // Started after frame 1, the routine first resumes in frame 2. It has finished by frame 4, so
  // the last frame adds nothing.
  EXPECT_EQ(w.log, (std::vector<std::string>{"f2", "f3", "f4"}));
}

TEST(Routines, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeOnesDoNot) {
  eng::Engine engine;
  auto& w = eng::GameObject::Create("W")->AddComponent<Waiter>();
  w.StartRoutine(w.GameWait(0.5f));
  w.StartRoutine(w.RealWait(0.5f));
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin"}));
  eng::Time::timeScale = 0;
  // 60 frames are one real second, enough for the real-time wait, while game time stands still.
  engine.RunFrames(60);
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin", "real"}));
  eng::Time::timeScale = 1;
  // 29 frames give about 0.483 s of game time, short of the 0.5 s wait; the two after them pass
  // it. Stopping on either side of frame 30 avoids depending on rounding.
  engine.RunFrames(29);
  EXPECT_EQ(w.log.size(), 2u);
  engine.RunFrames(2);
  EXPECT_EQ(w.log.back(), "game");
}

TEST(Routines, EndWhenTheObjectIsDeactivatedOrDestroyedAndStopByHandle) {
  eng::Engine engine;
  auto* obj = eng::GameObject::Create("W");
  auto& w = obj->AddComponent<Waiter>();
  w.StartRoutine(w.GameWait(0.1f));
  obj->SetActive(false);
  // Switching the object back on does not revive the routine; 20 frames would have been ample for
  // its 0.1 s wait.
  obj->SetActive(true);
  engine.RunFrames(20);
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin"})) << "deactivation ended the routine";

  auto handle = w.StartRoutine(w.GameWait(0.1f));
  w.StopRoutine(handle);
  // Stopping also empties the handle passed in.
  EXPECT_FALSE(handle);
  engine.RunFrames(20);
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin", "begin"}));

  w.StartRoutine(w.GameWait(0.1f));
  eng::GameObject::Destroy(obj);
  engine.RunFrames(20);  // must not resume into a destroyed component
  EXPECT_TRUE(engine.RootObjects().empty());

  auto* off = eng::GameObject::Create("Off");
  auto& idle = off->AddComponent<Waiter>();
  off->SetActive(false);
  // The handle returned for a refused start is empty.
  EXPECT_FALSE(idle.StartRoutine(idle.GameWait(0.1f))) << "no routine starts on an inactive object";
}

TEST(Routines, SwitchingAnObjectOffEndsItsOwnRoutinesOnlyHoweverTheOthersEnded) {
  eng::Engine engine;
  auto* a = eng::GameObject::Create("A");
  auto* b = eng::GameObject::Create("B");
  auto& wa = a->AddComponent<Waiter>();
  auto& wb = b->AddComponent<Waiter>();
  // A's routines end every way a routine can: by finishing, by its handle, by an error.
  wa.StartRoutine(wa.Frames());
  auto stopped = wa.StartRoutine(wa.GameWait(1));
  wa.StopRoutine(stopped);
  wa.StartRoutine(wa.Throws());
  wb.StartRoutine(wb.GameWait(0.5f));
  // Five frames are enough for the three-frame routine to finish and the throwing one to fail,
  // while B's half-second wait is still pending.
  engine.RunFrames(5);
  wa.StartRoutine(wa.GameWait(0.5f));
  a->SetActive(false);  // ends A's last routine, not B's
  // B has now had 45 frames, past the 30 its wait needs.
  engine.RunFrames(40);
  EXPECT_EQ(std::count(wa.log.begin(), wa.log.end(), "game"), 0);
  EXPECT_EQ(wb.log, (std::vector<std::string>{"begin", "game"}));

  // Back on, A runs routines again, and one that switches its own object off ends there.
  a->SetActive(true);
  wa.log.clear();
  wa.StartRoutine(wa.SwitchesOwnObjectOff());
  engine.RunFrames(5);
  a->SetActive(true);
  wa.StartRoutine(wa.GameWait(0.05f));
  engine.RunFrames(10);
  // "after off" is missing, so switching the object on again did not resume the ended routine.
  EXPECT_EQ(wa.log, (std::vector<std::string>{"off", "begin", "game"}));
}

TEST(Routines, NestedRoutinesAndErrors) {
  eng::Engine engine;
  std::vector<std::string> errors;
  int id = eng::LogStream::Subscribe([&](const std::string& m, const std::string&, eng::LogType t) {
    if (t == eng::LogType::Exception) errors.push_back(m);
  });
  auto& w = eng::GameObject::Create("W")->AddComponent<Waiter>();
  w.StartRoutine(w.Outer());
  w.StartRoutine(w.Throws());
  engine.RunFrames(10);
  eng::LogStream::Unsubscribe(id);
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin", "game", "outer"}));
  // The error of one routine is reported once and does not disturb the nested pair running beside
  // it.
  EXPECT_EQ(errors, (std::vector<std::string>{"Exception: routine failed"}));
}

TEST(Time, ScaledTimeIsCappedAndPhysicsStepsFollowScaledTime) {
  eng::Engine engine;
  engine.Frame(1.0f);
  // A one-second frame advances game time by at most a third of a second, while the unscaled delta
  // keeps the full length.
  EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), 1.0f);
  eng::Time::timeScale = 0.5f;
  engine.Frame(0.1f);
  EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.05f);
  // Game time adds up the capped and scaled deltas, 1/3 + 0.1 * 0.5, whereas real time adds the
  // full 1.0 + 0.1.
  EXPECT_NEAR(eng::Time::time(), 1.0f / 3.0f + 0.05f, 1e-6);
  EXPECT_NEAR(eng::Time::realtimeSinceStartup(), 1.1f, 1e-6);
}

TEST(Scenes, AsyncLoadReportsProgressAndHoldsActivation) {
  eng::Engine engine;
  int built = 0;
  eng::SceneRecipe recipe;
  for (int i = 0; i < 4; ++i) recipe.loadSteps.push_back([] {});
  recipe.build = [&] { ++built; };
  engine.scenes().Register("Game", recipe);
  auto op = engine.scenes().LoadSceneAsync("Game");
  op->allowSceneActivation = false;
  engine.RunFrames(2);
  // Loading fills the first 0.9 of the progress, so two of four steps, one a frame, give 0.9 * 2 /
  // 4 = 0.45.
  EXPECT_FLOAT_EQ(op->progress(), 0.45f);
  engine.RunFrames(5);
  // With its steps done, the load waits at 0.9 and the scene is not built until activation is
  // allowed.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(built, 0);
  op->allowSceneActivation = true;
  engine.RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(built, 1);
  // The level clock restarts in the frame that activates the scene, so it still reads zero here.
  EXPECT_FLOAT_EQ(eng::Time::timeSinceLevelLoad(), 0.0f);
}

}  // namespace
