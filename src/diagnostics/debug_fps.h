#pragma once
// The frame-rate and device panel: once a second of real time, the frame rate of the last
// interval and of the whole run, heap totals, where the frame's time went (mean and worst frame,
// the simulation's and the drawing's shares), draw calls and live objects, then the device lines
// that are switched on. A tap moves it to the opposite side of the screen.
#include <string>

#include "diagnostics/debug_controller.h"
#include "platform/core/component.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class DebugFPS : public eng::ComponentOf<DebugFPS> {
 public:
  using AnchorType = DebugController::AnchorType;

  // The device lines, each off unless switched on.
  struct DeviceLines {
    bool platform = false, cpuModel = false, gpuModel = false, gpuApi = false, gpuSpec = false;
    bool ramSize = false, screenData = false, deviceModel = false;
  };

  DebugFPS() = default;
  explicit DebugFPS(const DeviceLines& device) : _device(device) {}
  DebugFPS(const DebugFPS& other)
      : ComponentOf(other), _anchor(other._anchor), _fontAsset(other._fontAsset), _updateInterval(other._updateInterval),
        _primaryFontSize(other._primaryFontSize), _secondaryFontSize(other._secondaryFontSize),
        _fpsData(other._fpsData), _memory(other._memory), _device(other._device) {}

  void ChangeAnchorPosition();

  AnchorType anchor() const { return _anchor; }
  void SetAnchor(AnchorType anchor) { _anchor = anchor; }
  void SetFontAsset(std::string font) { _fontAsset = std::move(font); }
  void SetUpdateInterval(float seconds) { _updateInterval = seconds; }
  void SetFontSizes(float primary, float secondary) {
    _primaryFontSize = primary;
    _secondaryFontSize = secondary;
  }
  void SetSections(bool fpsData, bool memory) {
    _fpsData = fpsData;
    _memory = memory;
  }
  void SetDeviceLines(const DeviceLines& lines) { _device = lines; }
  const eng::Text* text() const { return _text; }
  eng::RectTransform* rectTransform() const { return _rectTransform; }

  // The panel's colours by threshold: frames a second (error below 10, warning below 30) and
  // reserved heap (warning from 25 MB, error from 50 MB).
  static const std::string& ColorForFps(float fps);
  static const std::string& ColorForMemory(double reservedMB);
  // Number patterns: "#" rounds to a whole number and writes nothing for 0; "#.##" keeps at most
  // two decimals, drops trailing zeros and the leading zero, and writes nothing for 0.
  static void AppendWhole(std::string& out, double value);
  static void AppendTwoDecimals(std::string& out, double value);
  // "4.5" for shader level 45; "N/A" outside 10..99.
  static void AppendShaderLevel(std::string& out, int level);

  void OnCreate() override;
  void OnFrame() override;

 private:
  void ApplyAnchor();
  void SampleFrame();
  void Refresh(float now);
  void AppendDeviceLines();

  AnchorType _anchor = AnchorType::TopLeft;
  AnchorType _previousAnchor = AnchorType::TopLeft;
  std::string _fontAsset;
  float _updateInterval = 1;
  float _lastInterval = 0;
  int _frames = 0;
  std::string _fpsColor, _fpsAvgColor, _memColor;
  float _framesAvg = 0;
  float _framesAvgTick = 0;
  float _primaryFontSize = 4.5f;
  float _secondaryFontSize = 4.5f;
  bool _fpsData = true;
  bool _memory = true;
  DeviceLines _device;
  eng::RectTransform* _rectTransform = nullptr;
  eng::Button* _button = nullptr;
  eng::Text* _text = nullptr;
  std::string _stringBuilder;  // reused for every refresh
  DebugController* _debugController = nullptr;

  // The frame budget over the current interval, from the engine's timings of each frame.
  double _workSum = 0, _workWorst = 0, _simulationSum = 0, _renderSum = 0;
  int _workFrames = 0;
};

}  // namespace game
