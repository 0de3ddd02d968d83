#pragma once
// A particle system: emits soft sprites over time and over the distance its object moves (a
// trail), simulates them (world space by default, so a moving emitter leaves them behind) and
// draws them. Sizes, speeds and the emission radius follow the object's world scale at emission.
// Time is game time: a paused game freezes the particles.
//
//   auto& ps = obj->AddComponent<eng::ParticleSystem>();
//   ps.main.startColor = trailColour; ps.emission.rateOverDistance = 8;
//   ps.Play(); ps.Stop(); ps.Stop(true, eng::ParticleSystem::StopBehavior::StopEmittingAndClear);
// Play, Stop and Clear reach the systems on child objects too unless withChildren is false.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"

namespace eng {

class ParticleSystem : public ComponentOf<ParticleSystem>, public Drawable {
 public:
  enum class SimulationSpace { World, Local };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  struct MainModule {
    float duration = 5;      // seconds of one cycle
    bool loop = true;
    float startLifetime = 1;
    float startSpeed = 0;     // world units per second
    float startSize = 0.5f;   // world units across
    float startSizeSpread = 0;  // start size varies by +- this fraction
    Color startColor = Color::White();
    int maxParticles = 1000;
    bool playOnAwake = true;
    SimulationSpace simulationSpace = SimulationSpace::World;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;      // particles per second
    float rateOverDistance = 0;   // particles per world unit the emitter moves
  };
  struct ShapeModule {
    float radius = 0;           // particles start within this radius of the emitter
    float arcDegrees = 360;     // directions of the start velocity, centred on the object's up
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::White();  // multiplies the start colour at birth ...
    Color end{1, 1, 1, 0};         // ... and at death (fade out by default)
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1, end = 0;  // size multipliers at birth and at death
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  Sprite sprite;  // empty: the library's "Glow"
  int sortingLayer = 0;
  int sortingOrder = 0;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits count particles at once.
  void Emit(int count);
  bool IsPlaying() const { return _playing; }
  bool isEmitting() const { return _playing; }
  // Playing, or particles still alive.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  // Advances the simulation by seconds (the engine does it every frame).
  void Simulate(float seconds);

  struct Particle {
    Vector3 position;  // world (or local) units
    Vector3 velocity;
    float age, lifetime, size;
    Color color;
  };
  const std::vector<Particle>& particles() const { return _particles; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void Draw(DrawList& list) override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void Spawn(Vector3 at);
  float Random01();

  std::vector<Particle> _particles;
  bool _playing = false;
  float _cycleTime = 0;
  float _timeCarry = 0, _distanceCarry = 0;
  Vector3 _lastEmitterPosition;
  bool _hasLastPosition = false;
  std::uint32_t _seed = 0x2545F491u;
};

}  // namespace eng
