/*
 * Reads the camera's settings through a table of named, range-limited numbers and applies them to
 * a camera object. The field of view goes to the eng::Camera if there is one, and the rest goes to
 * a new CameraFollow.
 */
#include "gameplay/camera/camera_setup.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "settings/scene_settings.h"

namespace game {
namespace {
using namespace settings;
using Follow = CameraFollow::Settings;

// Sub reaches into the nested follow settings. The limits keep the zoom consistent: zPerSize at
// most 0 means a bigger circle never brings the camera nearer, and largestZoomSize at least 1
// keeps the farthest distance from landing in front of baseZ.
const Section<CameraSetup> kCameraSettings{"camera", {{
    Number("lerpSpeed", Sub(&CameraSetup::follow, &Follow::lerpSpeed), AtLeast(0)),
    // The camera stands in front of the play plane and looks at it.
    Number("baseZ", Sub(&CameraSetup::follow, &Follow::baseZ), Below(0)),
    Number("zPerSize", Sub(&CameraSetup::follow, &Follow::zPerSize), AtMost(0)),
    Number("largestZoomSize", Sub(&CameraSetup::follow, &Follow::largestZoomSize), AtLeast(1)),
    Number("panLimitZ", Sub(&CameraSetup::follow, &Follow::panLimitZ), Below(0)),
    Number("panDelay", Sub(&CameraSetup::follow, &Follow::panDelay), AtLeast(0)),
    Number("panDuration", Sub(&CameraSetup::follow, &Follow::panDuration), AtLeast(0)),
    Number("fieldOfView", &CameraSetup::fieldOfView, Within(0, 180)),
}}};
}  // namespace

CameraSetup CameraSetup::FromSceneSettings() { return kCameraSettings.Read(); }

CameraFollow& AddCameraFollow(eng::GameObject& cameraObject, const CameraSetup& setup) {
  if (auto* camera = cameraObject.GetComponent<eng::Camera>()) camera->fieldOfView = setup.fieldOfView;
  eng::Vector3 p = cameraObject.transform().position();
  // The follow step preserves z, so the starting distance has to be set here; it then holds until
  // the first zoom.
  p.z = setup.follow.baseZ;
  cameraObject.transform().SetPosition(p);
  return cameraObject.AddComponent<CameraFollow>(setup.follow);
}

}  // namespace game
