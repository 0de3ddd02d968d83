// Bullets read as bullets on the real game scene: clearly smaller than a circle of size 1, with a
// two-digit number that fits inside them and is still a good part of a circle's number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gameplay/player/player_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "scene/scenes.h"

#include "support/fresh_game_data.h"

namespace game {
namespace {

// The number's size in the world, measured with the font at a hundred times the label's size (the
// glyphs of a world-space label are far below a pixel in canvas units).
eng::Vector2 WorldSize(const SizeText& label) {
  eng::Text& text = *label.LabelText();
  const float fontSize = text.fontSize;
  text.fontSize = fontSize * 100;
  const eng::Vector2 measured{text.preferredWidth() / 100, text.preferredHeight() / 100};
  text.fontSize = fontSize;
  const eng::Vector3 scale = text.transform().lossyScale();
  return {measured.x * scale.x, measured.y * scale.y};
}

TEST(BulletLook, BulletsAreClearlySmallerThanASizeOneCircleAndCarryTheirNumberInside) {
  const testing_support::FreshGameData data;
  ASSERT_TRUE(data.loaded());
  {
    eng::Random::Seed(5);
    eng::Engine engine(eng::EngineSettings{.headless = true});
    RegisterScenes(engine);
    engine.scenes().LoadScene(kGameScene);
    engine.Frame(1.0f / 60.0f);
    PlayerController* player = PlayerController::Instance;
    WorldController* world = WorldController::Instance;
    ASSERT_TRUE(player && world);
    world->StartGame();
    for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60.0f);  // a run has begun, the circle at size 1
    ASSERT_EQ(player->Size(), 1);
    const float circle = player->PlayerTransform()->gameObject().GetComponent<eng::SpriteRenderer>()->worldSize().x;
    SizeText* circleLabel = player->CurrentSizeText();
    ASSERT_NE(circleLabel, nullptr);

    for (auto type : {Projectile::ProjectileType::Player, Projectile::ProjectileType::Enemy}) {
      SCOPED_TRACE(type == Projectile::ProjectileType::Player ? "the player's bullet" : "an enemy's bullet");
      Projectile* bullet = world->SpawnProjectile(type, {0, 10}, {1, 0}, 14, "DejaVuSans-Bold", eng::Color::White());
      ASSERT_NE(bullet, nullptr);
      engine.Frame(1.0f / 60.0f);
      const float width = bullet->SpriteRenderer()->worldSize().x;
      EXPECT_LE(width, 0.5f * circle) << "a bullet is at most half a circle of size 1 across";
      ASSERT_NE(bullet->Label(), nullptr);
      EXPECT_LE(WorldSize(*bullet->Label()).x, 0.9f * width) << "its two digits fit inside it";
      EXPECT_GE(WorldSize(*bullet->Label()).y, 0.6f * WorldSize(*circleLabel).y) << "and still read";
    }
  }
}

}  // namespace
}  // namespace game
