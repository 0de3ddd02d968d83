/*
 * Drives tweens through a real engine, one fixed frame at a time, and compares the results with
 * numbers worked out by hand. A frame is 1/60 s, so 30 frames make half a second. A test starts
 * tweens on the fixture's object, or on a local variable through a getter and a setter, runs
 * frames, then checks the value, the state of the handle and how often the callbacks fired. The
 * lambdas often hold references to the test's locals, so a tween that uses them must not be
 * updated or call back once those locals are gone.
 */
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log_stream.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace {

using eng::Ease;
using eng::GameObject;
using eng::LoopType;
using eng::Tween;
using eng::Vector3;
namespace tween = eng::tween;

// GoogleTest builds a new fixture for each test, so each one starts with its own engine and a
// circle that no earlier test has moved.
class TweenTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared and destroyed in reverse, so the engine
  // exists before the object is created. Declaring it lower down would create the object first.
  eng::Engine engine;
  GameObject* object = GameObject::Create("Circle");
  // A reference into the object: a test that destroys the object must not use t afterwards.
  eng::Transform& t = object->transform();
};

TEST_F(TweenTest, MoveFollowsItsEaseAndCompletesOnce) {
  int completed = 0;
  Tween linear = tween::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  GameObject* other = GameObject::Create("Other");
  tween::Move(other->transform(), {0, 10, 0}, 1.0f);  // default ease, OutQuad

  engine.RunFrames(30);
  EXPECT_NEAR(t.position().x, 5.0f, 1e-3f);
  // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, so 7.5 of the 10 units are done where the
  // linear tween has done 5.
  EXPECT_NEAR(other->transform().position().y, 7.5f, 1e-3f);
  EXPECT_TRUE(linear.IsPlaying());

  engine.RunFrames(30);  // 60 frames of 1/60 s: exactly one second
  // Compared exactly, unlike the halfway values: the last update must write the end value itself
  // and not a sum of steps that nearly reaches it.
  EXPECT_EQ(t.position(), (Vector3{10, 0, 0}));
  EXPECT_EQ(other->transform().position(), (Vector3{0, 10, 0}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(linear.IsActive());

  // More frames after the end, to show that the callback does not fire a second time.
  engine.RunFrames(5);
  EXPECT_EQ(completed, 1);
  linear.SetEase(Ease::OutBack).Kill();  // a spent handle is harmless
}

TEST_F(TweenTest, ColoursAndPlaneVectorsTweenThroughGettersAndSetters) {
  eng::Color colour{1, 0, 0, 1};
  eng::Vector2 anchored{0, 0};
  // Red and alpha fall from 1 to 0 while blue rises from 0 to 1, so at half time all three stand
  // at 0.5. Alpha must be blended like the other channels.
  tween::To([&] { return colour; }, [&](eng::Color c) { colour = c; }, eng::Color{0, 0, 1, 0}, 1.0f).SetEase(Ease::Linear);
  tween::To([&] { return anchored; }, [&](eng::Vector2 v) { anchored = v; }, eng::Vector2{0, -1000}, 1.0f)
      .SetEase(Ease::Linear);
  engine.RunFrames(30);
  EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.b, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
  EXPECT_NEAR(anchored.y, -500.0f, 1e-2f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  tween::MoveX(t, 4.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  // A quarter of a second, half of the delay, so nothing may have moved yet.
  engine.RunFrames(15);
  EXPECT_EQ(t.position().x, 0.0f);
  t.SetLocalPosition({2.0f, t.localPosition().y, t.localPosition().z});  // moved by something else during the delay
  // The first 15 frames use up the rest of the delay, the other 15 are half of the 0.5 s move. Had
  // the start been read at the call, x would be halfway from 0 to 4, which is 2 and not 3.
  engine.RunFrames(15 + 15);
  EXPECT_NEAR(t.position().x, 3.0f, 1e-3f);  // halfway from 2 to 4
  engine.RunFrames(15);
  EXPECT_FLOAT_EQ(t.position().x, 4.0f);
}

TEST_F(TweenTest, LocalAndWorldMovesUnderAParent) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetLocalPosition({5, 0, 0});
  object->SetParent(parent, false);
  // Zero-length tweens apply inside the call, so this test runs no frames. Move takes a world
  // position: with the parent at x = 5, world 0 is local -5.
  tween::Move(t, {0, 0, 0}, 0.0f);
  EXPECT_EQ(t.localPosition(), (Vector3{-5, 0, 0}));
  // LocalMove takes a position relative to the parent, so local 1 comes out as world 5 + 1 = 6.
  tween::LocalMove(t, {1, 1, 0}, 0.0f);
  EXPECT_EQ(t.position(), (Vector3{6, 1, 0}));
  // The single-axis moves must leave the other axes alone: x is still 6 after both, and MoveZ
  // keeps the 3 that MoveY wrote.
  tween::MoveY(t, 3.0f, 0.0f);
  tween::MoveZ(t, -10.0f, 0.0f);
  EXPECT_EQ(t.position(), (Vector3{6, 3, -10}));
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  struct Case {
    LoopType type;
    float atHalfOfSecondLoop, atEnd;
  };
  // A loop lasts 30 frames, so frame 45 is the middle of the second one. Restart runs 0 to 10
  // again and reads 5, Yoyo runs back from 10 to 0 and also reads 5, and Incremental carries on
  // from 10 to 20 and reads 15. The end values tell Restart and Yoyo apart.
  for (const Case& c : std::vector<Case>{{LoopType::Restart, 5, 10}, {LoopType::Yoyo, 5, 0}, {LoopType::Incremental, 15, 20}}) {
    float value = 0;
    int completed = 0;
    tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnComplete([&] { ++completed; });
    engine.RunFrames(30 + 15);
    EXPECT_NEAR(value, c.atHalfOfSecondLoop, 1e-3f) << static_cast<int>(c.type);
    engine.RunFrames(15);
    EXPECT_NEAR(value, c.atEnd, 1e-3f) << static_cast<int>(c.type);
    // Completion belongs to the whole tween, not to each loop: two loops, one call.
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, EndlessYoyoKeepsSwingingUntilKilled) {
  float value = 0;
  Tween swing = tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo);
  engine.RunFrames(60 * 10 + 15 + 7);  // 40 loops, then one loop and a half of the next
  // A loop takes 15 frames. After 600 frames the value is back at 0, the next 15 take it up to 1,
  // and 7 of the 15 frames down again leave 1 - 7/15, about 0.533.
  EXPECT_NEAR(value, 1.0f - 7.0f / 15.0f, 1e-3f);
  swing.Complete();  // an endless tween cannot complete
  EXPECT_TRUE(swing.IsPlaying());
  swing.Kill();
  const float stopped = value;
  engine.RunFrames(3);
  EXPECT_EQ(value, stopped);
}

TEST_F(TweenTest, RelativeAndFrom) {
  t.SetLocalPosition({1, 1, 0});
  // With SetRelative the target is an offset from the start: {1, 1, 0} plus {2, 0, 0} gives {3, 1,
  // 0}.
  tween::Move(t, {2, 0, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
  engine.RunFrames(60);
  EXPECT_EQ(t.position(), (Vector3{3, 1, 0}));

  t.SetLocalScale({2, 2, 2});
  // From swaps the two ends: the given 0 becomes the start and the current scale of 2 the end, so
  // half time reads 1.
  tween::Scale(t, 0.0f, 1.0f).From().SetEase(Ease::Linear);
  EXPECT_EQ(t.localScale(), (Vector3{0, 0, 0}));  // jumps to the from value at once
  engine.RunFrames(30);
  EXPECT_NEAR(t.localScale().x, 1.0f, 1e-3f);
  engine.RunFrames(30);
  EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, ZeroLengthAppliesInsideTheCallAndCompletesOnTheNextUpdate) {
  int completed = 0;
  // The scale is already applied when Scale returns, before OnComplete is attached. Completion
  // waits for the next update, otherwise a callback chained onto a zero-length tween would come
  // too late to be called.
  Tween snap = tween::Scale(t, 3.0f, 0.0f).OnComplete([&] { ++completed; });
  EXPECT_EQ(t.localScale(), (Vector3{3, 3, 3}));
  EXPECT_FALSE(snap.IsPlaying());
  t.SetLocalScale({5, 5, 5});  // set after the snap: the snap must not put its value back
  engine.RunFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(t.localScale(), (Vector3{5, 5, 5}));
  EXPECT_FALSE(snap.IsActive());

  // Relative after the fact, and a zero-length tween that is then delayed, which must wait.
  t.SetLocalPosition({1, 0, 0});
  // MoveX has already applied its value when SetRelative is called. The result must be counted
  // from the x before the tween, 1 + 2 = 3, and not from the 2 just written, which would give 4.
  tween::MoveX(t, 2.0f, 0.0f).SetRelative();
  EXPECT_EQ(t.localPosition().x, 3.0f);
  // Setting a delay afterwards has to leave the scale at 5 until the delay is over. The delay is
  // 30 frames: frame 29 still shows 5, frame 30 shows 0.
  tween::Scale(t, 0.0f, 0.0f).SetDelay(0.5f);
  EXPECT_EQ(t.localScale(), (Vector3{5, 5, 5}));
  engine.RunFrames(29);
  EXPECT_EQ(t.localScale(), (Vector3{5, 5, 5}));
  engine.RunFrames(1);
  EXPECT_EQ(t.localScale(), (Vector3{0, 0, 0}));
}

TEST_F(TweenTest, KillByIdEndsEveryTweenWithThatIdAndNothingElse) {
  GameObject* enemy = GameObject::Create("Enemy");
  int killed = 0, completed = 0;
  // This tween and the next share an id but have different targets, so a kill by id has to reach
  // across objects. The two moves act on the same objects and must survive it.
  Tween mine = tween::Scale(t, 2.0f, 0.5f).SetId("Grow").OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
  Tween theirs = tween::Scale(enemy->transform(), 2.0f, 0.5f).SetId("Grow").OnKill([&] { ++killed; });
  Tween other = tween::Move(t, {3, 0, 0}, 0.5f).SetId("SetSize");
  Tween plain = tween::Move(enemy->transform(), {3, 0, 0}, 0.5f);
  engine.RunFrames(10);
  // Remembered instead of computed, since the scale is partway along the default ease here. A
  // plain kill must leave it at this value.
  const Vector3 grownTo = t.localScale();

  EXPECT_TRUE(tween::IsPlaying("Grow"));
  EXPECT_EQ(tween::Kill("Grow"), 2);
  EXPECT_EQ(killed, 2);
  EXPECT_FALSE(tween::IsActive("Grow"));
  EXPECT_FALSE(mine.IsActive() || theirs.IsActive());
  EXPECT_TRUE(other.IsPlaying() && plain.IsPlaying());
  EXPECT_EQ(tween::Kill("Grow"), 0);

  engine.RunFrames(30);
  EXPECT_EQ(t.localScale(), grownTo);  // left where it stood
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(t.position(), (Vector3{3, 0, 0}));

  // Killing with complete jumps to the end first.
  tween::Scale(t, 4.0f, 1.0f).SetId("Grow").OnComplete([&] { ++completed; });
  tween::Kill("Grow", true);
  EXPECT_EQ(t.localScale(), (Vector3{4, 4, 4}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByTargetAndCompleteById) {
  GameObject* enemy = GameObject::Create("Enemy");
  // Neither tween is given a target by hand: those made on a transform are found under that
  // transform's address.
  tween::Scale(t, 2.0f, 1.0f);
  tween::Move(t, {1, 0, 0}, 1.0f);
  Tween theirs = tween::Scale(enemy->transform(), 2.0f, 1.0f);
  float field = 0;
  int component = 0;
  // SetTarget takes a plain address as a key. Nothing reads the int; it only has to be a different
  // address from the transform's.
  Tween owned = tween::To([&] { return field; }, [&](float v) { field = v; }, 1.0f, 1.0f).SetTarget(&component);
  EXPECT_EQ(tween::KillTarget(&t), 2);
  EXPECT_TRUE(theirs.IsPlaying() && owned.IsPlaying());
  EXPECT_EQ(tween::KillTarget(&component), 1);

  int completed = 0;
  // One frame in, the tween is still waiting out its delay. Complete must skip the rest of the
  // delay and go straight to the end value.
  tween::Move(t, {5, 5, 0}, 2.0f).SetId("Pan").SetDelay(1.0f).OnComplete([&] { ++completed; });
  engine.RunFrames(1);
  EXPECT_EQ(tween::Complete("Pan"), 1);
  EXPECT_EQ(t.position(), (Vector3{5, 5, 0}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween::IsActive("Pan"));
}

// Kills by target and by id go by each target's or id's own list of tweens; what they visit, and
// in what order the kill callbacks fire, must be what a walk over every tween in play would give.
// Random tweens on a few dozen targets and ids (given new ones now and then, killed by target or
// id, run for a frame) against a plain model of that walk; the larger set of targets crowds the
// lists' table.
TEST_F(TweenTest, KillsByTargetOrIdVisitTheirTweensInTheOrderTheyWereMade) {
 for (const std::size_t targetCount : {40u, 700u}) {
  // The fixed seed makes each run repeat the same operations, so the op number in a failure
  // message can be reached again.
  std::mt19937 random(11);
  std::vector<int> targets(targetCount);
  const std::vector<std::string> ids{"", "Grow", "Pan", "SetSize", "Pulse"};
  // What the model knows of a tween. Target and id are kept beside the handle because the test
  // needs its own record to compare with, not the library's answer.
  struct Made {
    Tween tween;
    const void* target;
    std::string id;
    int number;
  };
  std::vector<Made> made;  // the model: in the order made
  std::vector<int> killed;
  int number = 0;
  float sink = 0;
  // Works out the expected numbers before calling kill, because afterwards the handles are no
  // longer active and nothing would match. killed is cleared first, as it may still hold numbers
  // from earlier kills. ASSERT_EQ returns only from this lambda, so the operations carry on after
  // a mismatch.
  auto killAndCompare = [&](auto&& matches, auto&& kill, int op) {
    std::vector<int> expected;
    for (const Made& m : made)
      if (matches(m) && m.tween.IsActive()) expected.push_back(m.number);
    killed.clear();
    EXPECT_EQ(kill(), static_cast<int>(expected.size()));
    ASSERT_EQ(killed, expected) << "op " << op;
  };
  for (int op = 0; op < 8000; ++op) {
    const void* target = &targets[random() % targetCount];
    const std::string& id = ids[random() % ids.size()];
    // Of 11 equally likely draws, four make a tween, one changes a target, one changes an id, two
    // kill by target, one kills by id and two run a frame.
    switch (random() % 11) {
      case 0: case 1: case 2: case 3: {
        // A copy of the number for the kill callback to capture by value, since number itself
        // moves on with the next tween.
        const int n = number++;
        // Lengths run from 0.05 s to 1.85 s, about 3 to 111 frames, so tweens run out in a
        // different order from the one they were made in and leave gaps in the lists.
        Tween fresh = tween::To([&] { return sink; }, [&](float v) { sink = v; }, 1.0f, 0.05f + 0.3f * static_cast<float>(n % 7))
                          .SetTarget(target)
                          .SetId(id)
                          .OnKill([&killed, n] { killed.push_back(n); });
        made.push_back({fresh, target, id, n});
        break;
      }
      case 4: {  // a new target for a tween in play
        if (made.empty()) break;
        Made& m = made[random() % made.size()];
        // The entry keeps its place in made, so a tween moved to another target is expected by its
        // age there, not behind the tweens that joined that target before it.
        m.tween.SetTarget(target);
        // A spent handle ignores the change, and so does the model.
        if (m.tween.IsActive()) m.target = target;
        break;
      }
      case 5: {  // a new id
        if (made.empty()) break;
        Made& m = made[random() % made.size()];
        m.tween.SetId(id);
        if (m.tween.IsActive()) m.id = id;
        break;
      }
      case 6: case 7:
        killAndCompare([&](const Made& m) { return m.target == target; }, [&] { return tween::KillTarget(target); }, op);
        break;
      case 8: {
        // Taken before the kill below, which ends the very tweens it looks for.
        const bool any = std::any_of(made.begin(), made.end(), [&](const Made& m) { return m.id == id && m.tween.IsActive(); });
        EXPECT_EQ(tween::IsActive(id), any) << "op " << op;
        killAndCompare([&](const Made& m) { return m.id == id; }, [&] { return tween::Kill(id); }, op);
        break;
      }
      default:
        engine.RunFrames(1);
        // Drops entries whose tweens have ended. The rest keep their order, which the expected
        // kill order relies on.
        std::erase_if(made, [](const Made& m) { return !m.tween.IsActive(); });
    }
  }
  // Ends what is left while killed, made and sink still exist. The next round uses the same
  // engine, and its frames would otherwise run tweens that point to the locals of this one.
  tween::KillAll();
 }
}

TEST_F(TweenTest, AKillCallbackSeesTheWalkAsItStands) {
  int a = 0, b = 0;
  std::vector<std::string> order;
  // Empty handles declared ahead, so that the first tween's callback can capture them by
  // reference. They are filled in before the kill makes that callback run.
  Tween second, late;
  tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&a).OnKill([&] {
    order.push_back("first");
    second.Kill();                                                  // killed before its visit: skipped
    late.SetTarget(&a);                                             // made later, moved here: visited
    tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&a).SetId("new");  // made now: not visited
  });
  second = tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&a).OnKill([&] { order.push_back("second"); });
  // Shares target b with late, and must play on when late is moved off that target.
  Tween other = tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&b);
  late = tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&b).OnKill([&] { order.push_back("late"); });
  // The count is of tweens this call killed itself: first and late. The second one was killed
  // through its own handle from within the callback, so it is in order but not in the count.
  EXPECT_EQ(tween::KillTarget(&a), 2);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late"}));
  EXPECT_TRUE(tween::IsActive("new"));
  EXPECT_TRUE(other.IsPlaying());
}

TEST_F(TweenTest, DestroyingAnObjectKillsItsTweensAndTheSequencesDrivingThemOnly) {
  GameObject* dot = GameObject::Create("Dot");
  std::vector<std::string> updates, kills;
  // The name is captured by value because the callbacks outlive this call; the two lists are
  // captured by reference and have to outlive the tweens.
  auto watched = [&](Tween tw, std::string name) {
    return tw.OnUpdate([&updates, name] { updates.push_back(name); }).OnKill([&kills, name] { kills.push_back(name); });
  };
  watched(tween::Scale(t, 2.0f, 1.0f), "circle scale");
  watched(tween::Move(dot->transform(), {1, 0, 0}, 1.0f), "dot move");
  // The sequence is tied to the dot only through the scale tween it drives, and that has to be
  // enough to end it with the dot.
  eng::Sequence steps = tween::NewSequence().Append(tween::Scale(dot->transform(), 3.0f, 1.0f));
  watched(steps, "dot sequence");
  watched(tween::Move(t, {0, 1, 0}, 1.0f), "circle move");
  engine.RunFrames(1);
  // Updates run in the order the tweens were made, whatever object they belong to.
  EXPECT_EQ(updates, (std::vector<std::string>{"circle scale", "dot move", "dot sequence", "circle move"}));
  GameObject::Destroy(dot);
  // The kills are checked only after a frame has run, not directly after Destroy.
  engine.RunFrames(1);
  EXPECT_EQ(kills, (std::vector<std::string>{"dot move", "dot sequence"}));
  updates.clear();
  engine.RunFrames(1);
  EXPECT_EQ(updates, (std::vector<std::string>{"circle scale", "circle move"}));
  tween::KillAll();  // while the lists the callbacks write to are still here
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
  GameObject* overlay = GameObject::Create("Overlay");
  tween::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  tween::MoveX(overlay->transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  engine.RunFrames(15);
  eng::Time::timeScale = 0;
  engine.RunFrames(30);
  // Both objects reach 0.25 in the first 15 frames. During the 30 frozen frames only the overlay
  // moves on, by 0.5 to 0.75.
  EXPECT_NEAR(t.position().x, 0.25f, 1e-4f);
  EXPECT_NEAR(overlay->transform().position().x, 0.75f, 1e-4f);
  eng::Time::timeScale = 0.5f;  // half speed: game-time tweens slow down
  engine.RunFrames(30);
  // 30 frames at half speed count as 0.25 s of game time: 0.25 + 0.25 = 0.5.
  EXPECT_NEAR(t.position().x, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(overlay->transform().position().x, 1.0f);
}

TEST_F(TweenTest, PauseRestartAndKeptAlive) {
  float value = 0;
  Tween kept = tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                   .SetEase(Ease::Linear)
                   .SetAutoKill(false);
  engine.RunFrames(15);
  kept.Pause();
  engine.RunFrames(15);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_FALSE(kept.IsPlaying());
  kept.Play();
  engine.RunFrames(15);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(kept.IsActive() && kept.IsComplete());
  kept.Restart();
  // Restart writes the start value at once, without waiting for a frame.
  EXPECT_EQ(value, 0.0f);
  engine.RunFrames(15);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, RotationTakesTheShortestWayOrFullTurns) {
  t.SetLocalEulerAngles({0, 0, 350});
  tween::RotateZ(t, 10, 1.0f).SetEase(Ease::Linear);
  engine.RunFrames(30);
  // The short way from 350 to 10 is +20 degrees, so the middle is 360. The long way would pass
  // 180.
  EXPECT_NEAR(t.rotationZ(), 360.0f, 1e-3f);  // through 0, not back through 180
  engine.RunFrames(30);
  // Compared as a difference of angles, since 370 and 10 are the same rotation.
  EXPECT_NEAR(eng::mathf::DeltaAngle(t.rotationZ(), 10), 0.0f, 1e-3f);

  // A full turn, twice in a row: the second starts again from the wrapped angle.
  t.SetLocalEulerAngles({0, 0, 0});
  for (int turn = 0; turn < 2; ++turn) {
    // If the second turn started from -360 it would already be at its target and read -360 at half
    // time instead of -180.
    tween::LocalRotate(t, {0, 0, -360}, 1.0f, eng::RotateMode::FullTurns).SetEase(Ease::Linear);
    engine.RunFrames(30);
    EXPECT_NEAR(t.localEulerAngles().z, -180.0f, 1e-3f) << turn;
    engine.RunFrames(30);
  }
}

TEST_F(TweenTest, PunchSwingsBothWaysAndReturnsToTheStart) {
  t.SetLocalScale({1, 1, 1});
  // Both start at the resting scale, so they record only real swings. A punch of 0.5 should peak
  // near 1 + 0.5 = 1.5.
  float lowest = 1, highest = 1;
  tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.0f, 6, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    lowest = std::min(lowest, t.localScale().x);
    highest = std::max(highest, t.localScale().x);
  });
  engine.RunFrames(60);
  EXPECT_EQ(t.localScale(), (Vector3{1, 1, 1}));
  EXPECT_NEAR(highest, 1.5f, 0.05f);
  EXPECT_LT(lowest, 0.7f);  // with full elasticity it swings back past the start

  // Without elasticity it never goes below the start.
  lowest = 1;
  tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.0f, 6, 0.0f).OnUpdate([&] { lowest = std::min(lowest, t.localScale().x); });
  engine.RunFrames(60);
  EXPECT_GE(lowest, 1.0f);
  EXPECT_EQ(t.localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
  // A fixed seed, so that the random shake is the same in each run.
  eng::Random::Seed(7);
  t.SetLocalPosition({2, 3, -10});
  float farthest = 0;
  tween::ShakePosition(t, 0.5f, 0.4f, 10, 90).OnUpdate([&] {
    farthest = std::max(farthest, Vector3::Distance(t.position(), {2, 3, -10}));
    // The shake may move x and y only; z has to stay exact in each update.
    EXPECT_EQ(t.position().z, -10.0f);
  });
  engine.RunFrames(15);
  // Guards against a shake that does nothing, which would pass the two checks at the end.
  EXPECT_GT(farthest, 0.1f);
  engine.RunFrames(15);
  EXPECT_LE(farthest, 0.4f + 1e-4f);
  EXPECT_EQ(t.position(), (Vector3{2, 3, -10}));
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
  Tween self;
  int completed = 0, killed = 0;
  // Completes after 6 of the 10 frames. The callback then kills its own tween, another one and
  // finally everything, all while the manager is in the middle of its update.
  self = tween::Scale(t, 2.0f, 0.1f).OnComplete([&] {
    ++completed;
    self.Kill();
    tween::Kill("Other");
    tween::KillAll();
  });
  self.OnKill([&] { ++killed; });
  tween::Move(t, {1, 0, 0}, 5.0f).SetId("Other").OnKill([&] { ++killed; });
  // A tween that kills itself from its update, and one made by a callback.
  Tween quitter;
  quitter = tween::MoveY(t, 1.0f, 1.0f).OnUpdate([&] { quitter.Kill(); });
  engine.RunFrames(10);
  EXPECT_EQ(completed, 1);
  // One call for self and one for the tween with id Other. Both are hit by more than one kill, yet
  // each kill callback may fire only once.
  EXPECT_EQ(killed, 2);
  EXPECT_FALSE(quitter.IsActive());
  EXPECT_EQ(tween::Manager()->ActiveCount(), 0);
}

TEST_F(TweenTest, ThrowingCallbacksAreReportedAndTheFrameGoesOn) {
  std::vector<std::string> reports;
  // Exceptions thrown by callbacks are caught and logged, so the log is the only place to see
  // them. Other message types are left out.
  const int subscription = eng::LogStream::Subscribe([&](const std::string& message, const std::string&, eng::LogType type) {
    if (type == eng::LogType::Exception) reports.push_back(message);
  });
  int completed = 0;
  tween::Scale(t, 2.0f, 0.1f).OnUpdate([] { throw std::runtime_error("bad update"); }).OnComplete([&] { ++completed; });
  float value = 0;
  tween::To([&] { return value; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
  Tween fine = tween::MoveX(t, 1.0f, 1.0f);
  engine.RunFrames(6);
  // The subscriber writes into the local reports, so it has to be removed before the test ends.
  eng::LogStream::Unsubscribe(subscription);
  EXPECT_EQ(completed, 1);  // the throwing update did not stop the tween
  EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
  EXPECT_TRUE(fine.IsPlaying());
  ASSERT_GE(reports.size(), 2u);
  // The scale tween was made first and so is updated first, which puts its report at the front.
  EXPECT_NE(reports.front().find("bad update"), std::string::npos);
  // Six frames were run, so a tween that lived on after its setter threw would have reported more
  // than once.
  EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [](auto& m) { return m.find("bad setter") != std::string::npos; }),
            1);  // a tween whose setter throws is killed
}

TEST_F(TweenTest, DestroyedTargetsEndTheirTweens) {
  struct Glow : eng::ComponentOf<Glow> {
    float level = 0;
  };
  Glow& glow = object->AddComponent<Glow>();
  int killed = 0;
  tween::Scale(t, 2.0f, 1.0f).OnKill([&] { ++killed; });
  // Without SetTarget nothing would link this tween to the component: its lambdas hide the
  // reference to glow, which is gone once the object is destroyed.
  tween::To([&glow] { return glow.level; }, [&glow](float v) { glow.level = v; }, 1.0f, 1.0f)
      .SetTarget(&glow)
      .OnKill([&] { ++killed; });
  GameObject* coin = GameObject::Create("Coin", object);  // a child goes with its parent
  GameObject* survivor = GameObject::Create("Survivor");
  auto s = tween::NewSequence();
  // After 5 frames the sequence is still on its first step, which moves the survivor. It must end
  // all the same, because its second step would move the destroyed coin.
  s.Append(tween::Move(survivor->transform(), {1, 0, 0}, 0.5f)).Append(tween::Move(coin->transform(), {1, 0, 0}, 0.5f));
  Tween unrelated = tween::Move(survivor->transform(), {0, 1, 0}, 1.0f);
  engine.RunFrames(5);
  GameObject::Destroy(object);
  engine.RunFrames(1);
  EXPECT_EQ(killed, 2);
  EXPECT_FALSE(s.IsActive());  // it drove a tween on the coin
  EXPECT_TRUE(unrelated.IsPlaying());
  engine.RunFrames(60);  // nothing touches the freed objects (the sanitizer build checks)
}

TEST_F(TweenTest, DelayedCallOnGameOrRealTime) {
  int game = 0, real = 0;
  tween::DelayedCall(0.5f, [&] { ++game; });
  tween::DelayedCall(0.5f, [&] { ++real; }).SetUpdate(true);
  eng::Time::timeScale = 0;
  // Half a second of real time with game time standing still: only the call set to real time is
  // due.
  engine.RunFrames(30);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  eng::Time::timeScale = 1;
  engine.RunFrames(30);
  EXPECT_EQ(game, 1);
}

}  // namespace
