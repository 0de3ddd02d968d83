/*
 * Holds one optional parsed script and a recording flag between launch and the last frame. Load
 * comes first, because the frame count and both starts read the script it stores; without a script
 * the starts replay nothing. Finish closes a recording and detaches the resize handler.
 */
#include "input_scripting.h"

#include <limits>

#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script_player.h"
#include "platform/render/render_system.h"
#include "platform/window/window.h"

namespace game {

bool InputScripting::Load(const LaunchOptions& options, std::string& error) {
  if (options.inputFile.empty()) return true;
  _script = eng::InputScript::Load(options.inputFile, error);
  return _script.has_value();
}

long InputScripting::HeadlessFrames(const LaunchOptions& options) const {
  if (options.frames) return *options.frames;
  // The end frame itself is run too: an end of 99 gives 100 frames, numbered 0 to 99.
  if (_script && _script->endFrame()) return *_script->endFrame() + 1;
  return 600;
}

void InputScripting::StartHeadless() {
  if (!_script) return;
  auto& player = eng::InputScriptPlayer::Get();
  player.onResize = [](int width, int height) {
    auto* render = eng::Engine::Get().FindSystem<eng::RenderSystem>();
    if (render && render->offscreen())
      render->InitOffscreen(width, height);
    else
      eng::Input::Get().SetScreenSize(width, height);
  };
  player.Play(*_script);
}

bool InputScripting::StartWindowed(eng::Window& window, const LaunchOptions& options, std::uint64_t seed,
                                   std::string& error) {
  if (!options.recordFile.empty()) {
    // On failure _recording stays false and the replay is not started.
    if (!eng::InputRecorder::Get().Start(options.recordFile, seed, error)) return false;
    _recording = true;
  }
  if (_script) {
    auto& player = eng::InputScriptPlayer::Get();
    player.onResize = [&window](int width, int height) {
      window.SetDrawableSize(width, height);
      // Reads the size back, since the window may not get exactly what was asked.
      eng::Input::Get().SetScreenSize(window.drawableWidth(), window.drawableHeight());
    };
    player.Play(*_script);
  }
  return true;
}

void InputScripting::Finish() {
  if (_recording) eng::InputRecorder::Get().Finish();
  // The windowed handler holds a reference to the window, so it must not outlive it.
  if (auto* player = eng::Engine::Get().FindSystem<eng::InputScriptPlayer>()) player->onResize = nullptr;
}

}  // namespace game
