#pragma once
// Interface used by the world controller; the dot's behaviour is built in pickup.cpp. The body
// below is a stand-in until then.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace game {

class Pickup : public eng::ComponentOf<Pickup> {
 public:
  // Pops the dot in at the position and decides whether it is a plain dot or a coin.
  void Setup(eng::Vector2 startPosition) { transform().SetPosition(startPosition); }
};

}  // namespace game
