// A frame of steady play allocates nothing: with a level being played as a player plays it (the
// stick pushed around, the circle firing whenever it stands still, the HUD up and every other
// screen put away) and drawn every frame, the whole frame (the components' hooks, the
// routines and tweens, physics, the UI's layout and raycast, input, sound, the ad services, the
// draw list and the software renderer) takes no memory from the heap. Counted with a replacement
// of the global allocation functions that counts only while a test asks it to.
//
// A failing count prints where the counted allocations came from (the first few call stacks); to
// see every one, break on NoteCountedAllocation in a debugger.
#include <execinfo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "gameplay/joystick/joystick_controller.h"
#include "marketing/marketing_settings.h"
#include "platform/net/dev_server_fixture.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/pools/pool_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/screen.h"
#include "services/save/save_game_controller.h"
#include "settings/scene_settings.h"
#include "support/fresh_game_data.h"
#include "ui/game_screens.h"
#include "ui/ui_controller.h"

// The sanitizers bring allocation functions of their own; the count runs in the plain build.
#if defined(__SANITIZE_ADDRESS__)
#define GAME_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef GAME_COUNTS_ALLOCATIONS
#define GAME_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
// Only the frame's own thread counts: the HTTP worker, the development server and the file sync
// do their work beside the frames.
thread_local bool t_frameThread = false;

// The call stacks of the first counted allocations, kept in place (taking them allocates nothing).
constexpr int kKeptStacks = 12;
constexpr int kStackDepth = 40;
struct AllocationStack {
  std::size_t size = 0;
  int depth = 0;
  void* frames[kStackDepth];
};
AllocationStack g_stacks[kKeptStacks];
int g_stacksKept = 0;

// Prints the kept stacks (once the count is over: printing allocates).
void PrintAllocationStacks() {
  for (int i = 0; i < g_stacksKept; ++i) {
    std::fprintf(stderr, "counted allocation %d (%zu bytes) from:\n", i + 1, g_stacks[i].size);
    backtrace_symbols_fd(g_stacks[i].frames, g_stacks[i].depth, 2);
  }
}
}  // namespace

#if GAME_COUNTS_ALLOCATIONS
// Out of line so that a debugger can stop on every counted allocation and show its caller.
extern "C" __attribute__((noinline)) void NoteCountedAllocation(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_stacksKept < kKeptStacks) {
    AllocationStack& stack = g_stacks[g_stacksKept++];
    stack.size = size;
    stack.depth = backtrace(stack.frames, kStackDepth);
  }
  asm volatile("" : : "r"(size) : "memory");
}

namespace {
void* Allocate(std::size_t size) {
  if (t_frameThread && g_counting.load(std::memory_order_relaxed)) NoteCountedAllocation(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace game {
namespace {

using eng::Vector2;
using testing::State;
using testing::UIType;

constexpr float kFrame = 1.0f / 60;
constexpr int kCycle = 150;  // frames of one round of play: 100 steering, 50 standing and firing

// The stick's base in screen pixels.
Vector2 StickCentre() {
  const eng::RectTransform* rect = eng::RectTransform::Of(JoystickController::Instance->gameObject());
  return rect->worldRect().Center();
}

// The way to the nearest dot, as a unit vector (none when no dot is left).
Vector2 TowardsNearestDot() {
  const eng::Vector3 at = PlayerController::Instance->PlayerTransform()->position();
  Vector2 best;
  float bestDistance = 1e9f;
  for (const eng::GameObject* dot : WorldController::Instance->PickUpObjectList()) {
    if (!dot->activeInHierarchy()) continue;
    const eng::Vector3 p = dot->transform().position();
    const Vector2 way{p.x - at.x, p.y - at.y};
    if (const float d = way.Length(); d > 1e-3f && d < bestDistance) {
      bestDistance = d;
      best = way / d;
    }
  }
  return best;
}

// How the stick is pushed while steering.
enum class Steering {
  Circles,      // once round the stick each round: the circle loops near where it stands
  TowardsDots,  // at the nearest dot: the circle eats
};

// One frame of a player's round: a finger on the stick, pushed for two thirds of the round, then
// lifted, so that the circle stands and fires; again.
void PlayerInput(int frame, Vector2 stick, Steering steering) {
  eng::Input& input = eng::Input::Get();
  const int step = frame % kCycle;
  constexpr int kSteer = 100;
  constexpr float kPush = 70;
  if (step < kSteer) {
    const float angle = 6.2831853f * static_cast<float>(step) / kSteer;
    const Vector2 way = steering == Steering::TowardsDots ? TowardsNearestDot() : Vector2{std::cos(angle), std::sin(angle)};
    const Vector2 at = stick + way * kPush;
    if (step == 0) input.InjectPointerDown(0, stick);
    input.InjectPointerMove(0, at);
  } else if (step == kSteer) {
    input.InjectPointerUp(0);
  }
}

// The save file as it stands: each write replaces it, so a new inode or time means a save.
struct SaveFileStamp {
  ino_t inode = 0;
  timespec written{};
  bool operator==(const SaveFileStamp& o) const {
    return inode == o.inode && written.tv_sec == o.written.tv_sec && written.tv_nsec == o.written.tv_nsec;
  }
};
SaveFileStamp StampOf(const char* path) {
  struct stat st{};
  if (::stat(path, &st) != 0) return {};
  return {st.st_ino, st.st_mtim};
}

struct PlayCount {
  long allocations = 0;     // in frames that wrote no save
  long worst = 0;           // ... the most in one of them
  int saveFrames = 0;       // frames that wrote the save file
  long saveAllocations = 0;  // ... and what they took
};

class SteadyFrame : public testing::GameScreensTest {
 protected:
  // Plays `frames` frames of the round, counting from `frame`.
  PlayCount Play(int& frame, int frames, bool count, Steering steering) {
    const Vector2 stick = StickCentre();
    const std::string savePath = SaveGameController::FilePath();
    PlayCount result;
    g_allocations = 0;
    g_stacksKept = 0;
    g_counting = count;
    for (int end = frame + frames; frame < end; ++frame) {
      const SaveFileStamp saveBefore = StampOf(savePath.c_str());
      const long before = g_allocations;
      const int stacksBefore = g_stacksKept;
      PlayerInput(frame, stick, steering);
      engine->Frame(kFrame);
      const long made = g_allocations - before;
      const bool saved = !(StampOf(savePath.c_str()) == saveBefore);
      if (!saved) {
        result.allocations += made;
        result.worst = std::max(result.worst, made);
      } else {
        ++result.saveFrames;
        result.saveAllocations += made;
        g_stacksKept = stacksBefore;  // the save's own work is counted apart
      }
    }
    g_counting = false;
    return result;
  }

  // From the menu into a run, up to play, drawing every frame from then on.
  void StartPlaying() {
    // The ads, the cross-promotion and the analytics talk to the development server, as they
    // would to their real peers: the banner shows, the events are taken.
    const MarketingSettings marketing = MarketingSettings::FromSceneSettings();
    server = std::make_unique<devserver::DevServer>(testing_net::DevServerOptions(marketing.aesKey, marketing.aesIvBase64));
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    const std::string base = server->baseUrl();
    SceneSettings::Set("marketing", {{"adFeedBaseURL", base + "/ad?d={dataobject}&p=u&size=320x50&type=0"},
                                     {"tessalineServerURL", base},
                                     {"houseAdsURL", base},
                                     {"analyticsURL", base + "/matomo.php"},
                                     {"caFile", server->caFile()}});
    // Enemies that neither chase nor fire: the counted frames must stay in play whatever the
    // field's draw (a lost run would count the game-over screens instead).
    SceneSettings::Set("enemies", {{"minFireRate", 1000}, {"maxFireRate", 1000}, {"followZoneRadius", 0.01},
                                   {"attackZoneRadius", 0.01}});
    t_frameThread = true;
    void* frames[4];
    backtrace(frames, 4);  // its first call loads what it needs, from the heap
    Start(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
    PlayFromMenu();
    // The banner sits over the tutorial's close button (a fault of its own, for the screens): the
    // button is pressed from the keyboard.
    if (Active() == UIType::Tutorial) {
      eng::EventSystem::Submit(*Find(UIType::Tutorial, "Close Button"));
      Seconds(2);
    }
    ASSERT_EQ(Active(), UIType::Game);
    for (int i = 0; i < 600 && WorldController::Instance->GameState() != State::GamePlaying; ++i) Frames(1);
    ASSERT_EQ(WorldController::Instance->GameState(), State::GamePlaying);
    ASSERT_NE(JoystickController::Instance, nullptr);
    render->SetEnabled(true);
  }
  // Rounds for the buffers and caches to reach their working sizes, with the circle firing fast
  // for a while so that every pooled bullet and label has been out once (a pool hands out its
  // copies in turn, and each copy's lists grow on its first use).
  void WarmUp(int& frame, Steering steering) {
    ShowEveryIdleDotOnce();
    PlayerController& player = *PlayerController::Instance;
    PlayerController::Settings settings{player.MovementSpeed(), player.Size(), player.TurnRate(), player.FireRate()};
    PlayerController::Settings rapid = settings;
    rapid.fireRate = 0.02f;
    player.Configure(rapid);
    Play(frame, 2 * kCycle, false, steering);
    settings.size = player.Size();
    player.Configure(settings);
    Play(frame, 2 * kCycle, false, steering);
  }

  // The dots a hit scatters come from the pool in turn as well; a copy's first showing readies its
  // collider and its sprite. Each idle copy is shown once, out of everyone's way, and put back.
  static void ShowEveryIdleDotOnce() {
    PoolController& pools = *PoolController::Instance;
    WorldController& world = *WorldController::Instance;
    const eng::GameObject* next = pools.GetPooledObject(PoolController::PoolType::Pickup);
    ASSERT_TRUE(next && next->parent());
    const std::size_t idle = next->parent()->childCount();
    std::vector<eng::GameObject*> shown;
    for (std::size_t i = 0; i < idle; ++i)
      if (eng::GameObject* dot = world.SpawnPickup({15.5f, 19.5f})) shown.push_back(dot);
    for (eng::GameObject* dot : shown) {
      world.RemovePickupFromList(dot);
      pools.ReturnPooledObject(PoolController::PoolType::Pickup, dot);
    }
  }

  std::unique_ptr<devserver::DevServer> server;

  // It was play as a player sees it: the run went on, every frame was drawn, the HUD on top.
  void ExpectPlayedOn(int drawnBefore, int frames) {
    EXPECT_EQ(WorldController::Instance->GameState(), State::GamePlaying);
    EXPECT_FALSE(PlayerController::Instance->IsDead());
    EXPECT_EQ(render->framesRendered() - drawnBefore, frames);
    EXPECT_EQ(Active(), UIType::Game);
  }
};

// Steering, standing and firing, with the HUD and the banner up and every other screen put away.
// A glyph new to an atlas on the way (a size label meeting a digit for the first time) goes up to
// the renderer as the rows it changed, through a fixed buffer.
TEST_F(SteadyFrame, ADrawnLevelAllocatesNothingFrameAfterFrame) {
  if (!GAME_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the sanitizers replace the allocation functions";
  ASSERT_NO_FATAL_FAILURE(StartPlaying());
  int frame = 0;
  WarmUp(frame, Steering::Circles);
  const int drawnBefore = render->framesRendered();
  const PlayCount played = Play(frame, 2 * kCycle, true, Steering::Circles);
  EXPECT_EQ(played.allocations + played.saveAllocations, 0)
      << "worst frame: " << played.worst << " allocations; " << played.saveFrames << " frames wrote the save file";
  if (HasFailure()) PrintAllocationStacks();
  ExpectPlayedOn(drawnBefore, 2 * kCycle);
}

// Eating: a dot eaten writes the whole save file at once (its coins and mission progress: the
// save's own work, counted apart here); everything else is free of the heap: the "+ 1" growing
// and the size labels shrinking as the camera draws back meet the same few glyph caches, and the
// camera's pans and the HUD's flashes build their sequences from kept blocks and step lists.
TEST_F(SteadyFrame, EatingDotsAllocatesNothingButTheSave) {
  if (!GAME_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the sanitizers replace the allocation functions";
  ASSERT_NO_FATAL_FAILURE(StartPlaying());
  int frame = 0;
  WarmUp(frame, Steering::TowardsDots);
  const int dotsBefore = PlayerController::Instance->DotsEaten();
  const int drawnBefore = render->framesRendered();
  const PlayCount played = Play(frame, 2 * kCycle, true, Steering::TowardsDots);
  EXPECT_EQ(played.allocations, 0) << "worst frame: " << played.worst << " allocations";
  if (HasFailure()) PrintAllocationStacks();
  std::printf("%d frames wrote the save file, taking %ld allocations\n", played.saveFrames, played.saveAllocations);
  EXPECT_GT(PlayerController::Instance->DotsEaten(), dotsBefore);
  ExpectPlayedOn(drawnBefore, 2 * kCycle);
}

// The save file written as play writes it, once a frame with a change: the text goes into a
// buffer kept from write to write, the temporary file's name is made on the stack and the flush is
// queued in a kept string, so a write takes nothing from the heap.
TEST(SaveFileWrite, WritingTheSaveFileAllocatesNothing) {
  if (!GAME_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the sanitizers replace the allocation functions";
  testing_support::FreshGameData data(testing_support::FreshGameData::AgeGate::Asked,
                                      testing_support::FreshGameData::Settings::Defaults);
  eng::Engine engine;
  auto& save = eng::GameObject::Create("Save")->AddComponent<SaveGameController>();
  engine.RunFrames(1);
  auto payACoin = [&save] {
    ++save.SaveGameData().Coin;
    save.SaveGame();
  };
  payACoin();  // the buffers reach their size
  save.FlushSaveFile();
  t_frameThread = true;
  g_allocations = 0;
  g_stacksKept = 0;
  g_counting = true;
  for (int i = 0; i < 50; ++i) payACoin();
  g_counting = false;
  t_frameThread = false;
  EXPECT_EQ(g_allocations, 0);
  if (HasFailure()) PrintAllocationStacks();
  save.FlushSaveFile();
  EXPECT_EQ(SaveGameController::Instance, &save);
}

}  // namespace
}  // namespace game
