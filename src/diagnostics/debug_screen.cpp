/*
 * Keeps a short queue of coloured log lines and shows it as one block of rich text. OnCreate
 * builds the panel with its button and text, and AddLine rewrites the whole text from the queue. A
 * tap only changes the wanted anchor; the next OnFrame sees that it differs from the applied one
 * and places the panel again.
 */
#include "diagnostics/debug_screen.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

void DebugScreen::OnCreate() {
  if (!enabled()) return;
  // Lines queued before the text existed are dropped here.
  _textArray.clear();
  _debugController = gameObject().GetComponent<DebugController>();
  _rectTransform = &eng::CreateUIObject("Debug Screen", &gameObject());
  eng::GameObject& object = _rectTransform->gameObject();
  _button = &object.AddComponent<eng::Button>();
  _button->onClick.AddListener(this, &DebugScreen::ChangeAnchorPosition);
  _text = &object.AddComponent<eng::Text>();
  if (!_fontAsset.empty()) _text->font = _fontAsset;
  _text->wrap = false;
  _text->fontSize = _fontSize;
  _text->color = eng::Color::White();
  ApplyAnchor();
}

void DebugScreen::ApplyAnchor() {
  if (!_debugController || !_rectTransform) return;
  _debugController->SetAnchorPosition(_anchor, *_rectTransform, *_text);
  // At the bottom the log sits on top of its panel, nearer the middle of the screen.
  if (DebugController::IsBottom(_anchor))
    _rectTransform->gameObject().SetAsFirstSibling();
  else
    _rectTransform->gameObject().SetAsLastSibling();
  _previousAnchor = _anchor;
}

void DebugScreen::OnFrame() {
  if (_anchor != _previousAnchor) ApplyAnchor();
}

void DebugScreen::ChangeAnchorPosition() {
  if (!enabled()) return;
  _anchor = DebugController::Opposite(_anchor);
}

void DebugScreen::AddLine(std::string_view color, std::string_view message) {
  if (!enabled() || _maxMessages <= 0) return;
  std::string line;
  // The colour is itself an opening tag; the 9 extra bytes are the closing tag's 8 and the line
  // break.
  line.reserve(color.size() + message.size() + 9);
  line.append(color).append(message).append("</color>\n");
  while (static_cast<int>(_textArray.size()) >= _maxMessages) _textArray.pop_front();
  _textArray.push_back(std::move(line));
  // Without a text the line stays queued and nothing is drawn.
  if (!_text) return;
  _text->text.clear();
  for (const std::string& l : _textArray) _text->text += l;
}

}  // namespace game
