#pragma once
// Small helpers the scene builders use to lay out screens: what an editor's inspector would set.
#include <string>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game::ui {

// The game's screens are laid out in canvas units of a 320 x 480 portrait screen, matching width
// and height halfway: a 540 x 960 window shows one unit as about 1.8 pixels.
inline constexpr eng::Vector2 kReferenceResolution{320, 480};

struct Place {
  eng::Vector2 anchorMin{0.5f, 0.5f};
  eng::Vector2 anchorMax{0.5f, 0.5f};
  eng::Vector2 position{};  // anchored position
  eng::Vector2 size{100, 100};
  eng::Vector2 pivot{0.5f, 0.5f};

  static Place Centered(eng::Vector2 position, eng::Vector2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
  static Place Stretch() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
  static Place At(eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size) {
    return {anchor, anchor, position, size, anchor};
  }
};

eng::Canvas& ScreenCanvas(const std::string& name, int sortingOrder, eng::GameObject* parent = nullptr);
eng::RectTransform& Rect(eng::GameObject* parent, const std::string& name, const Place& place);
eng::Image& Image(eng::GameObject* parent, const std::string& name, const Place& place, const eng::Sprite& sprite,
                  eng::Color color, eng::ImageType type = eng::ImageType::Simple);
eng::Text& Label(eng::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                 float fontSize, eng::Color color, eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter,
                 const std::string& font = "DejaVuSans-Bold");

}  // namespace game::ui
