#pragma once
// A one-line text entry: a tap focuses it (asking the window for text entry, an on-screen
// keyboard on phones); typed characters are filtered by the content type and the character limit;
// Backspace deletes; Return, Escape or a press anywhere else ends the edit (onEndEdit).
#include <memory>
#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace eng {

class Text;
class Graphic;

class InputField : public ComponentKind<InputField, Selectable>, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

  Text* textComponent = nullptr;  // shows the entry
  Graphic* placeholder = nullptr; // shown while the entry is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;         // 0: none; counts characters, not bytes
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return _text; }
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& data) override;
  void OnFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override;

  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<InputField>(*this); }

 private:
  void Set(const std::string& text, bool notify);
  std::string Filtered(const std::string& typed) const;
  void UpdateDisplay();

  std::string _text;
  bool _focused = false;
  bool _focusedThisFrame = false;
  float _caretTime = 0;
};

}  // namespace eng
