#pragma once
// Puts the developer overlays on the debug object when the "debug" settings switch them on (the
// --debug-overlays flag does the same): an overlay canvas above every screen, the panel frame,
// the on-screen log and the frame-rate panel.
namespace eng {
class GameObject;
}

namespace game {

struct DebugOverlaySettings {
  bool overlays = false;  // the whole overlay; off in a player's build
  bool displayBackgrounds = true;
  float backgroundAlpha = 0.35f;
  int logLines = 4;
  bool deviceLines = false;  // the frame-rate panel's device lines (OS, CPU, GPU, RAM, screen, model)

  static DebugOverlaySettings Load();
};

// Returns whether the overlays were built.
bool BuildDebugOverlays(eng::GameObject& debugObject, const DebugOverlaySettings& settings);

}  // namespace game
