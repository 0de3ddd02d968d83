#pragma once
// The on-screen log: the last few messages, each in its level's colour, in a panel of the debug
// overlay. The log stream's exceptions reach it through DebugException; a tap moves it to the
// opposite side of the screen.
#include <deque>
#include <string>
#include <string_view>

#include "diagnostics/debug_controller.h"
#include "platform/core/component.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class DebugScreen : public eng::ComponentOf<DebugScreen> {
 public:
  using AnchorType = DebugController::AnchorType;

  DebugScreen() = default;
  explicit DebugScreen(int maxMessages) : _maxMessages(maxMessages) {}
  DebugScreen(const DebugScreen& other)
      : ComponentOf(other), _anchor(other._anchor), _fontAsset(other._fontAsset), _maxMessages(other._maxMessages),
        _fontSize(other._fontSize) {}

  void Log(std::string_view message) { AddLine(_normalColor, message); }
  void LogWarning(std::string_view message) { AddLine(_warningColor, message); }
  void LogError(std::string_view message) { AddLine(_errorColor, message); }
  void LogException(std::string_view message) { AddLine(_exceptionColor, message); }

  // The tap handler: the move happens at the next frame's anchor check.
  void ChangeAnchorPosition();

  AnchorType anchor() const { return _anchor; }
  void SetAnchor(AnchorType anchor) { _anchor = anchor; }
  void SetFontAsset(std::string font) { _fontAsset = std::move(font); }
  void SetMaxMessages(int maxMessages) { _maxMessages = maxMessages; }
  void SetFontSize(float size) { _fontSize = size; }
  // The overlay's text and rectangle (null before set-up).
  const eng::Text* text() const { return _text; }
  eng::RectTransform* rectTransform() const { return _rectTransform; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void AddLine(std::string_view color, std::string_view message);
  void ApplyAnchor();

  AnchorType _anchor = AnchorType::TopLeft;
  AnchorType _previousAnchor = AnchorType::TopLeft;
  std::string _fontAsset;
  int _maxMessages = 4;
  float _fontSize = 6;
  std::string _normalColor = "<#FFFFFFFF>";
  std::string _warningColor = "<#ECE058FF>";
  std::string _errorColor = "<#F95B5BFF>";
  std::string _exceptionColor = "<#E35BF9FF>";
  eng::RectTransform* _rectTransform = nullptr;
  eng::Button* _button = nullptr;
  eng::Text* _text = nullptr;
  std::deque<std::string> _textArray;  // oldest first
  DebugController* _debugController = nullptr;
};

}  // namespace game
