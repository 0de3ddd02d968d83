#include "platform/core/scene.h"

#include <chrono>

#include "platform/core/engine.h"
#include "platform/core/log_stream.h"

namespace eng {

float AsyncSceneLoad::progress() const {
  if (_done) return 1.0f;
  // Exactly 0.9 once every step is done: 0.9f * n / n need not round back to 0.9f, and a load
  // held back until 0.9 would then wait forever.
  if (_stepsDone >= _stepsTotal) return 0.9f;
  return 0.9f * static_cast<float>(_stepsDone) / static_cast<float>(_stepsTotal);
}

void SceneManager::Register(const std::string& name, SceneRecipe recipe) { _recipes[name] = std::move(recipe); }

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    LogStream::EngineLog("Scene \"" + name + "\" is not registered");
    return;
  }
  _syncPending = name;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncSceneLoad>();
  op->_name = name;
  if (!Has(name)) {
    LogStream::EngineLog("Scene \"" + name + "\" is not registered");
    return op;
  }
  op->_stepsTotal = _recipes[name].loadSteps.size();
  _loading = op;
  return op;
}

void SceneManager::AdvanceLoad() {
  if (!_loading || _loading->_stepsDone >= _loading->_stepsTotal) return;
  auto& steps = _recipes[_loading->_name].loadSteps;
  // Headless runs take one step a frame so that a run replays exactly; a window spends a budget.
  const bool oneStep = Engine::Get().settings().headless || loadBudgetSeconds <= 0;
  auto start = std::chrono::steady_clock::now();
  do {
    steps[_loading->_stepsDone]();
    ++_loading->_stepsDone;
  } while (!oneStep && _loading->_stepsDone < _loading->_stepsTotal &&
           std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count() < loadBudgetSeconds);
}

void SceneManager::SwitchIfReady(Engine& engine) {
  if (!_syncPending.empty()) {
    std::string name = std::move(_syncPending);
    _syncPending.clear();
    if (_loading && _loading->_name == name) _loading.reset();
    if (_building) {
      // Whatever was half built goes with the scene it was to replace.
      LeaveOldScene(engine);
      _building.reset();
    }
    for (auto& step : _recipes[name].loadSteps) step();
    Activate(engine, name);
    return;
  }
  if (_building) {
    BuildStep(engine);
    return;
  }
  if (_loading && _loading->_stepsDone >= _loading->_stepsTotal && _loading->allowSceneActivation) {
    auto op = std::move(_loading);
    _loading.reset();
    if (!_recipes[op->_name].buildSteps.empty()) {
      // Built a step a frame beside the scene still shown; the old scene goes after the last step.
      for (GameObject* root : engine.RootObjects())
        if (!root->persistent()) _leaving.emplace_back(root);
      for (auto* s : engine._systems) s->OnSceneUnloaded();
      _building = std::move(op);
      BuildStep(engine);
      return;
    }
    Activate(engine, op->_name);
    op->_done = true;
  }
}

void SceneManager::BuildStep(Engine& engine) {
  const SceneRecipe& recipe = _recipes[_building->_name];
  auto& steps = recipe.buildSteps;
  if (_building->_buildStepsDone < steps.size()) {
    steps[_building->_buildStepsDone++]();
    if (!_building || _building->_buildStepsDone < steps.size()) return;
    if (recipe.makeWarmUp && !engine.settings().headless) _building->_warmUp = recipe.makeWarmUp();
    if (_building->_warmUp) return;  // from the next frame, once the new objects have been laid out
  } else if (_building->_warmUp && !_building->_warmUp(loadBudgetSeconds)) {
    return;
  }
  LeaveOldScene(engine);
  Time::_timeSinceLevelLoad = 0;
  _active = _building->_name;
  _building->_done = true;
  _building.reset();
}

void SceneManager::LeaveOldScene(Engine& engine) {
  for (auto& root : _leaving)
    if (GameObject* o = root.get(); o && !o->destroyed() && !o->persistent()) engine.MarkDestroyed(o);
  _leaving.clear();
  engine.FlushDestroyed();
}

void SceneManager::Activate(Engine& engine, const std::string& name) {
  engine.DestroyAllObjects(true);
  for (auto* s : engine._systems) s->OnSceneUnloaded();
  Time::_timeSinceLevelLoad = 0;
  _active = name;
  const SceneRecipe& recipe = _recipes[name];
  if (recipe.build) recipe.build();
  for (auto& step : recipe.buildSteps) step();
}

}  // namespace eng
