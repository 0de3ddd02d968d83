#pragma once
// What a graphic needs to submit itself: the draw key of its canvas and how many raster pixels one
// world unit covers there (1 on screen canvases, whose world units are pixels).
#include "platform/render/draw_list.h"

namespace eng {

class Transform;

struct UIDrawContext {
  DrawKey key;
  float pixelsPerWorldUnit = 1;  // world canvases: pixels per world unit at the canvas's depth
  float canvasScale = 1;         // screen canvases: the scale factor (pixels per canvas unit)
};

// The object's local plane (x, y) to the world, for the draw list.
Affine2D LocalToWorldAffine(const Transform& t);

}  // namespace eng
