#pragma once
// Builds the size-label template from the "size_text" settings, as the scene editor would.
#include "platform/core/math.h"

namespace eng {
class GameObject;
}

namespace game {

// Sizes are in world units at label scale 1 (a circle of size 1 is 1.1 across).
struct SizeTextSetup {
  float fontSize = 0.42f;
  eng::Vector2 boxSize{3.0f, 1.0f};  // the number stays on one line
  bool bold = true;
  float bulletScale = 1.0f;  // a bullet's number, relative to the others at scale 1
  // World units per canvas unit of the world's label canvases ("Player Size Text", "Enemy Size
  // Text"; the world's sizeTextCanvasScale). Copies wait in their pool outside the canvases and keep
  // their world scale when they move, so the template is made at this scale: a label used for the
  // first time then has scale 1 on its canvas.
  float canvasScale = 1.0f;

  // The settings' values (each missing or malformed one keeps its default) on canvases of the scale.
  static SizeTextSetup FromSceneSettings(float canvasScale);
};

// Creates the inactive template "Size Text" under the parent: a RectTransform, a centred Text that
// lets pointers through, and SizeText. Labels draw on the world canvases they are spawned into.
eng::GameObject* BuildSizeTextTemplate(eng::GameObject* parent, const SizeTextSetup& setup);

}  // namespace game
