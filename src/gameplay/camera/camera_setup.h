#pragma once
// Puts the follow and zoom on the main camera as the scene editor would, from the "camera"
// settings.
#include "gameplay/camera/camera_follow.h"

namespace eng {
class GameObject;
}

namespace game {

struct CameraSetup {
  CameraFollow::Settings follow;
  float fieldOfView = 60;  // vertical, degrees

  // The settings' values; each missing or malformed one keeps its default.
  static CameraSetup FromSceneSettings();
};

// Adds CameraFollow to the camera's object, sets the camera's field of view (when it has an
// eng::Camera) and stands it at the size-1 distance.
CameraFollow& AddCameraFollow(eng::GameObject& cameraObject, const CameraSetup& setup);

}  // namespace game
