#include "gameplay/size_text/size_text.h"

#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace game {
namespace {
constexpr int kScaleCapSize = 50;
constexpr float kCappedScale = 6.0f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;
}  // namespace

float SizeText::UncappedScaleForSize(int size) { return static_cast<float>(size) * 0.1f + 1.0f; }

float SizeText::ScaleForSize(int size) { return size < kScaleCapSize ? UncappedScaleForSize(size) : kCappedScale; }

void SizeText::OnCreate() {
  _transform = &transform();
  _ownWatch.Start(*_transform, *this);
  if (eng::Transform* follow = _followWatch.watched()) _followWatch.Start(*follow, *this);  // a clone's
  if (!_labelText) _labelText = gameObject().GetComponentInChildren<eng::Text>(true);
  if (_labelText) _baseFontSize = _labelText->fontSize;
}

void SizeText::SetLabelText(eng::Text* text) {
  _labelText = text;
  if (text) _baseFontSize = text->fontSize;
}

void SizeText::OnCloned(const eng::CloneMap& map) { map.Remap(_labelText); }

void SizeText::Setup(TextType textType, eng::Transform* followTransform, int size, const std::string& fontAsset,
                     eng::Color fontColor) {
  _textType = textType;
  if (followTransform)
    _followWatch.Start(*followTransform, *this);
  else
    _followWatch.Stop();
  WakeFrameHooks();
  if (followTransform) transform().SetPosition(followTransform->position());
  _size = size;
  if (_labelText) {
    // A fade from the label's last use must not carry over.
    eng::tween::KillTarget(static_cast<eng::Graphic*>(_labelText));
    _labelText->font = fontAsset;
    _labelText->color = fontColor;
  }
  ShowSize();
  switch (textType) {
    case TextType::Bullet:
      StopScaleTween();
      transform().SetLocalScale({_bulletScale, _bulletScale, 1});
      break;
    case TextType::Player: {
      StopScaleTween();
      const float s = UncappedScaleForSize(size);
      transform().SetLocalScale({s, s, 1});
      break;
    }
    case TextType::Enemy:
      break;  // the enemy tweens it to its size
  }
}

void SizeText::Grow(int size) {
  _size = size;
  StopScaleTween();
  const float s = ScaleForSize(size);
  _scaleTween = eng::tween::Scale(transform(), {s, s, 1}, kGrowSeconds);
  ShowSize();
}

void SizeText::ResetSize() {
  _size = 1;
  ShowSize();
  StopScaleTween();
  transform().SetLocalScale({1, 1, 1});
}

void SizeText::DeathAnimation() {
  if (_labelText) eng::tween::Fade(*_labelText, 0, kFadeSeconds);
}

void SizeText::SetTextColor(eng::Color color) {
  if (!_labelText) return;
  eng::tween::KillTarget(static_cast<eng::Graphic*>(_labelText));
  _labelText->color = color;
}

std::string SizeText::ShownText() const { return _labelText ? _labelText->text : std::string(); }

void SizeText::ShowSize() {
  if (!_labelText) return;
  _labelText->text = std::to_string(_size);
  // Long numbers shrink so that they stay inside their circle: two digits fill it.
  const auto digits = static_cast<float>(_labelText->text.size());
  _labelText->fontSize = digits > 2 ? _baseFontSize * 2.0f / digits : _baseFontSize;
}

void SizeText::StopScaleTween() { _scaleTween.Kill(); }

void SizeText::OnAfterFrame() {
  // A label that finds nothing moved rests until one of its watches is told (reading the two
  // poses arms them); one that moves stays awake and checks again next frame. Without a circle
  // (or with one on its way out) only a new Setup gives it something to do.
  eng::Transform& t = transform();
  eng::Transform* follow = _followWatch.watched();
  if (!follow || follow->gameObject().destroyed()) {
    RestFrameHooks();
    return;
  }
  const eng::Transform* up = t.parent();
  const Followed now{follow->poseVersion(), up ? up->poseVersion() : 0, t.localPosition()};
  if (now.poseVersion == _followed.poseVersion && now.parentPoseVersion == _followed.parentPoseVersion &&
      std::memcmp(&now.localPosition, &_followed.localPosition, sizeof now.localPosition) == 0) {
    (void)t.poseVersion();
    RestFrameHooks();
    return;
  }
  t.SetPosition(follow->position());
  _followed = {now.poseVersion, now.parentPoseVersion, t.localPosition()};
}

void SizeText::OnDestroy() {
  StopScaleTween();
  if (_labelText) eng::tween::KillTarget(static_cast<eng::Graphic*>(_labelText));
}

}  // namespace game
