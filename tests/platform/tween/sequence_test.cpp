/*
 * Drives tween sequences through a real engine, frame by frame, and checks the values they write
 * and the callbacks they fire. Tests build a sequence from linear tweens on local variables, run a
 * counted number of frames and compare. The arithmetic rests on 60 frames to the second, so 30
 * frames are half a second of timeline. Later tests cover sequences replaced, killed or completed
 * early, and one rebuilt again and again by a routine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"

namespace {

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::Sequence;
using eng::Tween;
namespace tween = eng::tween;

class SequenceTest : public ::testing::Test {
 protected:
  // Both lambdas hold value by reference, so the variable must outlive every frame in which the
  // tween runs. The linear ease keeps progress proportional to time, which lets the tests predict
  // values from frame counts.
  Tween Linear(float& value, float end, float seconds) {
    return tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds).SetEase(Ease::Linear);
  }
  eng::Engine engine;
};

TEST_F(SequenceTest, StepsRunInTimelineOrderWithJoinInsertIntervalsAndCallbacks) {
  float a = 0, b = 0, c = 0;
  std::vector<std::string> events;
  int completed = 0;
  Sequence s = tween::NewSequence();
  s.Append(Linear(a, 1, 0.5f))           // 0.5 .. 1.0 once the prepended pause is in
      .Join(Linear(b, 1, 0.25f))         // 0.5 .. 0.75
      .AppendInterval(0.25f)             // to 1.25
      .AppendCallback([&] { events.push_back("call at " + std::to_string(a)); })
      .Append(Linear(a, 0, 0.5f))        // 1.25 .. 1.75, from where the first step left a
      .Insert(0.25f, Linear(c, 1, 0.5f)) // 0.75 .. 1.25
      .InsertCallback(0.0f, [&] { events.push_back("first"); })
      .PrependInterval(0.5f)
      .OnComplete([&] { ++completed; });
  // The two appended steps give 0.5 + 0.5, the interval 0.25 and the prepended pause 0.5. The
  // joined and inserted steps lie within that span and add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 1.75f);

  engine.RunFrames(30);  // 0.5 s
  EXPECT_EQ(events, std::vector<std::string>{"first"});
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(c, 0.0f);
  engine.RunFrames(15);  // 0.75 s
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(c, 0.0f);
  engine.RunFrames(15);  // 1.0 s
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_NEAR(c, 0.5f, 1e-4f);
  engine.RunFrames(15);  // 1.25 s
  EXPECT_EQ(events, (std::vector<std::string>{"first", "call at 1.000000"}));
  EXPECT_FLOAT_EQ(c, 1.0f);
  engine.RunFrames(15);  // 1.5 s
  // Halfway through the step back to 0. It starts from 1 because its start value is read when its
  // turn comes; read at build time it would have been 0.
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_TRUE(s.IsPlaying());
  engine.RunFrames(15);  // 1.75 s
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(SequenceTest, LoopsReplayStepsAndCallbacks) {
  struct Case {
    LoopType type;
    float atMiddleOfSecondLoop, atEnd;
  };
  // Both types pass 0.5 in the middle of the second loop, Restart on the way up and Yoyo on the
  // way down, so the end value is what tells them apart.
  for (const Case& c : std::vector<Case>{{LoopType::Restart, 0.5f, 1.0f}, {LoopType::Yoyo, 0.5f, 0.0f}}) {
    float value = 0;
    int calls = 0;
    Sequence s = tween::NewSequence();
    s.Append(Linear(value, 1, 0.5f)).AppendCallback([&] { ++calls; }).SetLoops(2, c.type);
    engine.RunFrames(30);
    // The frame that lands exactly on the loop boundary still shows the end of the first loop,
    // even for Restart.
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(calls, 1);
    engine.RunFrames(15);
    EXPECT_NEAR(value, c.atMiddleOfSecondLoop, 1e-4f);
    engine.RunFrames(15);
    EXPECT_NEAR(value, c.atEnd, 1e-4f);
    EXPECT_EQ(calls, c.type == LoopType::Restart ? 2 : 1);  // played backwards, it calls nothing
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(SequenceTest, EndlessLoopOfTwoWayPulse) {
  float scale = 1;
  Sequence s = tween::NewSequence();
  // One cycle is 0.4 + 0.4 + 1.0 seconds, or 24 + 24 + 60 = 108 frames, the same number the loop
  // below runs each time. A drift at the loop boundary would show up in the later cycles.
  s.Append(Linear(scale, 1.04f, 0.4f)).Append(Linear(scale, 1.0f, 0.4f)).AppendInterval(1.0f).SetLoops(-1);
  for (int cycle = 0; cycle < 3; ++cycle) {
    engine.RunFrames(24);
    EXPECT_NEAR(scale, 1.04f, 1e-4f) << cycle;
    engine.RunFrames(12);
    EXPECT_NEAR(scale, 1.02f, 1e-4f) << cycle;
    engine.RunFrames(12 + 60);
    EXPECT_NEAR(scale, 1.0f, 1e-4f) << cycle;
  }
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, TheSequenceEaseWarpsItsWholeTimeline) {
  float first = 0, second = 0;
  Sequence s = tween::NewSequence();
  s.Append(Linear(first, 1, 0.5f)).Append(Linear(second, 1, 0.5f)).SetEase(Ease::OutQuad);
  // OutQuad at 0.5 gives 0.75, so the one-second timeline stands at 0.75 s: the first step is over
  // and the second is 0.25 s into its 0.5 s.
  engine.RunFrames(30);  // half the time is three quarters of the timeline
  EXPECT_FLOAT_EQ(first, 1.0f);
  EXPECT_NEAR(second, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, NestedSequencesAndRealTime) {
  float a = 0, b = 0;
  Sequence inner = tween::NewSequence();
  inner.AppendInterval(0.25f).Append(Linear(b, 1, 0.25f));
  Sequence outer = tween::NewSequence();
  outer.Append(Linear(a, 1, 0.5f)).Append(inner).SetUpdate(true);
  // With scaled time stopped, the steps can advance only because SetUpdate(true) puts the outer
  // sequence, and the inner one with it, on real time.
  eng::Time::timeScale = 0;
  engine.RunFrames(30 + 15 + 8);
  EXPECT_FLOAT_EQ(a, 1.0f);
  // After 53 frames, about 0.883 s, the inner sequence is 0.383 s in. Less its 0.25 s interval,
  // that leaves 0.133 of 0.25 s, about 0.53, hence the wide tolerance.
  EXPECT_NEAR(b, 0.5f, 0.05f);
  inner.Kill();  // a nested sequence is driven by its parent; only the parent can end it
  engine.RunFrames(7);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, CompleteAndKillFromAStep) {
  float value = 0;
  int calls = 0, completed = 0;
  Sequence s = tween::NewSequence();
  s.Append(Linear(value, 1, 1.0f)).AppendCallback([&] { ++calls; }).Append(Linear(value, 5, 1.0f)).OnComplete([&] {
    ++completed;
  });
  engine.RunFrames(10);
  // Completing a sixth of a second into a two-second timeline runs the rest at once: the skipped
  // callback fires and the last step reaches its end value.
  s.Complete();
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());

  value = 0;
  Sequence stopper = tween::NewSequence();
  // The callback holds the handle by reference and kills the sequence from inside its own update.
  // The step to 9 must then never start, though the 60 frames are twice the full timeline.
  stopper.Append(Linear(value, 1, 0.25f)).AppendCallback([&] { stopper.Kill(); }).Append(Linear(value, 9, 0.25f));
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(stopper.IsActive());
}

TEST_F(SequenceTest, ANewPanReplacesTheRunningOneFromWhereItLeftTheCamera) {
  GameObject* camera = GameObject::Create("Camera");
  eng::Transform& t = camera->transform();
  t.SetLocalPosition({0, 0, -10});
  auto pan = [&](float to) {
    // Ending the old pan before building the new one keeps two sequences from writing the same
    // position, and lets the new one read z where the old one stopped.
    tween::Kill("Pan");
    Sequence s = tween::NewSequence();
    // Moving to the z it already has makes the first step a pause of 9 frames; the real move then
    // takes 33.
    s.Append(tween::MoveZ(t, t.position().z, 0.15f)).Append(tween::MoveZ(t, to, 0.55f)).SetId("Pan");
  };
  pan(-12.25f);
  engine.RunFrames(6);  // still in the pause
  EXPECT_FLOAT_EQ(t.position().z, -10.0f);
  engine.RunFrames(9 + 12);
  const float leftAt = t.position().z;
  EXPECT_LT(leftAt, -10.0f);
  pan(-10.75f);
  // The count is one although the pan holds two moves, so steps inside a sequence are not counted
  // on their own.
  EXPECT_EQ(tween::Manager()->ActiveCount(), 1);
  engine.RunFrames(9);
  EXPECT_FLOAT_EQ(t.position().z, leftAt);  // the new pause holds it where the old pan stopped
  engine.RunFrames(42);
  EXPECT_FLOAT_EQ(t.position().z, -10.75f);
  EXPECT_FALSE(tween::IsActive("Pan"));
}

TEST_F(SequenceTest, OnlyFreshTweensJoinAndOnlyBeforePlaying) {
  float a = 0, b = 0;
  Tween running = Linear(a, 1, 1.0f);
  // One frame is enough to set the tween playing by itself, after which a sequence no longer takes
  // it.
  engine.RunFrames(1);
  Sequence s = tween::NewSequence();
  s.Append(running);  // already playing on its own: refused
  EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
  Tween step = Linear(b, 1, 0.5f);
  s.Append(step);
  Sequence other = tween::NewSequence();
  other.Append(step);  // already in a sequence: refused
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
  engine.RunFrames(1);
  s.Append(Linear(b, 2, 0.5f));  // playing: refused
  EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
  EXPECT_TRUE(running.IsPlaying());

  // A zero-length step waits for its turn instead of applying when it is made.
  float late = 0;
  Sequence later = tween::NewSequence();
  later.AppendInterval(0.5f).Append(Linear(late, 3, 0.0f));
  EXPECT_EQ(late, 0.0f);
  // Half a second is 30 frames, so frame 29 must still show the old value and the next one the
  // new.
  engine.RunFrames(29);
  EXPECT_EQ(late, 0.0f);
  engine.RunFrames(1);
  EXPECT_EQ(late, 3.0f);
}

// An idle animation rebuilt by a routine every cycle: each cycle's tween must have finished by the
// time the routine wakes up and replaces it, even with no pause between cycles.
struct Spinner : eng::ComponentOf<Spinner> {
  Sequence cycle;
  int turnsFinished = 0;
  void OnSceneStart() override { StartRoutine(Spin()); }
  eng::Routine Spin() {
    while (true) {
      // On the first pass the handle is still default-constructed, so Kill has to accept one
      // without a sequence. Later, if the routine woke before the tween's last update, this call
      // would cut the turn short and its completion would never be counted.
      cycle.Kill();
      cycle = tween::NewSequence();
      cycle.Append(tween::LocalRotate(transform(), {0, 0, -360}, 1.0f, eng::RotateMode::FullTurns)
                       .SetEase(Ease::Linear)
                       .OnComplete([this] { ++turnsFinished; }));
      co_await eng::WaitSeconds(1.0f);
    }
  }
};

TEST_F(SequenceTest, ARoutineThatRebuildsItsCycleSeesEachCycleFinish) {
  Spinner& spinner = GameObject::Create("Badge")->AddComponent<Spinner>();
  // One frame more than three turns of 60, since the routine is started from OnSceneStart and not
  // when the component is added.
  engine.RunFrames(1 + 60 * 3);
  EXPECT_EQ(spinner.turnsFinished, 3);
  engine.RunFrames(30);  // the fourth turn, started in the frame the third ended, is 31 frames in
  EXPECT_NEAR(spinner.transform().localEulerAngles().z, -360.0f * 31 / 60, 1e-2f);
}

}  // namespace
