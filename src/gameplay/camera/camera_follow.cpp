/*
 * Moves the camera in two independent ways: physics steps ease x and y towards the followed
 * transform, while tweens under one shared id move z for zooming. The followed transform is looked
 * up lazily, so a player that appears after the scene start is still picked up on a later step.
 */
#include "gameplay/camera/camera_follow.h"

#include <algorithm>

#include "gameplay/player/player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"

namespace game {
namespace {
constexpr const char* kPanTweenId = "Pan";
}

void CameraFollow::OnCreate() { _transform = &transform(); }

void CameraFollow::OnSceneStart() { FollowedTransform(); }

eng::Transform* CameraFollow::FollowedTransform() {
  if (!_playerTransform && PlayerController::Instance) _playerTransform = PlayerController::Instance->PlayerTransform();
  return _playerTransform;
}

void CameraFollow::OnPhysicsStep() {
  eng::Transform* player = FollowedTransform();
  if (!player || !_transform) return;
  const eng::Vector3 from = _transform->position();
  const eng::Vector3 target{player->position().x, player->position().y, from.z};
  // The share of the remaining gap closed in this step: rate 4 with a 0.02 s step gives 0.08. The
  // clamp to 1 keeps a long step or a high rate from overshooting the player.
  const float fraction = eng::mathf::Clamp01(eng::Time::fixedDeltaTime * _lerpSpeed);
  eng::Vector3 to = eng::Vector3::Lerp(from, target, fraction);
  to.z = from.z;  // zoom belongs to PanCamera alone
  _transform->SetPosition(to);
}

float CameraFollow::ZoomDistance(int size) const {
  const float z = _settings.baseZ + _settings.zPerSize * static_cast<float>(size - 1);
  const float farthest = _settings.baseZ + _settings.zPerSize * static_cast<float>(_settings.largestZoomSize - 1);
  // zPerSize is normally negative, which makes the farthest distance the lower bound; min and max
  // put the bounds in the order std::clamp requires. With the defaults the range is -22.25 to -10.
  return std::clamp(z, std::min(farthest, _settings.baseZ), std::max(farthest, _settings.baseZ));
}

void CameraFollow::PanCamera(int size, bool panOut) {
  if (!_transform) return;
  const float z = _transform->position().z;
  if (z <= _settings.panLimitZ) return;
  eng::tween::Kill(kPanTweenId);
  auto sequence = eng::tween::NewSequence();
  // Holding z where it is makes the pause before the zoom.
  sequence.Append(eng::tween::MoveZ(*_transform, z, _settings.panDelay));
  // A hit that leaves the size at 50 or more (by default) gets the pause but no move. Growth to
  // size 60 ends at the size-50 distance, -22.25, instead of -24.75.
  const bool largest = size >= _settings.largestZoomSize;
  if (panOut || !largest) {
    float end = _settings.baseZ + _settings.zPerSize * static_cast<float>(size - 1);
    if (panOut && largest) end = ZoomDistance(_settings.largestZoomSize);
    // Without this, a hit down to size 0 would end at -9.75, nearer than the size-1 distance of
    // -10.
    if (!panOut && size < 2) end = _settings.baseZ;
    sequence.Append(eng::tween::MoveZ(*_transform, end, _settings.panDuration));
  }
  sequence.SetId(kPanTweenId);
}

void CameraFollow::ResetZPosition() {
  if (!_transform) return;
  eng::Vector3 p = _transform->position();
  p.z = _settings.baseZ;
  _transform->SetPosition(p);
}

}  // namespace game
