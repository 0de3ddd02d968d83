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

namespace eng {

class Engine;

struct SceneRecipe {
  std::vector<std::function<void()>> loadSteps;  // content work, run in order before the build
  std::function<void()> build;                   // creates the scene's objects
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

 private:
  friend class Engine;
  void AdvanceLoad();    // start of each frame
  void SwitchIfReady(Engine& engine);  // end of each frame
  void Activate(Engine& engine, const std::string& name);

  std::map<std::string, SceneRecipe> _recipes;
  std::string _active;
  std::shared_ptr<AsyncSceneLoad> _loading;
  std::string _syncPending;
};

}  // namespace eng
