#pragma once
// Scenes are built by code: a recipe names the heavy content work to do while the scene loads in
// the background (generating sprites, synthesising sounds), and the build step that creates its
// objects. Loading asynchronously runs that work over several frames, reports real progress, and
// can hold back the switch until allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace eng {

class Engine;

struct SceneRecipe {
  // Work spread over frames: given the frame's budget in seconds, it does some and returns true
  // once it is all done.
  using WarmUp = std::function<bool(float budgetSeconds)>;

  std::vector<std::function<void()>> loadSteps;  // content work, run in order before the build
  std::function<void()> build;                   // creates the scene's objects
  // Or the build cut into steps, so that switching to the scene stalls no frame: a background load
  // runs one step a frame once activation is allowed, while the scene being left stays up and
  // running. The new objects' components are created as their step builds them, but start (and
  // get their frame callbacks) only after the last step, and the old scene goes then: once built,
  // the scene is what building it at once gives. A switch with LoadScene runs every step at once.
  // Until it starts, the scene's bodies are held out of the physics step and its canvases are not
  // drawn.
  std::vector<std::function<void()>> buildSteps = {};
  // With build steps, in a window: made after the last step and run a frame's budget at a time
  // before the old scene goes, to make ready what the new scene's first frame would otherwise pay
  // for at once (the glyphs of its texts). Headless runs, which draw nothing, skip it.
  std::function<WarmUp()> makeWarmUp = {};
};

class AsyncSceneLoad {
 public:
  // 0 to 0.9 while the content loads; 0.9 while held back; 1 once the scene is active.
  float progress() const;
  bool isDone() const { return _done; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return _name; }

 private:
  friend class SceneManager;
  std::string _name;
  std::size_t _stepsDone = 0, _stepsTotal = 0;
  std::size_t _buildStepsDone = 0;
  SceneRecipe::WarmUp _warmUp;
  bool _done = false;
};

class SceneManager {
 public:
  void Register(const std::string& name, SceneRecipe recipe);
  bool Has(const std::string& name) const { return _recipes.count(name) != 0; }
  // Switches at the end of this frame, doing the whole load at once.
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return _active; }
  // Seconds of content work one frame may spend on a background load.
  float loadBudgetSeconds = 0.008f;
  // A scene is being built a step a frame: the components it has made wait to start.
  bool buildingInSteps() const { return _building != nullptr; }

 private:
  friend class Engine;
  void AdvanceLoad();    // start of each frame
  void SwitchIfReady(Engine& engine);  // end of each frame
  void Activate(Engine& engine, const std::string& name);
  void BuildStep(Engine& engine);  // the next step of the scene being built in steps
  void LeaveOldScene(Engine& engine);

  std::shared_ptr<AsyncSceneLoad> _building;
  std::vector<Handle<GameObject>> _leaving;  // the old scene's roots while the new one builds
  std::map<std::string, SceneRecipe> _recipes;
  std::string _active;
  std::shared_ptr<AsyncSceneLoad> _loading;
  std::string _syncPending;
};

}  // namespace eng
