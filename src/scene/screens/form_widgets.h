#pragma once
// The form controls of the game's look, built like the buttons of widgets.h: a slider on a
// rounded track, an on/off switch, a dropdown and a number field in a bordered box. Sizes are
// canvas units of the reference screen.
#include <string>

#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "scene/ui_builder.h"

namespace game::widgets {

// A 0..1 slider: a rounded track with the accent fill and a white round handle.
eng::Slider& Slider(eng::GameObject* parent, const std::string& name, const ui::Place& place);
// An on/off switch: the accent track with its knob on the right while on.
eng::Toggle& Switch(eng::GameObject* parent, const std::string& name, const ui::Place& place);
// A dropdown in a bordered box, its caption on the left and a chevron on the right.
eng::Dropdown& Dropdown(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& caption);
// A field for a whole number of at most `digits` digits, with a grey placeholder.
eng::InputField& NumberField(eng::GameObject* parent, const std::string& name, const ui::Place& place,
                             const std::string& placeholder, int digits);

}  // namespace game::widgets
