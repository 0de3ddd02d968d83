#pragma once
// Marks the root of a screen or dialog as a focus scope: keyboard and gamepad focus moves only
// among the interactable buttons below the scope that was enabled last and is still active.
// Screens put one on their root object; the focus navigator of the UI toolkit reads them.
#include "platform/core/component.h"

namespace eng {

class FocusScope : public ComponentOf<FocusScope> {
 public:
};

}  // namespace eng
