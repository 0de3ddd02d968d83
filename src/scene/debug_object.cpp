#include "scene/debug_object.h"

#include "diagnostics/debug_exception.h"
#include "diagnostics/debug_file.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "scene/debug_overlay_setup.h"
#include "settings/scene_settings.h"

namespace game {

eng::GameObject& DebugObject() {
  if (auto* file = eng::Engine::Get().FindComponent<DebugFile>(true)) return file->gameObject();
  auto* debug = eng::GameObject::Create("Debug");
  eng::GameObject::DontDestroyOnLoad(debug);
  debug->AddComponent<DebugFile>();
  debug->AddComponent<DebugException>();
  // What the settings files got wrong went to stderr at start-up; now the log can have it too.
  SceneSettings::LogProblems();
  BuildDebugOverlays(*debug, DebugSettings::Load());
  return *debug;
}

}  // namespace game
