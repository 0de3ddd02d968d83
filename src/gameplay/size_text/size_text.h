#pragma once
// Interface used by the world controller; the size label's behaviour is built in size_text.cpp.
// The body below is a stand-in until then.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace game {

class SizeText : public eng::ComponentOf<SizeText> {
 public:
  enum class TextType : int { Player, Bullet, Enemy };

  void Setup(TextType textType, eng::Transform* followTransform, int size, const std::string& /*fontAsset*/,
             eng::Color /*fontColor*/) {
    _textType = textType;
    _followTransform = followTransform;
    _size = size;
  }

 private:
  TextType _textType = TextType::Player;
  eng::Transform* _followTransform = nullptr;
  int _size = 0;
};

}  // namespace game
