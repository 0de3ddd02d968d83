/*
 * Turns changes of the enabled flag into paired OnEnable and OnDisable calls, and passes routine
 * requests to the engine.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace eng {

Transform& Component::transform() const { return _object->transform(); }

bool Component::isActiveAndEnabled() const { return _enabled && _object && _object->activeInHierarchy() && !_destroyPending; }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_object) _object->TouchTree();
  // While the object is inactive or OnCreate is still due, the flag is stored without calling
  // either hook here.
  if (!_object || !_object->activeInHierarchy() || !_created) return;
  Engine& engine = Engine::Get();
  if (enabled && !_liveEnabled) {
    // Set before the hook runs, so a hook that calls SetEnabled sees the new state.
    _liveEnabled = true;
    UpdateRunning();
    Guarded(this, "OnEnable", [&] { OnEnable(); });
    if (!_started) engine.QueueStart(this);
  } else if (!enabled && _liveEnabled) {
    _liveEnabled = false;
    UpdateRunning();
    Guarded(this, "OnDisable", [&] { OnDisable(); });
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Get().AddRoutine(this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) {
  // The handle is cleared even when the engine is already gone.
  if (handle && Engine::Exists()) Engine::Get().StopRoutine(handle.id);
  handle = {};
}

void Component::StopAllRoutines() {
  if (Engine::Exists()) Engine::Get().StopRoutinesOf(this);
}

}  // namespace eng
