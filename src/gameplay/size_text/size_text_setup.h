#pragma once
// Builds the size-label template from the "size_text" settings, as the scene editor would.
#include "platform/core/math.h"

namespace eng {
class GameObject;
}

namespace game {

struct SizeTextSetup {
  float fontSize = 0.42f;          // world units at label scale 1 (a circle of size 1 is 1.1 across)
  eng::Vector2 boxSize{3.0f, 1.0f};  // world units; the number stays on one line
  bool bold = true;
  int sortingOrder = 20;           // over every circle and bullet

  // The settings' values; each missing or malformed one keeps its default.
  static SizeTextSetup FromSceneSettings();
};

// Creates the inactive template "Size Text" under the parent: a RectTransform, a world-space Canvas
// of its own (so a label draws in the world wherever its container is), a centred Text that lets
// pointers through, and SizeText.
eng::GameObject* BuildSizeTextTemplate(eng::GameObject* parent, const SizeTextSetup& setup);

}  // namespace game
