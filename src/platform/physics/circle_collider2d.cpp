/*
 * Gives Box2D a circle for each placement and remembers its radius and centre, so that a later
 * sync touches the fixture only when one of them differs.
 */
#include "platform/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace eng {

float CircleCollider2D::ScaledRadius(Vector2 scale) const {
  // Mirroring drops out: radius 0.5 at scale (-2, 1) gives 1.
  const float r = _radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return std::isfinite(r) && r > 0 ? r : 0.0f;  // a broken radius or scale makes a point
}

float CircleCollider2D::worldRadius() const {
  const Vector3 scale = transform().lossyScale();
  return ScaledRadius({scale.x, scale.y});
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) {
  b2CircleShape shape;
  shape.m_p = placement.centre;
  shape.m_radius = ScaledRadius(placement.scale);
  // Box2D clones the shape in CreateFixture, so a local one is enough.
  def.shape = &shape;
  _given.radius = shape.m_radius;
  _given.centre = shape.m_p;
  return body.CreateFixture(&def);
}

bool CircleCollider2D::UpdateShape(b2Fixture& fixture, const Placement& placement) {
  const float r = ScaledRadius(placement.scale);
  if (_given.radius == r && _given.centre == placement.centre) return false;
  // Written in place, which leaves the broad phase stale until the caller, told by true, sets the
  // body's transform again.
  auto* shape = static_cast<b2CircleShape*>(fixture.GetShape());
  shape->m_radius = r;
  shape->m_p = placement.centre;
  _given.radius = r;
  _given.centre = placement.centre;
  return true;
}

}  // namespace eng
