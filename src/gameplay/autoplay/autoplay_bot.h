#pragma once
// The autoplay bot: plays the game through the same stick a person uses. Every frame it looks at the
// play field (the world's dots, enemies and bullets, the player's circle), lets AutoplayBrain
// decide, and moves one injected finger on the joystick's base: dragged to steer, pushed lightly to
// turn on the spot, lifted to stand and fire. It never calls gameplay operations.
//
// It follows the runs by watching the world's game state and counts each run (AutoplayRunTracker);
// finished runs are reported as lines through an optional sink, each followed by a line with the
// screens the run went through. Between runs it taps the screens' real buttons (AutoplayScreens).
//
// Its skill (0 to 1) is the share of the time it plays: the rest of the time its thumb rests
// pushed against the bottom edge, so the circle neither steers nor fires. At 0 it never plays
// and its runs are lost quickly.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/autoplay/autoplay_brain.h"
#include "gameplay/autoplay/autoplay_run_tracker.h"
#include "gameplay/autoplay/autoplay_screens.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class Enemy;
class Projectile;

class AutoplayBot : public eng::ComponentOf<AutoplayBot> {
 public:
  using LineSink = std::function<void(const std::string&)>;
  // The touch id of the bot's finger.
  static constexpr int kFingerId = 0;

  AutoplayBot() = default;
  explicit AutoplayBot(autoplay::BrainTuning tuning) : _brain(tuning) {}

  // Receives "run N: ..." as each run is closed.
  void SetLineSink(LineSink sink) { _sink = std::move(sink); }
  // 0 to 1; values outside are clamped.
  void SetSkill(float skill);
  float Skill() const { return _skill; }
  const autoplay::AutoplayScreens& Screens() const { return _screens; }
  // Closes the run in progress (reported through the sink) and returns the totals line for the
  // program's frame count.
  std::string Finish(long totalFrames);

  const autoplay::AutoplayRunTracker& Tracker() const { return _tracker; }
  const autoplay::Decision& LastDecision() const { return _lastDecision; }
  // The play field as the bot saw it this frame.
  const autoplay::WorldView& LastView() const { return _view; }

  void OnCreate() override;
  void OnAfterFrame() override;
  void OnDisable() override;

 private:
  struct SeenBullet {
    eng::Vector2 position;
    float poolTimer = 0;
    int damage = 0;
  };

  void Observe();
  int DamageSeenThisFrame();
  void Apply(const autoplay::StickCommand& stick);
  // Whether the bot plays this frame at its skill.
  bool PlaysThisFrame();
  void Lift();
  void ReportClosedRun();

  autoplay::AutoplayBrain _brain;
  autoplay::AutoplayScreens _screens;
  float _skill = 1;
  long _skillFrames = 0;
  autoplay::AutoplayRunTracker _tracker;
  autoplay::WorldView _view;
  autoplay::Decision _lastDecision;
  LineSink _sink;
  float _bulletSpeed = 5;
  float _bulletLifetime = 5;

  bool _fingerDown = false;
  eng::Vector2 _fingerAt;

  // Stable ids for the enemies on the field, sorted by the enemy (looked up only: the pointers
  // are never followed), and the list being built this frame.
  using EnemyId = std::pair<const Enemy*, int>;
  std::vector<EnemyId> _enemyIds, _nextEnemyIds;
  int _nextEnemyId = 1;
  // The enemies' bullets of the last frame, sorted by the bullet, to see which of them hit the
  // player; and this frame's.
  using EnemyBullet = std::pair<const Projectile*, SeenBullet>;
  std::vector<EnemyBullet> _enemyBullets, _nextEnemyBullets;
  eng::Vector2 _lastPlayerPosition;
  float _lastPlayerRadius = 0.5f;
  float _lastDrainTimer = 0;
};

}  // namespace game
