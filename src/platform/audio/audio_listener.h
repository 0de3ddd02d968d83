#pragma once
// The listener: the ears of the scene. The game is 2D, so every source sounds as if it were on the
// listener; its object is where the game keeps its sources. `volume` scales every source that does
// not ignore it.
#include "platform/core/component.h"

namespace eng {

class AudioListener : public ComponentOf<AudioListener> {
 public:
  static inline float volume = 1.0f;
  static AudioListener* Current() { return _current; }

  void OnEnable() override { _current = this; }
  void OnDisable() override {
    if (_current == this) _current = nullptr;
  }

 private:
  static inline AudioListener* _current = nullptr;
};

}  // namespace eng
