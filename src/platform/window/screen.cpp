/*
 * Keeps one process-wide set of screen measurements that start at the defaults; a width or height
 * of zero or less leaves that dimension unchanged.
 */
#include "platform/window/screen.h"

namespace eng {

int Screen::_width = Screen::kDefaultWidth;
int Screen::_height = Screen::kDefaultHeight;
float Screen::_dpi = 96;
float Screen::_pixelRatio = 1;

void Screen::SetSize(int width, int height) {
  if (width > 0) _width = width;
  if (height > 0) _height = height;
}

void Screen::ResetDefaults() {
  _width = kDefaultWidth;
  _height = kDefaultHeight;
  _dpi = 96;
  _pixelRatio = 1;
}

}  // namespace eng
