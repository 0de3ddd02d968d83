#include "scene/game_scene.h"

#include "diagnostics/debug_exception.h"
#include "diagnostics/debug_file.h"
#include "diagnostics/debug_overlay_setup.h"
#include "gameplay/camera/camera_setup.h"
#include "gameplay/enemies/enemy_setup.h"
#include "gameplay/fairness/fairness_controller.h"
#include "gameplay/field/field_view.h"
#include "gameplay/joystick/joystick_setup.h"
#include "gameplay/pickups/pickup_setup.h"
#include "gameplay/player/player_setup.h"
#include "gameplay/pools/pool_setup.h"
#include "gameplay/projectiles/projectile_setup.h"
#include "gameplay/size_text/size_text_setup.h"
#include "gameplay/world/world_setup.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "progression/mission_controller.h"
#include "scene/run_autostart.h"
#include "scene/ui_builder.h"
#include "services/assets/asset_controller.h"
#include "services/assets/record_sprites.h"
#include "services/game/game_controller.h"
#include "services/game/ui_view_counter.h"
#include "services/save/save_game_controller.h"

namespace game {
namespace {

// The HUD's look on the light field.
constexpr eng::Color kHudText{0.169f, 0.184f, 0.227f, 1};
constexpr eng::Color kCoinGold{0.851f, 0.584f, 0.0f, 1};
constexpr eng::Color kProgressTrack{0.169f, 0.184f, 0.227f, 0.15f};
constexpr eng::Color kProgressFill{0.2117647f, 0.6313726f, 0.6235294f, 1};
constexpr eng::Color kSummaryPanel{0.09f, 0.1f, 0.15f, 0.92f};
constexpr eng::Color kSummaryTitle{0.949f, 0.255f, 0.322f, 1};
constexpr eng::Color kSummaryLevel{0.96f, 0.96f, 0.98f, 1};
constexpr eng::Color kSummaryDetail{0.55f, 0.6f, 0.72f, 1};

void BuildDiagnostics() {
  auto* debug = eng::GameObject::Create("Debug");
  debug->AddComponent<DebugFile>();
  debug->AddComponent<DebugException>();
  BuildDebugOverlays(*debug, DebugOverlaySettings::Load());
}

eng::Camera& BuildCamera() {
  auto* object = eng::GameObject::Create("Main Camera");
  object->tag = "MainCamera";
  auto& camera = object->AddComponent<eng::Camera>();  // the follow places it
  camera.backgroundColor = FieldLook{}.outside;  // what lies beyond the field's edge
  return camera;
}

struct Hud {
  eng::GameObject* root = nullptr;
  eng::GameObject* coinContainer = nullptr;
  eng::Image* progressFill = nullptr;
  eng::GameObject* summary = nullptr;
  eng::Text* summaryLevel = nullptr;
  eng::Text* summaryProgress = nullptr;
  UIViewCoin* coin = nullptr;
  UIViewScore* score = nullptr;
};

// The in-game overlay: the level counter and progress bar at the top, the coin counter beside it.
Hud BuildHud() {
  Hud hud;
  auto& canvas = ui::ScreenCanvas("HUD Canvas", 10);
  auto* root = &canvas.gameObject();
  hud.root = root;
  auto& level = ui::Label(root, "Level Text", ui::Place::At({0.5f, 1}, {0, -12}, {180, 27}), "Level 1", 19, kHudText);
  hud.score = &level.gameObject().AddComponent<UIViewScore>();
  hud.score->SetText(&level);

  // The level's progress: the share of its enemies destroyed.
  auto& track = ui::Image(root, "Progress Bar", ui::Place::At({0.5f, 1}, {0, -41}, {166, 9}),
                          eng::SpriteLibrary::Get("Panel"), kProgressTrack, eng::ImageType::Sliced);
  track.pixelsPerUnitMultiplier = 8;
  auto& fill = ui::Image(&track.gameObject(), "Progress Fill", ui::Place::Stretch(), eng::SpriteLibrary::Get("Square"),
                         kProgressFill, eng::ImageType::Filled);
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.fillAmount = 0;
  hud.progressFill = &fill;

  // Between runs: how far the last one got.
  auto& panel = ui::Image(root, "Run Summary", ui::Place::Centered({0, 36}, {213, 124}), eng::SpriteLibrary::Get("Panel"),
                          kSummaryPanel, eng::ImageType::Sliced);
  panel.raycastTarget = false;
  panel.pixelsPerUnitMultiplier = 3;
  hud.summary = &panel.gameObject();
  ui::Label(hud.summary, "Title", ui::Place::Centered({0, 36}, {200, 33}), "GAME OVER", 25, kSummaryTitle);
  hud.summaryLevel = &ui::Label(hud.summary, "Level", ui::Place::Centered({0, 0}, {200, 27}), "Level 1", 19,
                                kSummaryLevel);
  hud.summaryProgress = &ui::Label(hud.summary, "Progress", ui::Place::Centered({0, -30}, {200, 21}), "0% Complete", 13,
                                   kSummaryDetail, eng::TextAnchor::MiddleCenter, "DejaVuSans");
  hud.summary->SetActive(false);

  auto& coins = ui::Rect(root, "Coin Container", ui::Place::At({1, 1}, {-9, -14}, {89, 24}));
  hud.coinContainer = &coins.gameObject();
  ui::Image(hud.coinContainer, "Coin Icon", ui::Place::At({1, 0.5f}, {0, 0}, {19, 19}), eng::SpriteLibrary::Get("Coin"),
            eng::Color::White());
  auto& coinText = ui::Label(hud.coinContainer, "Coin Text", ui::Place::At({1, 0.5f}, {-24, 0}, {65, 24}), "0", 15,
                             kCoinGold, eng::TextAnchor::MiddleRight);
  hud.coin = &coinText.gameObject().AddComponent<UIViewCoin>();
  hud.coin->SetText(&coinText);
  return hud;
}

// The templates the pools copy, kept inactive under one object.
PoolTemplates BuildTemplates() {
  auto* root = eng::GameObject::Create("Templates");
  eng::GameObject::DontDestroyOnLoad(root);
  using Type = PoolController::PoolType;
  return {
      {Type::Text, BuildFloatingTextTemplate(root)},
      {Type::Pickup, BuildPickupTemplate(root, PickupSetup::FromSceneSettings())},
      {Type::Enemy, BuildEnemyTemplate(root, EnemySetup::FromSceneSettings())},
      {Type::Projectile, BuildProjectileTemplate(root, ProjectileSetup::FromSceneSettings())},
      {Type::SizeText, BuildSizeTextTemplate(root, SizeTextSetup::FromSceneSettings())},
  };
}

}  // namespace

eng::SceneRecipe GameSceneRecipe() {
  eng::SceneRecipe recipe;
  recipe.loadSteps = eng::SpriteLibrary::LoadSteps();
  if (AssetController::Instance)
    for (auto& step : RecordSpriteLoadSteps(*AssetController::Instance)) recipe.loadSteps.push_back(std::move(step));
  recipe.build = BuildGameScene;
  return recipe;
}

void BuildGameScene() {
  BuildDiagnostics();
  auto* services = eng::GameObject::Create("Services");
  services->AddComponent<SaveGameController>();
  if (!AssetController::Instance) services->AddComponent<AssetController>();
  auto& gameController = services->AddComponent<GameController>(GameControllerSettings::FromSceneSettings());
  eng::GameObject::Create("Mission Controller")->AddComponent<MissionController>();

  eng::GameObject::Create("Fairness")->AddComponent<FairnessController>(FairnessController::Settings::FromSceneSettings());

  auto& camera = BuildCamera();
  eng::GameObject::Create("Play Field")->AddComponent<FieldView>();

  Hud hud = BuildHud();
  gameController.SetViews(hud.coin, hud.score);

  // Floating texts are placed on the HUD canvas from world positions.
  BuildPoolController(nullptr, BuildTemplates()).SetCanvas(hud.root->GetComponent<eng::RectTransform>());
  auto& world = BuildWorldController(nullptr, WorldSettings::FromSceneSettings());
  world.SetCoinContainerObject(hud.coinContainer);
  world.SetProgressDisplays(hud.progressFill, nullptr, hud.summaryProgress);
  world.SetTextPopUpContainer(&ui::Rect(hud.root, "Text Pop Up Container", ui::Place::Stretch()).transform());

  auto& player = BuildPlayer(nullptr, PlayerSetup::FromSceneSettings());
  AddCameraFollow(camera.gameObject(), CameraSetup::FromSceneSettings()).SetPlayerTransform(player.PlayerTransform());
  BuildJoystick(hud.root, JoystickSetup::FromSceneSettings());

  eng::GameObject::Create("Run Autostart")->AddComponent<RunAutostart>().SetSummary(hud.summary, hud.summaryLevel);
}

}  // namespace game
