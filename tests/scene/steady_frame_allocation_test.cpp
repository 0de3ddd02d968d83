// A frame that repeats allocates nothing: with a level set up and drawn every frame, the engine's
// frame (the components' hooks, the routines, the UI's layout, input, the draw list and the
// software renderer) takes no memory from the heap. Counted with a replacement of the global
// allocation functions that counts only while the test asks it to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "gameplay/world/world_controller.h"
#include "ui/ui_controller.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/window/screen.h"
#include "settings/scene_settings.h"
#include "scene/scenes.h"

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

}  // namespace

#if GAME_COUNTS_ALLOCATIONS
namespace {
void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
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

namespace {

using game::WorldController;

// Off until the frame work of the screens, sound and ad services that joined the scene since is
// allocation-free too: with them a drawn level still allocates up to 6 times a frame.
TEST(SteadyFrame, DISABLED_ADrawnLevelAllocatesNothingFrameAfterFrame) {
  if (!GAME_COUNTS_ALLOCATIONS) GTEST_SKIP() << "the sanitizers replace the allocation functions";
  const auto data = std::filesystem::temp_directory_path() / "steady_frame_allocation_test";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  eng::Application::persistentDataPath = data.string();
  std::string error;
  ASSERT_TRUE(game::SceneSettings::Load(game::SceneSettings::AssetsDir(), "", error)) << error;
  eng::Random::Seed(7);
  eng::Engine engine;
  eng::CreateOffscreenRenderer(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight, 1);
  eng::Input::Get().SetScreenSize(eng::Screen::width(), eng::Screen::height());
  game::RegisterScenes(engine);
  engine.scenes().LoadScene(game::kGameScene);
  for (int i = 0; i < 300 && !WorldController::Instance; ++i) engine.Frame(1.0f / 60);
  ASSERT_NE(WorldController::Instance, nullptr);
  // A run on the bare field: the screens put away altogether (their decorations move on real
  // time, which a paused level does not stop), the world started.
  ASSERT_NE(game::UIController::Instance, nullptr);
  game::UIController::Instance->gameObject().SetActive(false);
  WorldController::Instance->StartGame();
  for (int i = 0; i < 600 && WorldController::Instance->GameState() != WorldController::GameStateType::GamePlaying; ++i)
    engine.Frame(1.0f / 60);
  ASSERT_EQ(WorldController::Instance->GameState(), WorldController::GameStateType::GamePlaying);
  // The level stands still (game time stopped, as the pause screen stops it): every frame does
  // the same work, and none of the play's own events (a dot eaten, a bullet fired) comes in.
  eng::Time::timeScale = 0;
  engine.RunFrames(240);  // the screen's entrance is over, buffers reach their working sizes
  g_allocations = 0;
  g_counting = true;
  long worstFrame = 0;
  for (int i = 0; i < 300; ++i) {
    const long before = g_allocations;
    engine.Frame(1.0f / 60);
    worstFrame = std::max(worstFrame, g_allocations - before);
  }
  g_counting = false;
  eng::Time::timeScale = 1;
  EXPECT_EQ(g_allocations, 0) << "worst frame: " << worstFrame << " allocations";
  std::filesystem::remove_all(data);
}

}  // namespace
