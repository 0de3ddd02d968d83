/*
 * These tests fire bullets through the world and then read the bullet, its number label, the pools
 * and the world's bullet list. The fixture base supplies the world, pools, player and enemies, and
 * the tests move time on by running frames or seconds. A bullet and its label are pooled
 * separately but must travel and end together, so several tests look for both in their pools.
 * Label pointers are taken while the bullet still flies, because the label is checked after the
 * bullet has ended.
 */
#include "gameplay/projectiles/projectile.h"

#include "gameplay/enemies/combat_field.h"
#include "platform/render/sprite_renderer.h"
#include "util/color_list.h"

namespace game {
namespace {

using namespace testing_field;
using Type = Projectile::ProjectileType;

class ProjectileTest : public CombatField {};

TEST_F(ProjectileTest, EachSideGetsItsTagLookAndNumber) {
  StartLevelWithoutDots();
  struct Row { Type type; const char* tag; eng::Color color; float spriteScale; };
  // The player's row comes again last, so a copy that has just been an enemy's bullet must have
  // its tag, colour and scale set anew.
  for (Row r : {Row{Type::Player, "PlayerProjectile", eng::Color::White(), 0.65f},
                Row{Type::Enemy, "EnemyProjectile", ColorList::Red, 0.6f},
                Row{Type::Player, "PlayerProjectile", eng::Color::White(), 0.65f}}) {
    Projectile* bullet = world->SpawnProjectile(r.type, {-5, 0}, {1, 0}, 7, "DejaVuSans", eng::Color::Black());
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->gameObject().tag, r.tag);
    EXPECT_EQ(bullet->SpriteRenderer()->color, r.color);
    EXPECT_FLOAT_EQ(bullet->SpriteRenderer()->transform().localScale().x, r.spriteScale);
    ASSERT_NE(bullet->Label(), nullptr);
    EXPECT_EQ(bullet->Label()->ShownText(), "7");
    // A bullet's label stays at scale 1 whatever its number; a player's label showing 7 would be
    // at 1.7.
    EXPECT_EQ(bullet->Label()->transform().localScale(), Vector3(1, 1, 1));
    bullet->ReturnToPool();  // the next row reuses the same copy
  }
}

TEST_F(ProjectileTest, FliesStraightAndIsBackInItsPoolWithItsLabelAfterFiveSeconds) {
  StartLevelWithoutDots();
  Projectile* bullet = world->SpawnProjectile(Type::Player, {-15, -19}, {0, 1}, 3, "DejaVuSans", eng::Color::Black());
  SizeText* label = bullet->Label();
  RunSeconds(1.0f);
  EXPECT_NEAR(bullet->transform().position().y, -14, 0.1f) << "5 units a second";
  EXPECT_NEAR(bullet->transform().position().x, -15, 1e-4f);
  EXPECT_NEAR(label->transform().position().y, bullet->transform().position().y, 1e-4f) << "the number follows";
  // This makes 4.9 seconds in flight, just short of the five-second life; the 0.2 after it passes
  // the limit.
  RunSeconds(3.9f);
  EXPECT_TRUE(bullet->InFlight());
  EXPECT_EQ(world->ProjectileList().size(), 1u);
  RunSeconds(0.2f);
  EXPECT_TRUE(pools->IsIdle(PoolType::Projectile, &bullet->gameObject()));
  EXPECT_TRUE(pools->IsIdle(PoolType::SizeText, &label->gameObject()));
  EXPECT_TRUE(world->ProjectileList().empty());
}

// A copy taken back mid-flight and fired again leaves from its new start in its new direction.
TEST_F(ProjectileTest, AReusedBulletFliesOnlyItsNewCourse) {
  StartLevelWithoutDots();
  struct Shot { Vector2 from, direction; };
  eng::GameObject* copy = nullptr;
  // Each direction has length 1, so a second of flight covers 5 units: the last shot goes from
  // (15, -10) to (12, -6). Speed left over from the shot before would show as a wrong end point.
  for (Shot shot : {Shot{{-15, -19}, {0, 1}}, Shot{{-15, 10}, {1, 0}}, Shot{{15, -10}, {-0.6f, 0.8f}}}) {
    if (copy) copy->SetAsFirstSibling();  // next out of the pool
    Projectile* bullet = world->SpawnProjectile(Type::Player, shot.from, shot.direction, 1, "DejaVuSans",
                                                eng::Color::Black());
    ASSERT_NE(bullet, nullptr);
    if (copy) {
      EXPECT_EQ(&bullet->gameObject(), copy) << "the same copy again";
    }
    copy = &bullet->gameObject();
    RunSeconds(1.0f);
    const Vector3 at = bullet->transform().position();
    EXPECT_NEAR(at.x, shot.from.x + 5 * shot.direction.x, 0.1f);
    EXPECT_NEAR(at.y, shot.from.y + 5 * shot.direction.y, 0.1f);
    EXPECT_NEAR(bullet->Label()->transform().position().x, at.x, 1e-4f) << "the number follows";
    bullet->ReturnToPool();
  }
}

TEST_F(ProjectileTest, AHitTakesTheShootersSizeFromTheEnemyAndSpendsTheBullet) {
  StartLevelWithoutDots();
  Enemy* enemy = FirstEnemy();
  while (enemy->Size() < 10) enemy->Grow();
  Place(*enemy, {14, 17});  // out of reach of the player
  RunSeconds(0.6f);
  GrowPlayerTo(7);
  Projectile* bullet = world->SpawnProjectile(Type::Player, {14, 16}, {0, 1}, player->Size(), "DejaVuSans",
                                              eng::Color::Black());
  SizeText* label = bullet->Label();
  Run(2);
  // The bullet carries the player's size, 7, as its damage, so 10 - 7 leaves 3.
  EXPECT_EQ(enemy->Size(), 3);
  EXPECT_TRUE(pools->IsIdle(PoolType::Projectile, &bullet->gameObject()));
  EXPECT_TRUE(pools->IsIdle(PoolType::SizeText, &label->gameObject()));
  EXPECT_EQ(bullet->Damage(), 0) << "a spent bullet has nothing more to give";

  // An enemy's bullet passes through enemies.
  Projectile* own = world->SpawnProjectile(Type::Enemy, {14, 17}, {0, 1}, 5, "DejaVuSans", eng::Color::White());
  // This bullet starts right on the enemy's centre, so only its side keeps it from taking 5 off.
  Run(2);
  EXPECT_EQ(enemy->Size(), 3);
  EXPECT_TRUE(own->InFlight());
}

TEST_F(ProjectileTest, OneBulletHitsOnlyOneOfTwoOverlappingEnemies) {
  StartLevelWithoutDots();
  Enemy* a = world->EnemyList()[0];
  Enemy* b = world->EnemyList()[1];
  for (Enemy* e : {a, b}) {
    while (e->Size() < 4) e->Grow();
    Place(*e, {-8, 8});
  }
  PlayerBulletAt({-8, 8}, 2);
  Run(2);
  // Either enemy may be the one hit, so the sum is checked: 4 + 4 - 2 = 6, where hitting both
  // would leave 4.
  EXPECT_EQ(a->Size() + b->Size(), 6);
}

TEST_F(ProjectileTest, EnemyBulletsLeaveDuringTheStartPhaseAndPlayerBulletsStay) {
  // The game is started directly and no time is run, so the bullets below are fired while the
  // start phase still lasts.
  world->StartGame();
  ClearDots();
  Projectile* enemyBullet = world->SpawnProjectile(Type::Enemy, {5, 5}, {0, 1}, 2, "DejaVuSans", eng::Color::White());
  Projectile* playerBullet = PlayerBulletAt({-5, -5}, 2);
  Run(2);
  EXPECT_TRUE(pools->IsIdle(PoolType::Projectile, &enemyBullet->gameObject()));
  EXPECT_TRUE(playerBullet->InFlight());
  EXPECT_GT(playerBullet->transform().position().y, -5.0f);
  EXPECT_EQ(world->ProjectileList().size(), 1u);
}

}  // namespace
}  // namespace game
