#include "gameplay/camera/camera_setup.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "scene/scene_settings.h"

namespace game {
namespace {
constexpr const char* kSection = "camera";
}

CameraSetup CameraSetup::FromSceneSettings() {
  CameraSetup s;
  auto& f = s.follow;
  f.lerpSpeed = SceneSettings::Value(kSection, "lerpSpeed", f.lerpSpeed);
  f.baseZ = SceneSettings::Value(kSection, "baseZ", f.baseZ);
  f.zPerSize = SceneSettings::Value(kSection, "zPerSize", f.zPerSize);
  f.largestZoomSize = SceneSettings::Value(kSection, "largestZoomSize", f.largestZoomSize);
  f.panLimitZ = SceneSettings::Value(kSection, "panLimitZ", f.panLimitZ);
  f.panDelay = SceneSettings::Value(kSection, "panDelay", f.panDelay);
  f.panDuration = SceneSettings::Value(kSection, "panDuration", f.panDuration);
  s.fieldOfView = SceneSettings::Value(kSection, "fieldOfView", s.fieldOfView);
  // The camera stands in front of the play plane and looks at it.
  const CameraFollow::Settings defaults;
  if (f.baseZ >= 0) f.baseZ = defaults.baseZ;
  if (f.lerpSpeed < 0) f.lerpSpeed = defaults.lerpSpeed;
  if (f.panDelay < 0) f.panDelay = defaults.panDelay;
  if (f.panDuration < 0) f.panDuration = defaults.panDuration;
  if (s.fieldOfView <= 0 || s.fieldOfView >= 180) s.fieldOfView = CameraSetup{}.fieldOfView;
  return s;
}

CameraFollow& AddCameraFollow(eng::GameObject& cameraObject, const CameraSetup& setup) {
  if (auto* camera = cameraObject.GetComponent<eng::Camera>()) camera->fieldOfView = setup.fieldOfView;
  eng::Vector3 p = cameraObject.transform().position();
  p.z = setup.follow.baseZ;
  cameraObject.transform().SetPosition(p);
  return cameraObject.AddComponent<CameraFollow>(setup.follow);
}

}  // namespace game
