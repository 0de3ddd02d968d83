#include "scene/game_scene.h"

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
#include "marketing/marketing_setup.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "progression/mission_controller.h"
#include "scene/debug_object.h"
#include "scene/screens/screens.h"
#include "scene/text_warm_up.h"
#include "scene/ui_builder.h"
#include "services/assets/asset_controller.h"
#include "services/audio/audio_clip_library.h"
#include "services/audio/audio_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "settings/scene_settings.h"
#include "ui/style/style_assets.h"
#include "ui/screens/ui_options.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

// The listener and the audio controller share one object, which persists across scene loads.
void BuildAudio() {
  if (AudioController::Instance) return;
  auto* object = eng::GameObject::Create("Audio");
  object->AddComponent<eng::AudioListener>();
  auto& audio = object->AddComponent<AudioController>();
  // Asked when needed, so the controller keeps nothing of the screens.
  audio.SetScreenQueries({.PrivacyGateActive =
                              [] {
                                return UIController::Instance &&
                                       UIController::Instance->ActiveUI() == UIController::UIType::Privacy;
                              },
                          .OptionsUseSwitches =
                              [] {
                                return UIController::Instance && UIController::Instance->UIOptions() &&
                                       UIController::Instance->UIOptions()->CurrentUIOptions() ==
                                           UIOptions::UIOptionsType::Image;
                              }});
}

eng::Camera& BuildCamera() {
  auto* object = eng::GameObject::Create("Main Camera");
  object->tag = "MainCamera";
  auto& camera = object->AddComponent<eng::Camera>();  // the follow places it
  camera.backgroundColor = FieldLook{}.outside;  // what lies beyond the field's edge
  return camera;
}

// The field's overlay under the screens: the floating texts that follow the field.
eng::GameObject* BuildFieldOverlay() { return &ui::ScreenCanvas("HUD Canvas", 10).gameObject(); }

// The templates the pools copy, kept inactive under one object.
PoolTemplates BuildTemplates() {
  auto* root = eng::GameObject::Create("Templates");
  eng::GameObject::DontDestroyOnLoad(root);
  using Type = PoolController::PoolType;
  return {
      {Type::Text, BuildFloatingTextTemplate(root)},
      {Type::Coin, BuildRewardCoinTemplate(root, 22)},
      {Type::Pickup, BuildPickupTemplate(root, PickupSetup::FromSceneSettings())},
      {Type::Enemy, BuildEnemyTemplate(root, EnemySetup::FromSceneSettings())},
      {Type::Projectile, BuildProjectileTemplate(root, ProjectileSetup::FromSceneSettings())},
      {Type::SizeText,
       BuildSizeTextTemplate(root, SizeTextSetup::FromSceneSettings(WorldSettings::FromSceneSettings().sizeTextCanvasScale))},
  };
}

}  // namespace

eng::SceneRecipe GameSceneRecipe() {
  eng::SceneRecipe recipe;
  style::RegisterStyleAssets();
  recipe.loadSteps = eng::SpriteLibrary::LoadSteps();
  // The records' sprites are not among them: each is painted when first needed (record_sprites.h).
  if (AssetController::Instance) {
    for (auto& step : AudioClipLibrary::LoadSteps(AssetController::Instance->AudioAsset, AssetController::Instance->AssetsDir()))
      recipe.loadSteps.push_back(std::move(step));
  }
  recipe.buildSteps = GameSceneBuildSteps();
  // Every screen's texts are drawn in the game scene's first frame (the hidden ones move off the
  // screen at its start): their glyphs are made behind the logo instead.
  recipe.makeWarmUp = WarmUpTexts;
  return recipe;
}

std::vector<std::function<void()>> GameSceneBuildSteps() {
  // What later steps need of earlier ones.
  struct Parts {
    eng::Camera* camera = nullptr;
    eng::GameObject* overlay = nullptr;
  };
  auto parts = std::make_shared<Parts>();
  return {
      // The services, in the order they read each other when created.
      [] {
        DebugObject();  // the loading scene made it; a game scene built on its own makes it here
        auto* services = eng::GameObject::Create("Services");
        services->AddComponent<SaveGameController>();
        if (!AssetController::Instance) services->AddComponent<AssetController>();
        BuildAudio();
        services->AddComponent<GameController>(GameControllerSettings::FromSceneSettings());
        eng::GameObject::Create("Mission Controller")->AddComponent<MissionController>();
        BuildMarketingServices(MarketingSettings::FromSceneSettings());
        eng::GameObject::Create("Fairness")->AddComponent<FairnessController>(FairnessController::Settings::FromSceneSettings());
      },
      // The field and what moves on it: the camera, the pools and the world, the player.
      [parts] {
        parts->camera = &BuildCamera();
        eng::GameObject::Create("Play Field")->AddComponent<FieldView>();
        parts->overlay = BuildFieldOverlay();
        // The pools and the world are kept across scene loads: a scene loaded again builds neither
        // anew and hands its own field overlay to the ones kept. Floating texts are placed on the
        // overlay from world positions.
        if (!PoolController::Instance) BuildPoolController(nullptr, BuildTemplates());
        if (!WorldController::Instance) BuildWorldController(nullptr, WorldSettings::FromSceneSettings());
        if (auto* pools = PoolController::Instance) pools->SetCanvas(parts->overlay->GetComponent<eng::RectTransform>());
        if (WorldController* world = WorldController::Instance)
          world->SetTextPopUpContainer(&ui::Rect(parts->overlay, "Text Pop Up Container", ui::Place::Stretch()).transform());
        auto& player = BuildPlayer(nullptr, PlayerSetup::FromSceneSettings());
        AddCameraFollow(parts->camera->gameObject(), CameraSetup::FromSceneSettings()).SetPlayerTransform(player.PlayerTransform());
      },
      // The screens: the HUD screen reads the mission controller when it is created; the joystick
      // belongs to the HUD and comes and goes with it.
      [] {
        screens::Built built = screens::BuildScreens();
        // The screen controller is kept across scene loads with its screens: a scene loaded again
        // drops the screens it has just built, and the services go on driving the kept ones.
        if (built.controller != UIController::Instance) return;
        BuildJoystick(built.hud.hudPanel, JoystickSetup::FromSceneSettings());
        if (auto* game = GameController::Instance) {
          game->RegisterView(built.hud.coin);
          game->RegisterView(built.hud.score);
        }
        if (WorldController* world = WorldController::Instance) {
          world->SetCoinContainerObject(built.hud.coinContainer);
          world->SetProgressDisplays(built.hud.progressFill, built.hud.continueProgressText, built.hud.gameOverProgressText);
        }
      },
  };
}

void BuildGameScene() {
  for (auto& step : GameSceneBuildSteps()) step();
}

}  // namespace game
