#pragma once
// The size of what the game draws on, in drawable pixels: the window's drawable area (which is
// larger than the window's own size on high-density displays) or the offscreen image. Headless
// runs without a renderer keep the portrait default 540 x 960.
namespace eng {

class Screen {
 public:
  static int width() { return _width; }
  static int height() { return _height; }
  static float dpi() { return _dpi; }
  // Drawable pixels per window coordinate (1 without high-density scaling).
  static float pixelRatio() { return _pixelRatio; }

  static void SetSize(int width, int height);
  static void SetDpi(float dpi) { _dpi = dpi > 0 ? dpi : _dpi; }
  static void SetPixelRatio(float ratio) { _pixelRatio = ratio > 0 ? ratio : 1.0f; }
  static void ResetDefaults();

  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

 private:
  static int _width, _height;
  static float _dpi, _pixelRatio;
};

}  // namespace eng
