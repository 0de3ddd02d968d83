// Steady play allocates nothing: once a level is under way, a frame of the game (physics, every
// component, the routines, the tweens, the UI's layout) takes no memory from the heap. Counted with
// a replacement of the global allocation functions that counts only while a test asks it to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <execinfo.h>
#include <unistd.h>

#include "gameplay/player/player_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "scene/scene_settings.h"
#include "scene/scenes.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* g_traces[400][10];
int g_depth[400];
void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) {
    long n = g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (n < 400) { g_counting = false; g_depth[n] = backtrace(g_traces[n], 10); g_counting = true; }
  }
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

namespace {

using game::WorldController;

TEST(SteadyFrame, APlayingLevelAllocatesNothingFrameAfterFrame) {
  const auto data = std::filesystem::temp_directory_path() / "steady_frame_allocation_test";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  eng::Application::persistentDataPath = data.string();
  std::string error;
  ASSERT_TRUE(game::SceneSettings::Load(game::SceneSettings::AssetsDir(), "", error)) << error;
  eng::Random::Seed(7);
  eng::Engine engine;
  game::RegisterScenes(engine);
  engine.scenes().LoadScene(game::kGameScene);
  for (int i = 0; i < 600 && !(WorldController::Instance &&
                               WorldController::Instance->GameState() == WorldController::GameStateType::GamePlaying);
       ++i)
    engine.Frame(1.0f / 60);
  ASSERT_NE(WorldController::Instance, nullptr);
  ASSERT_EQ(WorldController::Instance->GameState(), WorldController::GameStateType::GamePlaying);
  // A player big enough to outlast the level's enemies for the whole count.
  for (int i = 0; i < 60; ++i) game::PlayerController::Instance->Grow();
  engine.RunFrames(1200);  // the enemies set off, the pools and buffers reach their working sizes
  g_allocations = 0;
  g_counting = true;
  long worstFrame = 0;
  for (int i = 0; i < 300; ++i) {
    const long before = g_allocations;
    engine.Frame(1.0f / 60);
    worstFrame = std::max(worstFrame, g_allocations - before);
  }
  g_counting = false;
  for (int k = 0; k < 200 && k < g_allocations; ++k) { fprintf(stderr, "TRACE %d\n", k); backtrace_symbols_fd(g_traces[k], g_depth[k], 2); }
  EXPECT_EQ(g_allocations, 0) << "worst frame: " << worstFrame << " allocations";
  std::filesystem::remove_all(data);
}

}  // namespace
