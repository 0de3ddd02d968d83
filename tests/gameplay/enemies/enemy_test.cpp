#include "gameplay/enemies/enemy.h"

#include <algorithm>
#include <iterator>

#include "gameplay/enemies/combat_field.h"
#include "gameplay/enemies/enemy_zones.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {
namespace {

using namespace testing_field;
using EnemyState = Enemy::EnemyState;

class EnemyTest : public CombatField {
 protected:
  // The player's circle at a point; the enemy's zones hear of it after the next step.
  void PlayerAt(Vector2 at) {
    Place(*player, at);
    circle->transform().SetPosition(at);
  }
  int EnemyBullets() const {
    return static_cast<int>(std::count_if(world->ProjectileList().begin(), world->ProjectileList().end(),
                                          [](const Projectile* p) { return p->Type() == Projectile::ProjectileType::Enemy; }));
  }
};

TEST_F(EnemyTest, SpawnsSeekingAtASpawnPointWithItsDrawnPaceAndNumber) {
  world->StartGame();
  for (Enemy* e : world->EnemyList()) {
    EXPECT_EQ(e->State(), EnemyState::Seeking);
    EXPECT_TRUE(e->IsAlive());
    EXPECT_GE(e->FireRate(), 1.0f);
    EXPECT_LE(e->FireRate(), 2.0f);
    EXPECT_GE(e->MovementSpeed(), 0.25f);
    EXPECT_LE(e->MovementSpeed(), 2.0f);
    const auto& points = world->EnemySpawnPointsArray();
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [e](eng::Transform* p) {
      return Vector2(p->position()) == Vector2(e->transform().position());
    }));
    const auto& dots = world->PickUpObjectList();
    EXPECT_NE(std::find(dots.begin(), dots.end(), e->TargetPickup()), dots.end());
    ASSERT_NE(e->Label(), nullptr);
    EXPECT_EQ(e->Label()->ShownText(), "1");
    EXPECT_EQ(e->Label()->Type(), SizeText::TextType::Enemy);
  }
  // Heading for its dot, the enemy and its number move together.
  Enemy* enemy = FirstEnemy();
  const float before = Vector2::Distance(enemy->transform().position(), enemy->TargetPickup()->transform().position());
  RunSeconds(0.4f);
  if (enemy->TargetPickup() && enemy->State() == EnemyState::Seeking) {
    EXPECT_LT(Vector2::Distance(enemy->transform().position(), enemy->TargetPickup()->transform().position()), before);
    EXPECT_NEAR(Vector2::Distance(enemy->Label()->transform().position(), enemy->transform().position()), 0, 1e-4f);
  }
}

TEST_F(EnemyTest, ThePlayerComingNearWalksItFromSeekingToChasingToShootingAndBack) {
  StartLevelWithoutDots();
  GrowPlayerTo(40);  // the enemy's bullets must not end the run
  Enemy* enemy = FirstEnemy();
  Place(*enemy, {0, 0});
  eng::Rigidbody2D* body = enemy->gameObject().GetComponent<eng::Rigidbody2D>();
  struct Step { float x; EnemyState state; };
  // Reaches at enemy scale 1.1 and circle radius 2.5: outer zone 9.1, inner zone 6.35.
  for (Step s : {Step{14, EnemyState::Seeking}, Step{8, EnemyState::Moving}, Step{5, EnemyState::Shooting},
                 Step{8, EnemyState::Moving}, Step{14, EnemyState::Seeking}}) {
    PlayerAt({s.x, 0});
    Place(*enemy, {0, 0});
    Run(3);
    EXPECT_EQ(enemy->State(), s.state) << "player at " << s.x;
  }
  // While chasing it heads for the player; while shooting it stands.
  PlayerAt({8, 0});
  Place(*enemy, {0, 0});
  Run(3);
  ASSERT_EQ(enemy->State(), EnemyState::Moving);
  EXPECT_GT(body->velocity.x, 0.0f);
  PlayerAt({5, 0});
  Run(3);
  ASSERT_EQ(enemy->State(), EnemyState::Shooting);
  EXPECT_EQ(body->velocity, Vector2(0, 0));
}

TEST_F(EnemyTest, ShootingFiresBulletsOfItsSizeAtItsFireRateUnlessHeld) {
  StartLevelWithoutDots();
  Enemy* enemy = FirstEnemy();
  const float rate = enemy->FireRate();
  while (enemy->Size() < 12) enemy->Grow();
  Place(*enemy, {-14, -18});
  enemy->AttackPlayer();

  world->PauseAllEnemies(true);
  enemy->StartHealthDrainTimer(true);
  RunSeconds(3.0f);
  EXPECT_EQ(EnemyBullets(), 0) << "held fire";
  EXPECT_EQ(enemy->Size(), 12) << "a held enemy in its shooting state holds the drain too";
  enemy->StartHealthDrainTimer(false);

  world->PauseAllEnemies(false);
  RunSeconds(rate - 0.05f);
  EXPECT_EQ(EnemyBullets(), 0);
  RunSeconds(0.1f);
  ASSERT_EQ(EnemyBullets(), 1);
  EXPECT_EQ(world->ProjectileList().back()->DamageValue(), 12);
  EXPECT_EQ(world->ProjectileList().back()->Label()->ShownText(), "12");
  RunSeconds(rate);
  EXPECT_EQ(EnemyBullets(), 2) << "the same interval all its life";
}

TEST_F(EnemyTest, ContactDrainsOnePointPerSecondOfTouchAcrossSeparateContacts) {
  StartLevelWithoutDots();
  GrowPlayerTo(40);
  Enemy* enemy = FirstEnemy();
  while (enemy->Size() < 5) enemy->Grow();
  auto touch = [&](float seconds) {
    Place(*enemy, {0, 0});
    PlayerAt({0.3f, 0});
    RunSeconds(seconds);
    EXPECT_TRUE(enemy->HealthDrainTimerRunning());
    PlayerAt({15, 19});
    Place(*enemy, {-15, -19});
    Run(3);
    EXPECT_FALSE(enemy->HealthDrainTimerRunning());
  };
  touch(0.7f);
  EXPECT_EQ(enemy->Size(), 5);
  touch(0.7f);
  EXPECT_EQ(enemy->Size(), 4) << "the contact time adds up over separate touches";
  touch(1.1f);
  EXPECT_EQ(enemy->Size(), 3);
}

TEST_F(EnemyTest, ADyingEnemyShrinksAwayAndCountsOnceWhateverElseHitsIt) {
  StartLevelWithoutDots();
  Enemy* enemy = FirstEnemy();
  Place(*enemy, {8, -8});
  RunSeconds(0.6f);
  const std::size_t dots = world->PickUpObjectList().size();
  PlayerBulletAt({8, -8}, 1);
  PlayerBulletAt({8, -8}, 1);
  Run(2);
  EXPECT_EQ(enemy->Size(), 0);
  EXPECT_FALSE(enemy->IsAlive());
  EXPECT_EQ(world->PickUpObjectList().size(), dots) << "a killing hit drops nothing";
  EXPECT_TRUE(world->ProjectileList().empty()) << "both bullets were spent";
  EXPECT_EQ(world->EnemiesLeft(), 5) << "counted when it has shrunk away";

  // A dying enemy eats nothing more; more hits and the drain change nothing.
  Pickup* dot = world->SpawnPickup({8.3f, -8})->GetComponent<Pickup>();
  enemy->TakeDamage(3);
  enemy->StartHealthDrainTimer(true);
  RunSeconds(0.2f);
  EXPECT_FALSE(pools->IsIdle(PoolType::Pickup, &dot->gameObject()));
  EXPECT_LT(enemy->transform().localScale().x, 1.0f);
  RunSeconds(0.4f);
  EXPECT_EQ(world->EnemiesLeft(), 4);
  EXPECT_TRUE(pools->IsIdle(PoolType::Enemy, &enemy->gameObject()));
  EXPECT_EQ(ActiveIn(PoolType::SizeText), 4 + 1) << "its label went with it (four enemies and the player remain)";
  RunSeconds(1.5f);
  EXPECT_EQ(world->EnemiesLeft(), 4);
}

TEST_F(EnemyTest, AHitShrinksTheEnemyAndScattersDotsOnARing) {
  StartLevelWithoutDots();
  Enemy* enemy = FirstEnemy();
  while (enemy->Size() < 10) enemy->Grow();
  Place(*enemy, {-14, -17});
  RunSeconds(0.6f);  // scale 2: the ring lies 2 units from the centre
  // Drop at angle 0; drop at a quarter turn; stop. Each dot draws its colour as it appears.
  eng::Random::QueueUnitDraws({0.9f, 0.0f, 0.0f, 0.9f, 0.25f, 0.0f, 0.1f});
  enemy->TakeDamage(3);
  EXPECT_EQ(enemy->Size(), 7);
  const auto& dots = world->PickUpObjectList();
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_NEAR(dots[0]->transform().position().x, -14, 1e-4f);
  EXPECT_NEAR(dots[0]->transform().position().y, -15, 1e-4f);
  EXPECT_NEAR(dots[1]->transform().position().x, -12, 1e-4f);
  EXPECT_NEAR(dots[1]->transform().position().y, -17, 1e-4f);
  RunSeconds(0.6f);
  EXPECT_NEAR(enemy->transform().localScale().x, 1.7f, 1e-4f);
  EXPECT_EQ(enemy->Label()->ShownText(), "7");
}

// Each circle's growth is its own: a dot eaten by another circle while it grows does not stop it
// partway, and only its own next dot takes over from it.
TEST_F(EnemyTest, EveryCircleGrowsToItsFullScaleWhileOthersEat) {
  StartLevelWithoutDots();
  ASSERT_GE(world->EnemyList().size(), 2u);
  Enemy* first = world->EnemyList()[0];
  Enemy* second = world->EnemyList()[1];
  // Far from each other and from the player at the centre, so that each dot has one eater.
  const Vector2 corners[] = {{-12, 15}, {12, -15}, {-12, -15}, {12, 15}, {0, 18}};
  for (std::size_t i = 0; i < world->EnemyList().size() && i < std::size(corners); ++i)
    Place(*world->EnemyList()[i], corners[i]);
  Run(1);
  // A dot dropped on a circle is eaten in the next physics step; a tenth of a second between them.
  auto feed = [&](const eng::Transform& eater) {
    world->SpawnPickup(Vector2(eater.position()));
    RunSeconds(0.1f);
  };
  feed(circle->transform());
  feed(first->transform());
  feed(second->transform());
  feed(circle->transform());
  feed(first->transform());
  EXPECT_EQ(player->Size(), 3);
  EXPECT_EQ(first->Size(), 3);
  EXPECT_EQ(second->Size(), 2);
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(circle->transform().localScale().x, SizeText::ScaleForSize(3));
  EXPECT_FLOAT_EQ(player->TrailTransform()->localScale().x, SizeText::ScaleForSize(3));
  EXPECT_FLOAT_EQ(first->transform().localScale().x, SizeText::ScaleForSize(3));
  EXPECT_FLOAT_EQ(second->transform().localScale().x, SizeText::ScaleForSize(2));
}

TEST_F(EnemyTest, SeekingFollowsTheDotsThatAreLeft) {
  StartLevelWithoutDots();
  Enemy* enemy = FirstEnemy();
  Place(*enemy, {0, 15});
  eng::GameObject* near = world->SpawnPickup({0, 12});
  eng::GameObject* far = world->SpawnPickup({10, 15});
  Run(1);
  ASSERT_NE(enemy->TargetPickup(), nullptr);
  // Its dot eaten by someone else: the next frame it picks one of those left.
  eng::GameObject* other = enemy->TargetPickup() == near ? far : near;
  eng::GameObject* eaten = enemy->TargetPickup();
  pools->ReturnPooledObject(PoolType::Pickup, eaten);
  world->RemovePickupFromList(eaten);
  Run(1);
  EXPECT_EQ(enemy->TargetPickup(), other);

  // Eating a dot while seeking picks the next target at once.
  eng::GameObject* third = world->SpawnPickup({-10, 15});
  pools->ReturnPooledObject(PoolType::Pickup, other);
  world->RemovePickupFromList(other);
  enemy->Grow();
  EXPECT_EQ(enemy->TargetPickup(), third);

  // With no dot left it keeps going the way it went.
  Run(5);
  const Vector2 velocity = enemy->gameObject().GetComponent<eng::Rigidbody2D>()->velocity;
  ASSERT_GT(velocity.Length(), 0.0f);
  pools->ReturnPooledObject(PoolType::Pickup, third);
  world->RemovePickupFromList(third);
  Run(3);
  EXPECT_EQ(enemy->gameObject().GetComponent<eng::Rigidbody2D>()->velocity, velocity);
}

TEST_F(EnemyTest, ANewRunGivesEveryEnemyACleanLife) {
  StartLevelWithoutDots();
  for (Enemy* e : world->EnemyList()) {
    Place(*e, {0, 0});
    e->TakeDamage(1);  // shrinking away when the run is started again
  }
  GrowPlayerTo(20);
  PlayerAt({0.2f, 0});
  Run(2);
  world->StartGame();
  ClearDots();
  RunSeconds(1.0f);
  ASSERT_EQ(world->EnemyList().size(), 5u);
  EXPECT_EQ(world->EnemiesLeft(), 5) << "no shrink of the last run ended an enemy of this one";
  for (Enemy* e : world->EnemyList()) {
    EXPECT_TRUE(e->IsAlive());
    EXPECT_EQ(e->Size(), 1);
    EXPECT_FALSE(e->HealthDrainTimerRunning()) << "the old contact does not drain the new enemy";
    EXPECT_TRUE(e->BodyCollider()->enabled());
    EXPECT_NEAR(e->transform().localScale().x, 1.1f, 1e-4f);
  }
}

}  // namespace
}  // namespace game
