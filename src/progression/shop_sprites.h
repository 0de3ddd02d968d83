#pragma once
// Pictures for the sprites the authored records name: the shop's circles ("shop_item") and the two
// dots ("circle", "coin"). Each is a pure function from the recipe's parameters to RGBA pixels, so
// the sprite library can register them as generators and tests can look at the pixels.
//
// "shop_item" parameters:
//   pattern  one of ShopItemPatterns(): solid, ring, target, half, striped, checker, dotted, swirl,
//            star, sun, flower, gem
//   colors   ["#RRGGBB[AA]", ...]: the base colour first, then the pattern colour
//   count    stripes, rings, points, petals, rays or facets (pattern-specific; 2..24)
// "circle" parameters: color. "coin" parameters: face, rim.
// Every sprite is a disc with a soft edge on a transparent square; its centre is where the size
// number is drawn.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "services/assets/generated_content.h"

namespace game {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // 4 bytes a pixel, rows from the top

  eng::Color At(int x, int y) const;
};

const std::vector<std::string_view>& ShopItemPatterns();

// Draws the recipe at size x size pixels (size from 8 to 1024). False, with the image left empty,
// when the generator is not one of the three above.
bool GenerateRecordSprite(const GeneratedContent& recipe, int size, RgbaImage& out);

// Paints a recipe's picture a band of rows at a time, so that the work can be spread over frames;
// the rows come out exactly as GenerateRecordSprite draws them (which paints them all at once).
class RecordSpritePainter {
 public:
  // Nothing to paint when the generator is not one of the three above.
  RecordSpritePainter(const GeneratedContent& recipe, int size);
  ~RecordSpritePainter();
  RecordSpritePainter(RecordSpritePainter&&) noexcept;
  RecordSpritePainter& operator=(RecordSpritePainter&&) noexcept;

  bool known() const { return _work != nullptr; }
  int size() const { return _image.width; }
  bool done() const { return !_work || _nextRow >= _image.height; }
  // Paints up to `rows` more rows from the top; returns how many it painted.
  int PaintRows(int rows);
  // The picture (complete once done()); the painter is spent afterwards.
  RgbaImage TakeImage() { return std::move(_image); }

 private:
  struct Work;
  std::unique_ptr<Work> _work;
  RgbaImage _image;
  int _nextRow = 0;
};

RgbaImage GenerateShopItemSprite(const nlohmann::json& parameters, int size);
RgbaImage GenerateCircleSprite(const nlohmann::json& parameters, int size);
RgbaImage GenerateCoinSprite(const nlohmann::json& parameters, int size);

}  // namespace game
