#pragma once
// A circle collider. Its world radius is radius times the larger of the object's world x and y
// scale; the physics step follows changes of radius, offset and scale.
#include "platform/physics/collider2d.h"
#include "platform/physics/fresh_on_copy.h"

namespace eng {

class CircleCollider2D : public ComponentKind<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float circleRadius, bool trigger = true) : _radius(circleRadius) { SetTrigger(trigger); }

  float radius() const { return _radius; }
  void SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
  }

  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<CircleCollider2D>(*this);
  }

  float worldRadius() const;

 protected:
  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) override;
  bool UpdateShape(b2Fixture& fixture, const Placement& placement) override;
  float shapeSize() const override { return _radius; }

 private:
  float ScaledRadius(Vector2 scale) const;

  float _radius = 0.5f;

  // The shape as last given to Box2D, so that an unchanged one is told apart without reading it.
  struct GivenShape {
    float radius = 0;
    b2Vec2 centre{};
  };
  FreshOnCopy<GivenShape> _given;
};

}  // namespace eng
