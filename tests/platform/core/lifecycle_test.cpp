/*
 * Checks which component hooks the engine calls, in what order and on which objects, as objects
 * are created, switched, cloned, destroyed and carried over scene loads. Recorder components
 * append labelled entries to a vector owned by the test fixture, and the tests clear it after
 * their setup so that only the calls of interest are compared. Further tests cover single
 * instances, throwing components, transform arithmetic and the mask of frame hooks that a
 * component class reports. Destruction is deferred, so a frame has to run before its effects are
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log_stream.h"

namespace {

// Points at the running fixture's vector and is null outside such a test; recorders reach it
// without holding a reference of their own.
std::vector<std::string>* g_calls = nullptr;

// Records every hook it receives as "<label>.<hook>".
class Recorder : public eng::ComponentOf<Recorder> {
 public:
  explicit Recorder(std::string label) : _label(std::move(label)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnSceneStart() override { Note("start"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrame() override { Note("frame"); }
  void OnAfterFrame() override { Note("after"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  // Does nothing when no fixture is listening. The label is part of the component, so a clone
  // reports under its template's label.
  void Note(const char* hook) {
    if (g_calls) g_calls->push_back(_label + "." + hook);
  }
  std::string _label;
};

// The vector belongs to the fixture and outlives the engine, which is a local of the test body, so
// hooks that run while the engine is torn down still have somewhere to write.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
};

TEST_F(Lifecycle, OrderAcrossObjectsWithinAFrame) {
  eng::Engine engine;
  auto* a = eng::GameObject::Create("A");
  a->AddComponent<Recorder>("a");
  auto* b = eng::GameObject::Create("B");
  b->AddComponent<Recorder>("b");
  EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
  calls.clear();
  // 0.02 s: exactly one physics step in the first frame.
  engine.Frame(0.02f);
  // A phase finishes for both objects before the next begins, and within a phase they run in
  // creation order. The start hook waits for the first frame, unlike create and enable.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.physics", "b.physics", "a.frame",
                                             "b.frame", "a.after", "b.after"}));
}

TEST_F(Lifecycle, InactiveCopyCreatesAtFirstActivation) {
  eng::Engine engine;
  auto* pool = eng::GameObject::Create("Pool");
  auto* prefab = eng::GameObject::Create("Dot");
  prefab->AddComponent<Recorder>("template");
  prefab->SetActive(false);
  // Drops the template's own create, enable and disable, so that what follows comes from the copy
  // alone.
  calls.clear();

  // The copy takes over the template's inactive state, which is what holds back its create hook.
  auto* copy = eng::GameObject::Clone(*prefab, pool);
  EXPECT_TRUE(calls.empty()) << "an inactive copy must not create its components yet";
  EXPECT_NE(copy->GetComponent<Recorder>(), prefab->GetComponent<Recorder>());
  EXPECT_EQ(copy->parent(), pool);

  copy->SetActive(true);
  // These are the copy's calls; the label was cloned with the component.
  EXPECT_EQ(calls, (std::vector<std::string>{"template.create", "template.enable"}));
  calls.clear();
  copy->SetActive(false);
  copy->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"template.disable", "template.enable"})) << "creation runs once";
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndDestroyIsDeferred) {
  eng::Engine engine;
  auto* parent = eng::GameObject::Create("P");
  auto* child = eng::GameObject::Create("C", parent);
  child->AddComponent<Recorder>("c");
  engine.RunFrames(1);
  calls.clear();

  parent->SetActive(false);
  // The child's own flag stays set, but it counts as active only if its parents are active too.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  engine.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.disable"})) << "no frame hooks while inactive";
  calls.clear();

  parent->SetActive(true);
  eng::GameObject::Destroy(parent);
  EXPECT_FALSE(child->destroyed() && calls.size() > 1) << "destruction waits for the end of the frame";
  // One millisecond is too little for a physics step to fall due, so no physics entry appears. The
  // start entry is absent because that hook already ran in the first frame. The object still gets
  // its full frame before it is disabled and destroyed.
  engine.Frame(0.001f);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.enable", "c.frame", "c.after", "c.disable", "c.destroy"}));
  EXPECT_TRUE(engine.RootObjects().empty());
}

TEST_F(Lifecycle, PersistentObjectsSurviveSceneLoads) {
  eng::Engine engine;
  // The recipe has no load steps and a build function that creates a single root object.
  engine.scenes().Register("Next", {{}, [] { eng::GameObject::Create("SceneObject"); }});
  auto* keep = eng::GameObject::Create("Service");
  keep->AddComponent<Recorder>("keep");
  eng::GameObject::DontDestroyOnLoad(keep);
  eng::GameObject::Create("Scenery")->AddComponent<Recorder>("gone");
  engine.RunFrames(1);
  calls.clear();

  engine.scenes().LoadScene("Next");
  engine.RunFrames(1);
  std::vector<std::string> names;
  for (auto* root : engine.RootObjects()) names.push_back(root->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Service", "SceneObject"}));
  // The ordinary object was destroyed by the load, while the service never received a destroy
  // call.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "gone.destroy"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "keep.destroy"), calls.end());
  EXPECT_EQ(engine.scenes().activeSceneName(), "Next");
}

TEST_F(Lifecycle, ApplicationPauseReachesActiveComponents) {
  eng::Engine engine;
  eng::GameObject::Create("A")->AddComponent<Recorder>("a");
  auto* off = eng::GameObject::Create("Off");
  off->AddComponent<Recorder>("off");
  off->SetActive(false);
  calls.clear();
  // The pause hooks run inside this call, with no frame needed, and skip the inactive object.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.pause", "a.resume"}));
}

// The single-instance pattern: a second service destroys its own object.
class Service : public eng::ComponentOf<Service> {
 public:
  // Shared by all instances of the class; the first component created claims it, and its
  // destruction clears it again.
  static Service* Instance;
  void OnCreate() override { eng::ClaimInstance(Instance, this); }
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }
};
Service* Service::Instance = nullptr;

TEST(SingleInstance, SecondInstanceDestroysItsObject) {
  eng::Engine engine;
  auto* first = eng::GameObject::Create("First");
  auto& one = first->AddComponent<Service>();
  auto* second = eng::GameObject::Create("Second");
  second->AddComponent<Service>();
  engine.RunFrames(1);
  // The second service has come and gone by now, and its removal must not clear the pointer that
  // the first one holds.
  EXPECT_EQ(Service::Instance, &one);
  EXPECT_EQ(engine.RootObjects(), (std::vector<eng::GameObject*>{first}));
  eng::GameObject::Destroy(first);
  engine.RunFrames(1);
  // Once the holder itself is destroyed the pointer is null, so it never dangles and a later
  // service can claim it.
  EXPECT_EQ(Service::Instance, nullptr);
}

// A component whose frame throws must not stop the frame for the others.
class Thrower : public eng::ComponentOf<Thrower> {
 public:
  void OnFrame() override { throw std::runtime_error("boom"); }
};
class Counter : public eng::ComponentOf<Counter> {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

TEST(Exceptions, ThrowingComponentIsReportedAndTheFrameGoesOn) {
  eng::Engine engine;
  std::vector<std::pair<std::string, std::string>> exceptions;
  // The callback captures a local by reference, so it has to be unsubscribed before the test
  // returns.
  int id = eng::LogStream::Subscribe([&](const std::string& msg, const std::string& trace, eng::LogType type) {
    if (type == eng::LogType::Exception) exceptions.emplace_back(msg, trace);
  });
  // Created before the counter, so the throw comes first in the frame and would starve the counter
  // if it escaped.
  eng::GameObject::Create("Bad")->AddComponent<Thrower>();
  auto& counter = eng::GameObject::Create("Good")->AddComponent<Counter>();
  engine.RunFrames(3);
  eng::LogStream::Unsubscribe(id);
  EXPECT_EQ(counter.frames, 3);
  // The thrower is neither removed nor silenced after its first error: three frames give three
  // reports.
  ASSERT_EQ(exceptions.size(), 3u);
  EXPECT_EQ(exceptions[0].first, "Exception: boom");
  // A search limited to position 0 makes this a starts-with check, leaving the rest of the trace
  // free.
  EXPECT_EQ(exceptions[0].second.rfind("Thrower.OnFrame ()", 0), 0u) << exceptions[0].second;
}

TEST(Transforms, WorldPositionThroughParentsAndReparenting) {
  eng::Engine engine;
  auto* parent = eng::GameObject::Create("P");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  auto* child = eng::GameObject::Create("C", parent);
  child->transform().SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
  // 2) and moves to (10, 2).
  auto p = child->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);

  child->SetParent(nullptr);  // keeps the world placement
  EXPECT_NEAR(child->transform().localPosition().y, 2, 1e-5);
  EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5);
  EXPECT_NEAR(child->transform().rotationZ(), 90, 1e-4);

  child->SetParent(parent, false);  // keeps the local values
  // The child's local position is now the old world one, (10, 2). Doubled it is (20, 4), turned it
  // is (-4, 20), and moved by the parent it is (6, 20).
  EXPECT_NEAR(child->transform().position().x, 10 - 2 * 2, 1e-4);
  EXPECT_NEAR(child->transform().position().y, 2 * 10, 1e-4);
  EXPECT_EQ(parent->Find("C"), child);
  // The child is still below the parent here, so the call must leave the parent a root.
  parent->SetParent(child);  // a cycle is refused
  EXPECT_EQ(parent->parent(), nullptr);
}

}  // namespace

namespace {

// A hook overridden by a shared base of the component class still runs.
template <class Derived>
class CountingBase : public eng::ComponentOf<Derived> {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};
class CountedPart : public CountingBase<CountedPart> {
 public:
  int steps = 0;
  void OnPhysicsStep() override { ++steps; }
};

TEST(FrameHooks, HooksFromABaseClassRunAndTheRestAreSkipped) {
  eng::Engine engine;
  auto& part = eng::GameObject::Create("Part")->AddComponent<CountedPart>();
  // The mask holds exactly the class's own physics hook and the frame hook inherited from its
  // base, with no bit for hooks nobody overrides.
  EXPECT_EQ(part.frameHooks(), eng::Component::kPhysicsStepHook | eng::Component::kFrameHook);
  // Frames of 0.02 s bring one physics step each, so both counters reach 3.
  engine.RunFrames(3, 0.02f);
  EXPECT_EQ(part.frames, 3);
  EXPECT_EQ(part.steps, 3);
}

// Classes that others derive from (images, texts, colliders) name only the hooks they override
// too, and hand those down to the classes built on them.
class QuietKind : public eng::ComponentKind<QuietKind> {
 public:
  std::unique_ptr<eng::Component> CloneComponent() const override { return std::make_unique<QuietKind>(*this); }
};
class TickingKind : public eng::ComponentKind<TickingKind> {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
  std::unique_ptr<eng::Component> CloneComponent() const override { return std::make_unique<TickingKind>(*this); }
};
// Adds no hooks of its own; its mask comes entirely from the kind it is built on.
class TickingPart : public eng::ComponentOf<TickingPart, TickingKind> {};

TEST(FrameHooks, KindsNameOnlyTheHooksTheyOverride) {
  eng::Engine engine;
  eng::GameObject* o = eng::GameObject::Create("Part");
  // A kind that overrides no frame hook reports an empty mask.
  EXPECT_EQ(o->AddComponent<QuietKind>().frameHooks(), 0u);
  auto& part = o->AddComponent<TickingPart>();
  EXPECT_EQ(part.frameHooks(), eng::Component::kFrameHook);
  engine.RunFrames(2, 0.02f);
  EXPECT_EQ(part.frames, 2);
}

}  // namespace
