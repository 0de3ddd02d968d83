#include "ui/style/style_assets.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sprite_library.h"
#include "platform/text/font_library.h"
#include "ui/style/ui_style.h"

namespace game::style {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/";

// Signed distance from a rounded rectangle centred on the origin (negative inside).
float RoundedRectDistance(float x, float y, float halfW, float halfH, float radius) {
  const float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A white rounded rectangle whose corners have `radius` pixels; the sprite is sliced so that the
// corners keep their size. `pixelsPerUnit` 100 with the style's slice density gives the radius in
// canvas units as radius / kSlicePixelsPerUnit.
eng::SpriteDefinition RoundedSprite(float radius, float outline) {
  const int border = static_cast<int>(radius) + 2;
  const int size = border * 2 + 8;
  eng::PixelBuffer img(size, size, {255, 255, 255, 0});
  const float half = size * 0.5f;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      const float d = RoundedRectDistance(px + 0.5f - half, half - (py + 0.5f), half - 1, half - 1, radius);
      float k = eng::pixels::Coverage(d);
      if (outline > 0) k = std::min(k, eng::pixels::Coverage(-d - outline));
      img.at(px, py).a = static_cast<std::uint8_t>(255.0f * k + 0.5f);
    }
  eng::SpriteDefinition def;
  def.pixels = std::move(img);
  def.borderLeft = def.borderRight = def.borderTop = def.borderBottom = static_cast<float>(border);
  return def;
}

// The soft shadow under a panel: the panel's shape blurred by `blur` pixels on every side.
eng::SpriteDefinition ShadowSprite(float radius, float blur) {
  const int border = static_cast<int>(radius + blur) + 2;
  const int size = border * 2 + 8;
  eng::PixelBuffer img(size, size, {255, 255, 255, 0});
  const float half = size * 0.5f;
  const float inset = blur + 1;
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      const float d =
          RoundedRectDistance(px + 0.5f - half, half - (py + 0.5f), half - inset, half - inset, radius);
      // Full inside the shape, falling smoothly to nothing `blur` pixels outside it.
      const float t = std::clamp(1.0f - (d + blur * 0.35f) / blur, 0.0f, 1.0f);
      img.at(px, py).a = static_cast<std::uint8_t>(255.0f * t * t * (3 - 2 * t) + 0.5f);
    }
  eng::SpriteDefinition def;
  def.pixels = std::move(img);
  def.borderLeft = def.borderRight = def.borderTop = def.borderBottom = static_cast<float>(border);
  return def;
}

}  // namespace

void RegisterStyleAssets() {
  const std::string dir = kFontDir;
  eng::FontLibrary::Register("Quicksand", dir + "quicksand/Quicksand-Medium.ttf", dir + "quicksand/Quicksand-Bold.ttf");
  eng::FontLibrary::Register("Comfortaa", dir + "comfortaa/Comfortaa-Regular.ttf", dir + "comfortaa/Comfortaa-Bold.ttf");
  eng::FontLibrary::Register(kIconFont, dir + "material-design-icons-iconfont/MaterialIcons-Regular.ttf");

  const float s = kSlicePixelsPerUnit;
  if (!eng::SpriteLibrary::Has(kButtonSprite)) {
    eng::SpriteLibrary::RegisterGenerator(kButtonSprite, [s] { return RoundedSprite(kButtonRadius * s, 0); });
    eng::SpriteLibrary::RegisterGenerator(kButtonBorderSprite, [s] { return RoundedSprite(kButtonRadius * s, 2 * s); });
    eng::SpriteLibrary::RegisterGenerator(kPanelSprite, [s] { return RoundedSprite(kPanelRadius * s, 0); });
    eng::SpriteLibrary::RegisterGenerator(kPanelShadowSprite, [s] { return ShadowSprite(kPanelRadius * s, 10 * s); });
    eng::SpriteLibrary::RegisterGenerator(kBarSprite, [s] { return RoundedSprite(6 * s, 0); });
  }
}

}  // namespace game::style
