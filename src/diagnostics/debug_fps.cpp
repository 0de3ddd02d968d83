#include "diagnostics/debug_fps.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {
namespace {

const std::string kGoodColor = "<#5BF96FFF>";
const std::string kWarningColor = "<#ECE058FF>";
const std::string kErrorColor = "<#F95B5BFF>";
const std::string kDeviceColor = "<#C3C3C3FF>";

constexpr double kBytesPerMB = 1024.0 * 1024.0;

template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) out.append(buffer, end);
}

void AppendPercent(std::string& out, double share) {
  AppendNumber(out, static_cast<long>(std::lround(std::clamp(share, 0.0, 1.0) * 100)));
  out += '%';
}

}  // namespace

const std::string& DebugFPS::ColorForFps(float fps) {
  if (fps < 10) return kErrorColor;
  if (fps < 30) return kWarningColor;
  return kGoodColor;
}

const std::string& DebugFPS::ColorForMemory(double reservedMB) {
  if (reservedMB < 25) return kGoodColor;
  if (reservedMB < 50) return kWarningColor;
  return kErrorColor;
}

void DebugFPS::AppendWhole(std::string& out, double value) {
  if (!std::isfinite(value)) return;
  const long long whole = std::llround(value);
  if (whole != 0) AppendNumber(out, whole);
}

void DebugFPS::AppendTwoDecimals(std::string& out, double value) {
  if (!std::isfinite(value)) return;
  long long hundredths = std::llround(value * 100);
  if (hundredths == 0) return;
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  if (hundredths >= 100) AppendNumber(out, hundredths / 100);
  long long fraction = hundredths % 100;
  if (fraction == 0) return;
  out += '.';
  out += static_cast<char>('0' + fraction / 10);
  if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
}

void DebugFPS::AppendShaderLevel(std::string& out, int level) {
  if (level < 10 || level > 99) {
    out += "N/A";
    return;
  }
  AppendNumber(out, level / 10);
  out += '.';
  AppendNumber(out, level % 10);
}

void DebugFPS::OnCreate() {
  if (!enabled()) return;
  _stringBuilder.reserve(512);
  _debugController = gameObject().GetComponent<DebugController>();
  _rectTransform = &eng::CreateUIObject("Debug FPS", &gameObject());
  eng::GameObject& object = _rectTransform->gameObject();
  _button = &object.AddComponent<eng::Button>();
  _button->onClick.AddListener(this, &DebugFPS::ChangeAnchorPosition);
  _text = &object.AddComponent<eng::Text>();
  if (!_fontAsset.empty()) _text->font = _fontAsset;
  _text->wrap = false;
  _text->fontSize = _primaryFontSize;
  _text->color = eng::Color::White();
  if (_debugController) _debugController->SetAnchorPosition(_anchor, *_rectTransform, *_text);
  _previousAnchor = _anchor;
  // The first interval starts now: counted from start-up, a panel made after the loading screen
  // would first show the loading time as one long frame, and keep it in the run's average.
  _lastInterval = eng::Time::realtimeSinceStartup();
}

void DebugFPS::ApplyAnchor() {
  if (!_debugController || !_rectTransform) return;
  _debugController->SetAnchorPosition(_anchor, *_rectTransform, *_text);
  // The frame-rate block sits nearer the screen's edge than the log sharing its panel.
  if (DebugController::IsBottom(_anchor))
    _rectTransform->gameObject().SetAsLastSibling();
  else
    _rectTransform->gameObject().SetAsFirstSibling();
  _previousAnchor = _anchor;
}

void DebugFPS::ChangeAnchorPosition() {
  if (!enabled()) return;
  _anchor = DebugController::Opposite(_anchor);
}

void DebugFPS::SampleFrame() {
  if (!eng::Engine::Exists()) return;
  const eng::FrameTimings& t = eng::Engine::Get().lastFrameTimings();
  _workSum += t.totalSeconds;
  _workWorst = std::max(_workWorst, t.totalSeconds);
  _simulationSum += t.simulationSeconds;
  _renderSum += t.renderSeconds;
  ++_workFrames;
}

void DebugFPS::OnFrame() {
  if (!_text) return;
  if (_anchor != _previousAnchor) ApplyAnchor();
  _text->fontSize = _primaryFontSize;
  ++_frames;
  SampleFrame();
  const float now = eng::Time::realtimeSinceStartup();
  if (!(now > _lastInterval + _updateInterval)) return;
  Refresh(now);
}

void DebugFPS::Refresh(float now) {
  const float fps = static_cast<float>(_frames) / (now - _lastInterval);
  const float ms = 1000.0f / std::max(fps, 0.00001f);
  _framesAvg += fps;
  _framesAvgTick += 1;
  const long avg = static_cast<long>(_framesAvg / _framesAvgTick);
  const float avgMs = 1000.0f / std::max(static_cast<float>(avg), 0.00001f);
  const eng::HeapTotals heap = eng::QueryHeapTotals();
  const double reservedMB = static_cast<double>(heap.reservedBytes) / kBytesPerMB;
  const double allocatedMB = static_cast<double>(heap.allocatedBytes) / kBytesPerMB;
  _fpsColor = ColorForFps(fps);
  _fpsAvgColor = ColorForFps(static_cast<float>(avg));
  _memColor = ColorForMemory(reservedMB);

  std::string& s = _stringBuilder;
  s.clear();
  if (_fpsData) {
    s += _fpsColor;
    s += "FPS: ";
    AppendWhole(s, fps);
    s += " [";
    AppendTwoDecimals(s, ms);
    s += " MS]\n";
    s += _fpsAvgColor;
    s += "AVG: ";
    AppendNumber(s, avg);
    s += " [";
    AppendTwoDecimals(s, avgMs);
    s += " MS]\n";
  }
  if (_memory) {
    s += _memColor;
    s += "MEM TOTAL: ";
    AppendTwoDecimals(s, reservedMB);
    s += " MB\n";
    s += _memColor;
    s += "MEM ALLOC: ";
    AppendTwoDecimals(s, allocatedMB);
    s += " MB\n";
  }
  if (_fpsData && _workFrames > 0) {
    // The frame's own work against the budget: what the frame loop spent, without its wait.
    const double mean = _workSum / _workFrames;
    s += _fpsColor;
    s += "FRAME: ";
    AppendTwoDecimals(s, mean * 1000);
    s += " MS [WORST ";
    AppendTwoDecimals(s, _workWorst * 1000);
    s += " MS]\n";
    s += _fpsColor;
    s += "SIM: ";
    AppendPercent(s, _workSum > 0 ? _simulationSum / _workSum : 0);
    s += " DRAW: ";
    AppendPercent(s, _workSum > 0 ? _renderSum / _workSum : 0);
    s += '\n';
    s += _fpsColor;
    s += "DRAW CALLS: ";
    auto* render = eng::Engine::Get().FindSystem<eng::RenderSystem>();
    AppendNumber(s, render ? render->stats().geometryCalls : 0);
    s += " OBJECTS: ";
    AppendNumber(s, eng::Engine::Get().objectCount());
    s += '\n';
  }
  s += kDeviceColor;
  s += "<size=";
  AppendNumber(s, _secondaryFontSize);
  s += '>';
  AppendDeviceLines();
  if (_fontAsset.empty()) {
    s.insert(0, "<b>");
    s += "</b>";
  }
  _text->text = s;
  _frames = 0;
  _lastInterval = now;
  _workSum = _workWorst = _simulationSum = _renderSum = 0;
  _workFrames = 0;
}

void DebugFPS::AppendDeviceLines() {
  const DeviceLines& d = _device;
  if (!(d.platform || d.cpuModel || d.gpuModel || d.gpuApi || d.gpuSpec || d.ramSize || d.screenData || d.deviceModel))
    return;
  const eng::SystemInfo info = eng::SystemInfo::Query();
  std::string renderer;
  if (auto* render = eng::Engine::Get().FindSystem<eng::RenderSystem>()) renderer = render->rendererName();
  if (renderer.empty()) renderer = "none";
  std::string& s = _stringBuilder;
  if (d.platform) s.append("OS: ").append(info.operatingSystem).append(" [").append(info.platform).append("]\n");
  if (d.cpuModel) {
    s.append("CPU: ").append(info.processorType).append(" [");
    AppendNumber(s, info.processorCount);
    s += " cores]\n";
  }
  if (d.gpuModel) s.append("GPU: ").append(renderer).append("\n");
  if (d.gpuApi) s.append("GPU: ").append(info.graphicsDeviceVersion).append(" [SDL ").append(renderer).append("]\n");
  if (d.gpuSpec) {
    s += "GPU: SM: ";
    AppendShaderLevel(s, info.graphicsShaderLevel);
    s += ", VRAM: ";
    if (info.graphicsMemoryMB > 0) {
      AppendNumber(s, info.graphicsMemoryMB);
      s += " MB";
    } else {
      s += "N/A";
    }
    s += '\n';
  }
  if (d.ramSize && info.systemMemoryMB > 0) {
    s += "RAM: ";
    AppendNumber(s, info.systemMemoryMB);
    s += " MB\n";
  }
  if (d.screenData) {
    s += "SCR: ";
    AppendNumber(s, info.screenWidth);
    s += 'x';
    AppendNumber(s, info.screenHeight);
    s += '@';
    AppendNumber(s, info.refreshRate);
    s += "Hz [window size: ";
    AppendNumber(s, info.windowWidth);
    s += 'x';
    AppendNumber(s, info.windowHeight);
    if (info.dpi > 0) {
      s += ", DPI: ";
      AppendNumber(s, static_cast<long>(std::lround(info.dpi)));
    }
    s += "]\n";
  }
  if (d.deviceModel) s.append("Model: ").append(info.deviceModel).append("\n");
}

}  // namespace game
