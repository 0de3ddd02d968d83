#pragma once
// A toggle: a click flips isOn; the checkmark graphic is shown while it is on.
#include <memory>

#include "platform/ui/button.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace eng {

class Toggle : public ComponentKind<Toggle, Selectable>, public IPointerClickHandler {
 public:
  Graphic* graphic = nullptr;  // the checkmark
  UIEvent<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnCloned(const CloneMap& map) override;

  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Toggle>(*this); }

 private:
  void Set(bool on, bool notify);
  void UpdateGraphic();
  bool _isOn = true;
};

}  // namespace eng
