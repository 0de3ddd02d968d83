/*
 * Ages, moves and emits particles once a frame, then turns the visible ones into sprite quads.
 * OnFrame passes game time to Simulate, which updates the living particles before Spawn adds new
 * ones, so a newcomer keeps age zero until the next step. Emission rates seldom give whole
 * numbers, so the fractions wait in two carries. OnEnable and OnDisable add the system to the
 * render system's drawables and take it off again.
 */
#include "platform/render/particle_system.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/sprite_library.h"

namespace eng {

// Xorshift generator; the low 24 bits fit a float exactly, so the result runs from 0 to 1 with
// both ends possible.
float ParticleSystem::Random01() {
  // A generator of its own: particles never disturb the game's shared random sequence.
  _seed ^= _seed << 13;
  _seed ^= _seed >> 17;
  _seed ^= _seed << 5;
  return static_cast<float>(_seed & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::OnCreate() {
  _seed ^= static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) >> 4) * 2654435761u;
  // Zero is the one state xorshift cannot leave: each later number would be zero too.
  if (_seed == 0) _seed = 0x9E3779B9u;
}

void ParticleSystem::OnEnable() {
  Engine::Get().System<RenderSystem>().AddDrawable(this);
  // Forgetting the old position keeps a move made while disabled from leaving a trail.
  _hasLastPosition = false;
  if (main.playOnAwake) {
    _playing = true;
    _cycleTime = 0;
  }
}

void ParticleSystem::OnDisable() {
  if (Engine::Exists())
    if (auto* rs = Engine::Get().FindSystem<RenderSystem>()) rs->RemoveDrawable(this);
  _particles.clear();
  _playing = false;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  std::vector<ParticleSystem*> out;
  if (withChildren) gameObject().GetComponentsInChildren(out, true);
  if (std::find(out.begin(), out.end(), this) == out.end()) out.insert(out.begin(), this);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    // A system already playing keeps its cycle and carries; calling Play again does not restart
    // it.
    if (ps->_playing) continue;
    ps->_playing = true;
    ps->_cycleTime = 0;
    ps->_timeCarry = 0;
    ps->_distanceCarry = 0;
    ps->_hasLastPosition = false;
  }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->_playing = false;
    if (behavior == StopBehavior::StopEmittingAndClear) ps->_particles.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->_particles.clear();
}

void ParticleSystem::Spawn(Vector3 at) {
  if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
  const Transform& t = transform();
  const float scale = std::fabs(t.lossyScale().x);
  Particle p;
  // The square root spreads particles evenly over the disc: with radius 2 and scale 1, a draw of
  // 0.25 lands at distance 1, the circle holding a quarter of the area.
  float a = Random01() * 2 * kPi, rr = std::sqrt(Random01()) * shape.radius * scale;
  Vector3 offset{std::cos(a) * rr, std::sin(a) * rr, 0};
  float dirAngle = (t.rotationZ() + 90.0f + (Random01() - 0.5f) * shape.arcDegrees) * kDeg2Rad;
  Vector3 dir{std::cos(dirAngle), std::sin(dirAngle), 0};
  // Local particles store an offset from the emitter, to which Draw adds the current position
  // back.
  p.position = (main.simulationSpace == SimulationSpace::World ? at : at - t.position()) + offset;
  p.velocity = dir * (main.startSpeed * scale);
  p.age = 0;
  // Draw divides by lifetime, so it must stay above zero.
  p.lifetime = std::max(main.startLifetime, 1e-3f);
  p.size = main.startSize * scale * (1 + (Random01() * 2 - 1) * main.startSizeSpread);
  p.color = main.startColor;
  _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
  const Vector3 at = transform().position();
  for (int i = 0; i < count; ++i) Spawn(at);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : _particles) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  const Vector3 here = transform().position();
  if (_playing) {
    _cycleTime += dt;
    // Checked before emission, so the step that reaches the duration emits nothing.
    if (!main.loop && _cycleTime >= main.duration) _playing = false;
  }
  if (_playing && emission.enabled) {
    // At rate 10 and dt 0.016 the carry grows by 0.16 a step; the seventh reaches 1.12, spawns one
    // particle and keeps 0.12.
    _timeCarry += dt * std::max(emission.rateOverTime, 0.0f);
    int n = static_cast<int>(_timeCarry);
    _timeCarry -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) Spawn(here);
    if (emission.rateOverDistance > 0 && _hasLastPosition) {
      const float moved = Vector3::Distance(_lastEmitterPosition, here);
      // From an empty carry, a move of 0.5 at rate 8 gives four particles, at 0.25, 0.5, 0.75 and
      // 1 of the path.
      _distanceCarry += moved * emission.rateOverDistance;
      int m = static_cast<int>(_distanceCarry);
      _distanceCarry -= static_cast<float>(m);
      // Spread along the path moved so that a fast emitter still leaves an even trail.
      for (int i = 0; i < m; ++i)
        Spawn(Vector3::Lerp(_lastEmitterPosition, here, static_cast<float>(i + 1) / static_cast<float>(m)));
    }
  }
  // Recorded even while not emitting, so that emission switched on later does not count distance
  // covered before it.
  _lastEmitterPosition = here;
  _hasLastPosition = true;
}

void ParticleSystem::OnFrame() { Simulate(Time::deltaTime()); }

void ParticleSystem::Draw(DrawList& list) {
  if (_particles.empty()) return;
  if (!sprite.valid()) sprite = SpriteLibrary::Get("Glow");
  const Vector3 origin = main.simulationSpace == SimulationSpace::World ? Vector3{} : transform().position();
  const DrawKey key{DrawSpace::World, sortingLayer, sortingOrder};
  for (const Particle& p : _particles) {
    const float life = p.age / p.lifetime;
    Color c = p.color;
    if (colorOverLifetime.enabled) c = c * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, life);
    float size = p.size;
    if (sizeOverLifetime.enabled) size *= mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, life);
    if (c.a <= 0 || size <= 0) continue;
    const Vector3 at = origin + p.position;
    const float h = size * 0.5f;
    const Vector3 corners[4] = {{at.x - h, at.y - h, at.z}, {at.x + h, at.y - h, at.z}, {at.x + h, at.y + h, at.z},
                                {at.x - h, at.y + h, at.z}};
    list.AddSpriteQuad(key, sprite, corners, c);
  }
}

}  // namespace eng
