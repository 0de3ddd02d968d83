#pragma once
// The styled pieces every screen is built from, in the game's one look (ui/style/ui_style.h):
// cards with a soft shadow, primary / secondary / destructive buttons with their ripple and press
// feel, round icon buttons, titles, body texts, captions and rounded bars. Sizes are canvas units
// of the reference screen.
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/ui_builder.h"

namespace game::widgets {

enum class ButtonKind { Primary, Secondary, Destructive, Quiet };

struct StyledButton {
  eng::Button* button = nullptr;
  eng::Image* body = nullptr;
  eng::Text* label = nullptr;
  eng::Text* icon = nullptr;
  eng::GameObject* object() const { return button ? &button->gameObject() : nullptr; }
};

// A white card with a soft shadow beneath it; content goes under the returned object.
eng::GameObject* Card(eng::GameObject* parent, const std::string& name, const ui::Place& place);
// A button with a label and an optional icon glyph left of it.
StyledButton Button(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& label,
                    ButtonKind kind = ButtonKind::Primary, const char* icon = nullptr);
// A round button with only an icon (pause, close).
StyledButton IconButton(eng::GameObject* parent, const std::string& name, const ui::Place& place, const char* icon,
                        ButtonKind kind = ButtonKind::Secondary);

eng::Text& Title(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& text,
                 float size = 30);
eng::Text& Body(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& text,
                float size = 16, eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
eng::Text& Caption(eng::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& text,
                   eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
eng::Text& Icon(eng::GameObject* parent, const std::string& name, const ui::Place& place, const char* glyph,
                float size, eng::Color color);
// A rounded bar: its track, and the fill returned (a filled image, 0..1).
eng::Image& Bar(eng::GameObject* parent, const std::string& name, const ui::Place& place, eng::Color fill);

}  // namespace game::widgets
