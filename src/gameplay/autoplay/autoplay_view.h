#pragma once
// What the autoplay bot sees of the play field in one frame, and what it does with the stick.
// The bot fills a view from the live game; tests fill one by hand.
#include <vector>

#include "platform/core/math.h"

namespace game::autoplay {

struct FieldBounds {
  float minX = -16, maxX = 16, minY = -20, maxY = 20;
};

struct PlayerView {
  eng::Vector2 position;
  eng::Vector2 up{0, 1};     // where the circle faces: bullets leave along it
  int size = 1;
  float radius = 0.55f;      // of the trigger, in world units
  float speed = 4;           // world units per second with the stick pushed all the way
  float timeToNextShot = 0;  // seconds of standing still before the next bullet leaves
  bool canFire = true;       // false while the start or continue phase holds fire
};

struct EnemyView {
  int id = 0;                // stable for the enemy's life, so a target can be kept
  eng::Vector2 position;
  eng::Vector2 velocity;
  int size = 1;
  float bodyRadius = 0.55f;
  float followRadius = 6.6f;  // inside it the enemy chases the player
  float attackRadius = 3.85f; // inside it the enemy stands and fires
  bool shooting = false;      // standing and firing at the player
  bool hasGoal = false;       // heading for a dot: it stops there
  eng::Vector2 goal;
};

struct BulletView {
  eng::Vector2 position;
  eng::Vector2 direction{0, 1};  // unit
  float speed = 5;
  float radius = 0.3f;
  float timeLeft = 5;            // seconds before it goes back to its pool
  int damage = 1;
  bool fromPlayer = false;
};

struct WorldView {
  bool playing = false;  // a run is on and the circle can be steered
  PlayerView player;
  std::vector<eng::Vector2> dots;
  std::vector<EnemyView> enemies;
  std::vector<BulletView> bullets;
  float bulletSpeed = 5;     // of the player's bullets
  float bulletLifetime = 5;
  FieldBounds field;

  // Back to an empty field, keeping the lists' storage for the next frame's look.
  void Clear() {
    auto emptied = [](auto& list) {
      auto kept = std::move(list);
      kept.clear();
      return kept;
    };
    auto keptDots = emptied(dots);
    auto keptEnemies = emptied(enemies);
    auto keptBullets = emptied(bullets);
    *this = WorldView{};
    dots = std::move(keptDots);
    enemies = std::move(keptEnemies);
    bullets = std::move(keptBullets);
  }
};

// The finger on the stick: lifted, or resting at these axis values (each in -1..1, length <= 1).
struct StickCommand {
  bool touch = false;
  eng::Vector2 axes;
};

}  // namespace game::autoplay
