#pragma once
// Frame time as the game reads it. The engine writes these values once per frame.

namespace eng {

class Time {
 public:
  static float timeScale;            // 0 pauses game time, physics and game-time tweens
  static float maximumDeltaTime;     // cap of one frame's scaled time
  static float fixedDeltaTime;       // the physics step

  // Scaled frame time; during a physics step it reads the fixed step instead.
  static float deltaTime() { return _inPhysicsStep ? fixedDeltaTime : _deltaTime; }
  static float unscaledDeltaTime() { return _unscaledDeltaTime; }
  static float time() { return static_cast<float>(_time); }  // game time since start-up
  static float unscaledTime() { return static_cast<float>(_unscaledTime); }
  static float timeSinceLevelLoad() { return static_cast<float>(_timeSinceLevelLoad); }
  static float realtimeSinceStartup() { return static_cast<float>(_realtimeSinceStartup); }
  // Full-precision clocks, for timers that must stay exact over long sessions.
  static double preciseTime() { return _time; }
  static double preciseRealtime() { return _realtimeSinceStartup; }
  static long frameCount() { return _frameCount; }

 private:
  friend class Engine;
  friend class SceneManager;
  static void Reset();
  static float _deltaTime, _unscaledDeltaTime;
  static double _time, _unscaledTime, _timeSinceLevelLoad, _realtimeSinceStartup;
  static long _frameCount;
  static bool _inPhysicsStep;
};

}  // namespace eng
