/*
 * Keeps the entry's text and runs its editing while focused. Activation, by a click or by code,
 * turns text input on; OnFrame then ends the edit or applies the frame's typing, and deactivation
 * turns text input off and reports the final text. Typed and assigned text both pass through
 * Filtered, which judges new characters against what _text already holds. UpdateDisplay copies the
 * state to the text component and placeholder, so it follows changes to either text or focus.
 */
#include "platform/ui/input_field.h"

#include <cctype>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace eng {
namespace {

// UTF-8: continuation bytes look like 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t CharacterCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// Removes one whole UTF-8 character: for a two-byte one the continuation byte goes in the loop and
// the lead byte after it. An empty string is left alone.
void PopCharacter(std::string& s) {
  while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(textComponent);
  map.Remap(placeholder);
  onValueChanged.Remap(map);
  onEndEdit.Remap(map);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateDisplay();
}

void InputField::OnDisable() {
  // Ends the edit first, so text input is not left on and onEndEdit still fires for a field hidden
  // while being edited.
  if (_focused) DeactivateInputField();
  Selectable::OnDisable();
}

std::string InputField::Filtered(const std::string& typed) const {
  std::string out;
  std::size_t count = CharacterCount(_text);
  bool hasPoint = _text.find('.') != std::string::npos;
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t len = 1;
    while (i + len < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + len]))) ++len;
    std::string ch = typed.substr(i, len);
    i += len;
    unsigned char c = static_cast<unsigned char>(ch[0]);
    if (c < 0x20 || c == 0x7F) continue;  // control characters never enter the text
    bool ok = true;
    // A minus counts as leading only if nothing is stored or accepted yet: typing "-5-" into an
    // empty integer field keeps "-5".
    bool atStart = _text.empty() && out.empty();
    switch (contentType) {
      case ContentType::Standard: break;
      case ContentType::IntegerNumber: ok = (c >= '0' && c <= '9') || (c == '-' && atStart); break;
      case ContentType::DecimalNumber:
        ok = (c >= '0' && c <= '9') || (c == '-' && atStart) || (c == '.' && !hasPoint);
        if (c == '.') hasPoint = true;
        break;
      case ContentType::Alphanumeric: ok = len == 1 && std::isalnum(c); break;
    }
    if (!ok) continue;
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    out += ch;
    ++count;
  }
  return out;
}

void InputField::Set(const std::string& text, bool notify) {
  std::string previous = _text;
  // Cleared before filtering, since Filtered counts _text towards the limit and the sign and point
  // rules; the old text would otherwise restrict its replacement.
  _text.clear();
  _text = Filtered(text);
  UpdateDisplay();
  if (notify && _text != previous) onValueChanged.Invoke(_text);
}

void InputField::UpdateDisplay() {
  // The caret shows for the first half of each second: at 1.3 the remainder 0.3 shows it, at 1.7
  // it is hidden. It is never part of _text.
  bool caret = _focused && std::fmod(_caretTime, 1.0f) < 0.5f;
  if (textComponent) textComponent->text = _text + (caret ? "|" : "");
  if (placeholder) placeholder->SetEnabled(_text.empty() && !_focused);
}

void InputField::ActivateInputField() {
  if (_focused || !IsInteractable()) return;
  _focused = true;
  _focusedThisFrame = true;
  _caretTime = 0;
  Input::Get().SetTextInputActive(true);
  UpdateDisplay();
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the display update, which drops the caret, and before onEndEdit, so a listener
  // that deactivates again returns at once.
  _focused = false;
  if (Engine::Exists()) Input::Get().SetTextInputActive(false);
  UpdateDisplay();
  onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnFrame() {
  Selectable::OnFrame();
  if (!_focused) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  Input& input = Input::Get();
  // A press outside the field ends the edit (not the press that focused it).
  if (!_focusedThisFrame)
    for (const PointerState& p : input.pointers()) {
      if (!p.pressed) continue;
      GameObject* hit = EventSystem::Get().Raycast(p.position);
      if (!hit || (hit != &gameObject() && !hit->IsChildOf(&gameObject()))) {
        DeactivateInputField();
        return;
      }
    }
  _focusedThisFrame = false;
  // Typing and Backspace work on a copy so that a frame notifies at most once: "ab" with "c" and
  // Backspace together ends as "ab" and raises nothing.
  std::string changed = _text;
  changed += Filtered(input.inputString());
  if (input.GetKeyDown(Key::Backspace)) PopCharacter(changed);
  _caretTime += Time::unscaledDeltaTime();
  if (changed != _text) {
    _text = changed;
    onValueChanged.Invoke(_text);
  }
  UpdateDisplay();
  // Checked last, so characters typed in the same frame are in the text that onEndEdit receives.
  if (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Escape)) DeactivateInputField();
}

}  // namespace eng
