/*
 * Shows frame rate, heap use, frame work and device data as one text block in a panel of the debug
 * controller. OnCreate builds the text and its button; OnFrame counts frames and sums timings
 * until the update interval has passed, then Refresh writes the lines into a reused buffer, hands
 * them to the text and clears the interval's sums. A click only changes _anchor; the next OnFrame
 * sees that it differs from _previousAnchor and moves the block.
 */
#include "diagnostics/debug_fps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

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

// Colour tags are written without a closing tag; kDeviceColor is put once ahead of all the device
// lines.
const std::string kGoodColor = "<#5BF96FFF>";
const std::string kWarningColor = "<#ECE058FF>";
const std::string kErrorColor = "<#F95B5BFF>";
const std::string kDeviceColor = "<#C3C3C3FF>";

constexpr double kBytesPerMB = 1024.0 * 1024.0;

template <class T>
void AppendNumber(std::string& out, T value) {
  // 32 characters hold any 64-bit integer (at most 20) and the shortest form of any double (at
  // most 24). If a value did not fit, nothing would be appended.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) out.append(buffer, end);
}

// Number pieces of a panel line, each written the panel's way.
struct Whole {
  // The wrapper type picks the Piece overload: a bare 59.94 prints as it is, while Whole prints
  // 60.
  double value;
};
struct TwoDecimals {
  double value;
};
struct Percent {
  // A fraction of one, not a percentage: 0.256 prints as 26%, and anything above 1 as 100%.
  double share;
};

// A panel line is built of pieces: texts as they are, numbers by their pattern (plain numbers as
// they come). Nothing goes through a temporary string: a refresh only appends to the panel's
// reused buffer.
void Piece(std::string& out, char c) { out += c; }
void Piece(std::string& out, const char* text) { out += text; }
void Piece(std::string& out, const std::string& text) { out += text; }
void Piece(std::string& out, Whole n) { DebugFPS::AppendWhole(out, n.value); }
void Piece(std::string& out, TwoDecimals n) { DebugFPS::AppendTwoDecimals(out, n.value); }
void Piece(std::string& out, Percent n) {
  AppendNumber(out, static_cast<long>(std::lround(std::clamp(n.share, 0.0, 1.0) * 100)));
  out += '%';
}
// char is arithmetic too, but the plain char overload wins over this template, so 'x' is written
// as a letter and not as its code.
template <class T>
  requires std::is_arithmetic_v<T>
void Piece(std::string& out, T number) {
  AppendNumber(out, number);
}

template <class... Pieces>
void Append(std::string& out, const Pieces&... pieces) {
  (Piece(out, pieces), ...);
}
// The pieces and the line's end.
template <class... Pieces>
void AppendLine(std::string& out, const Pieces&... pieces) {
  (Piece(out, pieces), ...);
  out += '\n';
}

}  // namespace

// The limits belong to the better band: exactly 10 is a warning, exactly 30 is good.
const std::string& DebugFPS::ColorForFps(float fps) {
  if (fps < 10) return kErrorColor;
  if (fps < 30) return kWarningColor;
  return kGoodColor;
}

// Here the limits belong to the worse band: 25 MB is already a warning and 50 MB an error.
const std::string& DebugFPS::ColorForMemory(double reservedMB) {
  if (reservedMB < 25) return kGoodColor;
  if (reservedMB < 50) return kWarningColor;
  return kErrorColor;
}

// A value that rounds to zero appends nothing: 0.4 leaves no digit, 0.5 gives 1. Infinity and NaN
// are turned away first, as llround has no defined result for them.
void DebugFPS::AppendWhole(std::string& out, double value) {
  if (!std::isfinite(value)) return;
  const long long whole = std::llround(value);
  if (whole != 0) AppendNumber(out, whole);
}

// Rounds to whole hundredths first, so carries come out right: 1.999 becomes 200 and prints 2.
// Zeros that carry nothing are dropped: 16.666 prints 16.67, 12.3 prints 12.3, 0.5 prints .5, and
// 0.004 prints nothing.
void DebugFPS::AppendTwoDecimals(std::string& out, double value) {
  if (!std::isfinite(value)) return;
  long long hundredths = std::llround(value * 100);
  if (hundredths == 0) return;
  // The sign is written by hand because a value such as -0.25 has no whole part to carry it; it
  // prints -.25.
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

// The level holds major and minor version as two digits: 45 prints 4.5. Any other number of digits
// gives N/A.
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
  // Disabled at creation means no text object, and OnFrame then returns at its null check.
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
  // Marks the starting anchor as applied, so OnFrame does not move the block again until it
  // changes.
  _previousAnchor = _anchor;
  // The first interval starts now: counted from start-up, a panel made after the loading screen
  // would first show the loading time as one long frame, and keep it in the run's average.
  _lastInterval = eng::Time::realtimeSinceStartup();
}

void DebugFPS::ApplyAnchor() {
  // Returning before _previousAnchor is updated leaves the change pending, so the next frame tries
  // again.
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
  // Counts only sampled frames, as the divisor for the work sums; _frames, the divisor for the
  // rate, also counts frames without an engine.
  ++_workFrames;
}

void DebugFPS::OnFrame() {
  if (!_text) return;
  if (_anchor != _previousAnchor) ApplyAnchor();
  _text->fontSize = _primaryFontSize;
  ++_frames;
  SampleFrame();
  const float now = eng::Time::realtimeSinceStartup();
  // The strict comparison also keeps now - _lastInterval above zero for any interval of zero or
  // more, and Refresh divides by it.
  if (!(now > _lastInterval + _updateInterval)) return;
  Refresh(now);
}

void DebugFPS::Refresh(float now) {
  // Uses the time that really passed, not the nominal interval: 30 frames in 0.5 seconds give 60
  // FPS and 16.67 ms.
  const float fps = static_cast<float>(_frames) / (now - _lastInterval);
  const float ms = 1000.0f / std::max(fps, 0.00001f);
  // The average is the mean of the interval rates, each weighing the same: 60 then 30 gives 45,
  // however long each interval lasted.
  _framesAvg += fps;
  _framesAvgTick += 1;
  // The cast drops the fraction, so 59.9 counts as 59 for the text, the colour and the
  // milliseconds. Below 1 it becomes 0, which is why the next division has a floor.
  const long avg = static_cast<long>(_framesAvg / _framesAvgTick);
  const float avgMs = 1000.0f / std::max(static_cast<float>(avg), 0.00001f);
  const eng::HeapTotals heap = eng::QueryHeapTotals();
  const double reservedMB = static_cast<double>(heap.reservedBytes) / kBytesPerMB;
  const double allocatedMB = static_cast<double>(heap.allocatedBytes) / kBytesPerMB;
  _fpsColor = ColorForFps(fps);
  _fpsAvgColor = ColorForFps(static_cast<float>(avg));
  // Both memory lines take their colour from the reserved total.
  _memColor = ColorForMemory(reservedMB);

  std::string& s = _stringBuilder;
  s.clear();
  if (_fpsData) {
    AppendLine(s, _fpsColor, "FPS: ", Whole{fps}, " [", TwoDecimals{ms}, " MS]");
    AppendLine(s, _fpsAvgColor, "AVG: ", avg, " [", TwoDecimals{avgMs}, " MS]");
  }
  if (_memory) {
    AppendLine(s, _memColor, "MEM TOTAL: ", TwoDecimals{reservedMB}, " MB");
    AppendLine(s, _memColor, "MEM ALLOC: ", TwoDecimals{allocatedMB}, " MB");
  }
  if (_fpsData && _workFrames > 0) {
    // The frame's own work against the budget: what the frame loop spent, without its wait.
    const double mean = _workSum / _workFrames;
    AppendLine(s, _fpsColor, "FRAME: ", TwoDecimals{mean * 1000}, " MS [WORST ", TwoDecimals{_workWorst * 1000}, " MS]");
    // Shares of the summed work: 4 ms of simulation and 5 ms of rendering in 10 ms print 40% and
    // 50%. The two need not reach 100%. With no work measured they are 0, which avoids dividing
    // zero by zero.
    AppendLine(s, _fpsColor, "SIM: ", Percent{_workSum > 0 ? _simulationSum / _workSum : 0}, " DRAW: ",
              Percent{_workSum > 0 ? _renderSum / _workSum : 0});
    auto* render = eng::Engine::Get().FindSystem<eng::RenderSystem>();
    AppendLine(s, _fpsColor, "DRAW CALLS: ", render ? render->stats().geometryCalls : 0, " OBJECTS: ",
              eng::Engine::Get().objectCount());
  }
  Append(s, kDeviceColor, "<size=", _secondaryFontSize, '>');
  AppendDeviceLines();
  // Done after the last line is appended, so the pair encloses the whole block.
  if (_fontAsset.empty()) {
    s.insert(0, "<b>");
    s += "</b>";
  }
  _text->text = s;
  // _framesAvg and _framesAvgTick are left out of this reset, since the average runs on across
  // intervals.
  _frames = 0;
  _lastInterval = now;
  _workSum = _workWorst = _simulationSum = _renderSum = 0;
  _workFrames = 0;
}

void DebugFPS::AppendDeviceLines() {
  const DeviceLines& d = _device;
  // With every switch off, the system query is skipped.
  if (!(d.platform || d.cpuModel || d.gpuModel || d.gpuApi || d.gpuSpec || d.ramSize || d.screenData || d.deviceModel))
    return;
  const eng::SystemInfo info = eng::SystemInfo::Query();
  std::string renderer;
  if (auto* render = eng::Engine::Get().FindSystem<eng::RenderSystem>()) renderer = render->rendererName();
  if (renderer.empty()) renderer = "none";
  std::string& s = _stringBuilder;
  if (d.platform) AppendLine(s, "OS: ", info.operatingSystem, " [", info.platform, "]");
  if (d.cpuModel) AppendLine(s, "CPU: ", info.processorType, " [", info.processorCount, " cores]");
  if (d.gpuModel) AppendLine(s, "GPU: ", renderer);
  if (d.gpuApi) AppendLine(s, "GPU: ", info.graphicsDeviceVersion, " [SDL ", renderer, "]");
  if (d.gpuSpec) {
    s += "GPU: SM: ";
    AppendShaderLevel(s, info.graphicsShaderLevel);
    s += ", VRAM: ";
    // Unknown video memory still ends the line, with N/A, because its first half is already
    // written; the RAM line below is left out instead.
    if (info.graphicsMemoryMB > 0)
      AppendLine(s, info.graphicsMemoryMB, " MB");
    else
      AppendLine(s, "N/A");
  }
  if (d.ramSize && info.systemMemoryMB > 0) AppendLine(s, "RAM: ", info.systemMemoryMB, " MB");
  if (d.screenData) {
    Append(s, "SCR: ", info.screenWidth, 'x', info.screenHeight, '@', info.refreshRate, "Hz [window size: ",
                 info.windowWidth, 'x', info.windowHeight);
    // DPI is optional, so the line is built in steps and the closing bracket comes after it.
    if (info.dpi > 0) Append(s, ", DPI: ", static_cast<long>(std::lround(info.dpi)));
    AppendLine(s, "]");
  }
  if (d.deviceModel) AppendLine(s, "Model: ", info.deviceModel);
}

}  // namespace game
