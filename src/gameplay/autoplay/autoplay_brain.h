#pragma once
// The autoplay bot's decisions, one frame at a time, from a view of the play field.
//
// The circle only fires while it stands still, straight ahead, so the bot plays as a sniper: it
// picks an enemy whose bullet-flight intercept is short, turns to the lead point with a light push
// of the stick, lets go and waits for the shot. Enemies ignore the player outside their follow
// zone, so a spot outside every zone is safe. When standing is not safe (a bullet on course, a
// bigger enemy close, a wall at the back) or no enemy is in reach, it moves: to the nearest dot
// that is safe to take, choosing among sixteen directions the one that makes progress without
// running into bullets, zones or walls over the next second.
//
// A decision looks at everything on the field but spends its time only on what can matter: the
// threats that can reach the circle within the horizon are found once and shared by the trial
// paths, enemies whose intercept cannot beat the best target so far are not worked out, and a
// dot's safety is checked only when it would be the nearest so far (autoplay_reach.h).
#include <cstddef>
#include <vector>

#include "gameplay/autoplay/autoplay_view.h"

namespace game::autoplay {

enum class Intent {
  Idle,   // no run: the finger is lifted
  Shoot,  // standing, facing the lead point; the next bullet will hit
  Aim,    // a light push to turn towards the lead point
  Eat,    // heading for a dot
  Flee,   // away from an enemy it cannot afford to be near
  Dodge,  // out of the way of a bullet
  Roam,   // nothing in reach: moving towards the next enemy or the middle
};

const char* IntentName(Intent intent);

struct Decision {
  StickCommand stick;
  Intent intent = Intent::Idle;
  int targetEnemyId = -1;  // the enemy being shot at
  eng::Vector2 goal;       // where it is heading (Eat, Roam)
};

struct BrainTuning {
  float maxFlightTime = 3.2f;   // seconds: farther shots miss too often
  float aimPush = 0.18f;        // stick deflection used to turn on the spot (just past the dead zone)
  float aimLeadTime = 0.25f;    // re-aim only this close to the next shot, unless far off
  float wallMargin = 2.5f;      // world units kept from the field's edges
  float standDangerLimit = 4;   // above this, standing still to shoot is not worth it
  float horizon = 1.0f;         // seconds looked ahead when judging a move
};

class AutoplayBrain {
 public:
  explicit AutoplayBrain(BrainTuning tuning = {}) : _tuning(tuning) {}

  Decision Decide(const WorldView& view);
  // Forgets the kept target (a new run).
  void Reset() {
    _targetId = -1;
    _hasGoalDot = false;
  }

  // Exposed for tests: where an enemy is expected t seconds from now.
  static eng::Vector2 PredictEnemy(const EnemyView& enemy, float t, const FieldBounds& field);
  // Seconds until a bullet fired from `from` after `delay` meets the enemy; negative when it
  // cannot within maxTime. aimPoint receives the meeting point.
  static float InterceptTime(eng::Vector2 from, const EnemyView& enemy, float delay, float bulletSpeed, float maxTime,
                             const FieldBounds& field, eng::Vector2& aimPoint);

 private:
  struct Target {
    int index = -1;
    eng::Vector2 aimDirection;
    float flightTime = 0;
  };
  // What can reach the circle within the horizon, worked out once per decision.
  struct Threats {
    float playerOutside = 0;  // how far the circle stands outside the field (the paths start inside)
    struct NearBullet {
      std::size_t index;  // into the view's bullets
      float distance;     // nearest the bullet's path comes to the circle within the horizon
    };
    std::vector<NearBullet> bullets;  // the enemies', the others cannot hurt
    std::size_t trackLength = 0;      // predicted positions per enemy
    std::vector<eng::Vector2> tracks; // each enemy's positions at the horizon's sample times, in turn
    std::vector<float> enemyDistance; // nearest each enemy's track comes to the circle
  };
  struct Meeting {
    std::size_t enemy;
    float from, to;  // the times the bullet may meet it
  };
  void FindThreats(const WorldView& view);
  Target ChooseTarget(const WorldView& view, const std::vector<int>& committed) const;
  // The damage already flying at each enemy, into _committed.
  void CommittedDamage(const WorldView& view);
  bool ChooseDot(const WorldView& view, eng::Vector2& goal);
  eng::Vector2 RoamGoal(const WorldView& view) const;
  // Harm expected along a straight path at this velocity over the horizon; split into the part
  // that comes from bullets and the rest.
  // forStanding: judged for standing to shoot, where walls and the reach of smaller enemies matter
  // less than the bullets on their way.
  // wallMargin: how near the edges a path may come before it counts against it.
  float Danger(const WorldView& view, eng::Vector2 velocity, bool forStanding, float* bulletPart = nullptr,
               float wallMargin = 0) const;
  bool DangerousEnemy(const WorldView& view, const EnemyView& enemy) const;
  Decision Move(const WorldView& view, eng::Vector2 goal, bool hasGoal, Intent goalIntent) const;

  BrainTuning _tuning;
  Threats _threats;
  std::vector<int> _committed;
  std::vector<Meeting> _meetings;
  int _targetId = -1;
  bool _hasGoalDot = false;
  eng::Vector2 _goalDot;
};

}  // namespace game::autoplay
