#pragma once
// Puts the developer overlays on the debug object when the "debug" settings switch them on (the
// --debug-overlays flag does the same): an overlay canvas above every screen, the panel frame,
// the on-screen log and the frame-rate panel.
#include "platform/render/render_system.h"

namespace eng {
class GameObject;
}

namespace game {

// The "debug" settings section: the developer overlays and the tooling's screenshots.
struct DebugSettings {
  bool overlays = false;  // the whole overlay; off in a player's build
  bool displayBackgrounds = true;
  float backgroundAlpha = 0.35f;
  int logLines = 4;
  bool deviceLines = false;  // the frame-rate panel's device lines (OS, CPU, GPU, RAM, screen, model)
  // --screenshot draws this many times larger and averages down, for smooth edges (1 to 4).
  int screenshotSupersample = 2;
  // How the window is drawn. Auto: the graphics card, or SDL's software renderer where the only
  // OpenGL is a software rasteriser.
  eng::WindowRenderer windowRenderer = eng::WindowRenderer::Auto;

  static DebugSettings Load();
};

// Returns whether the overlays were built.
bool BuildDebugOverlays(eng::GameObject& debugObject, const DebugSettings& settings);

}  // namespace game
