#pragma once
// The number over a circle or a bullet: a world-space text that follows its object every frame
// and grows with the circle's size. Labels are pooled; Setup prepares one for each use.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class SizeText : public eng::ComponentOf<SizeText>, private eng::PoseWatcher {
 public:
  enum class TextType : int { Player, Bullet, Enemy };

  // Scale of a circle of this size, shared by circles and their labels: 0.1 per point above 0 plus
  // 1, and 6 from size 50 on.
  static float ScaleForSize(int size);
  // The same without the cap at 50 (an enemy's own scale after a hit).
  static float UncappedScaleForSize(int size);

  // Follows the transform, shows the size in the font and colour. A bullet's label takes the bullet
  // scale (1 unless the scene sets it), a player's at once its size's scale; an enemy's keeps its
  // scale for the enemy to tween.
  void Setup(TextType textType, eng::Transform* followTransform, int size, const std::string& fontAsset,
             eng::Color fontColor);
  // Shows the size and tweens the label to its scale over 0.5 s.
  void Grow(int size);
  // Size 1, "1", scale 1 at once.
  void ResetSize();
  // Fades the number out over 0.5 s.
  void DeathAnimation();
  void SetTextColor(eng::Color color);

  // Scene set-up: the text that shows the number (found on the object or its children otherwise),
  // and the scale of a bullet's number, so that it sits inside its small bullet.
  void SetLabelText(eng::Text* text);
  void SetBulletScale(float scale) { _bulletScale = scale > 0 ? scale : 1.0f; }

  TextType Type() const { return _textType; }
  eng::Transform* FollowTransform() const { return _followWatch.watched(); }
  eng::Text* LabelText() const { return _labelText; }
  int Size() const { return _size; }
  // The number shown ("" without a text).
  std::string ShownText() const;

  void OnCreate() override;
  void OnAfterFrame() override;
  void OnDestroy() override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  void ShowSize();
  void StopScaleTween();
  // The label has nothing to do while neither its circle's pose nor its own moves: its after-frame
  // hook rests until one of the two watches is told.
  void OnPoseStale() override { WakeFrameHooks(); }

  TextType _textType = TextType::Player;
  eng::PoseWatch _followWatch;  // reads empty once the circle is gone (it may go with its scene)
  eng::PoseWatch _ownWatch;
  eng::Transform* _transform = nullptr;
  eng::Text* _labelText = nullptr;
  int _size = 0;
  eng::Tween _scaleTween;  // the running size change, replaced by the next one
  float _baseFontSize = 1;  // the label's own size, for one- and two-digit numbers
  float _bulletScale = 1;
  // What the label was last placed from: while the followed pose, the label's parent and the
  // label's own local position all hold, it still stands where it should.
  struct Followed {
    std::uint64_t poseVersion = 0, parentPoseVersion = 0;
    eng::Vector3 localPosition;
  };
  Followed _followed;
};

}  // namespace game
