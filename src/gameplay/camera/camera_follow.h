#pragma once
// Sits on the main camera (a perspective camera looking along +z at the play plane z = 0). Every
// physics step it eases the camera's x and y towards the player's circle; the player asks it to
// zoom by moving the camera along z, farther back the bigger the circle, so that a grown circle
// keeps a similar share of the screen.
#include "platform/core/component.h"

namespace eng {
class Transform;
}

namespace game {

class CameraFollow : public eng::ComponentOf<CameraFollow> {
 public:
  // The authored values; the defaults are the camera's own.
  struct Settings {
    float lerpSpeed = 4;          // follow rate per second
    float baseZ = -10;            // distance of a size-1 circle
    float zPerSize = -0.25f;      // extra distance per size point
    int largestZoomSize = 50;     // from this size on the camera stays at its farthest
    float panLimitZ = -40;        // a camera placed this far back (or farther) ignores zoom requests
    float panDelay = 0.15f;       // pause before a zoom starts
    float panDuration = 0.55f;    // length of the zoom
  };

  CameraFollow() = default;
  explicit CameraFollow(const Settings& settings) : _settings(settings), _lerpSpeed(settings.lerpSpeed) {}

  void Configure(const Settings& settings) {
    _settings = settings;
    _lerpSpeed = settings.lerpSpeed;
  }
  // What to follow; without it the player's circle is taken before the first frame.
  void SetPlayerTransform(eng::Transform* player) { _playerTransform = player; }

  // Zooms for the new size after a growth (panOut) or a hit: a short pause, then a glide to the
  // size's distance. A new request replaces a running one.
  void PanCamera(int size, bool panOut);
  // Back to the size-1 distance at once, keeping x and y; a running zoom goes on.
  void ResetZPosition();

  // The distance for a size: baseZ + zPerSize x (size - 1), limited to the size-1 and the largest
  // zoom distances.
  float ZoomDistance(int size) const;
  float LerpSpeed() const { return _lerpSpeed; }
  eng::Transform* PlayerTransform() const { return _playerTransform; }

  void OnCreate() override;
  void OnSceneStart() override;
  void OnPhysicsStep() override;

 private:
  eng::Transform* FollowedTransform();

  Settings _settings;
  eng::Transform* _transform = nullptr;
  eng::Transform* _playerTransform = nullptr;
  float _lerpSpeed = 4;
};

}  // namespace game
