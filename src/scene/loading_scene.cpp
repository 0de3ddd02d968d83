#include "scene/loading_scene.h"

#include "platform/core/engine.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/canvas_group.h"
#include "scene/debug_object.h"
#include "scene/game_scene.h"
#include "scene/scenes.h"
#include "scene/ui_builder.h"
#include "services/assets/asset_controller.h"
#include "services/assets/record_sprites.h"
#include "services/loading/load_scene_controller.h"

namespace game {
namespace {
constexpr int kLoadingCanvasOrder = 5000;
// The content work (built-in sprites, sounds) a loading frame may do: beside the logo's own frame
// and the bakery's slice it leaves most of a 60 Hz frame free.
constexpr float kLoadBudgetSeconds = 0.004f;
constexpr eng::Color kBackdrop{0.075f, 0.082f, 0.118f, 1};
constexpr eng::Color kMarkOuter{0.949f, 0.255f, 0.322f, 1};
constexpr eng::Color kMarkInner{0.878f, 0.831f, 0.122f, 1};
constexpr eng::Color kWordmark{0.96f, 0.96f, 0.98f, 1};
constexpr eng::Color kTagline{0.55f, 0.6f, 0.72f, 1};

// The studio's wordmark: a ring with a dot in its orbit, the name and a small line under it.
// The pictures the first minutes need, painted while the logo is up: the dots, and the shop's first
// card and its neighbour (the shop always opens on its first page). The equipped item's sprite is
// asked for by the player when the game scene builds it.
void PrefetchFirstPictures(const AssetController& assets) {
  PrefetchRecordSprite(assets.SpriteAsset.CircleSprite);
  PrefetchRecordSprite(assets.SpriteAsset.CoinSprite);
  for (ShopItemType item : {ShopItemType::ShopItem1, ShopItemType::ShopItem2})
    if (const ShopItemData* data = assets.ShopItemAsset.Find(item)) PrefetchRecordSprite(data->Sprite);
}

eng::CanvasGroup& BuildLogo(eng::GameObject* canvas) {
  auto& logo = ui::Rect(canvas, "Logo", ui::Place::Centered({0, 18}, {237, 207}));
  auto& group = logo.gameObject().AddComponent<eng::CanvasGroup>();
  auto* root = &logo.gameObject();
  ui::Image(root, "Orbit", ui::Place::Centered({0, 50}, {89, 89}), eng::SpriteLibrary::Get("Ring"), kMarkOuter);
  ui::Image(root, "Planet", ui::Place::Centered({0, 50}, {38, 38}), eng::SpriteLibrary::Get("Circle"), kWordmark);
  ui::Image(root, "Moon", ui::Place::Centered({31, 82}, {19, 19}), eng::SpriteLibrary::Get("Circle"), kMarkInner);
  ui::Label(root, "Wordmark", ui::Place::Centered({0, -18}, {237, 36}), "ORBIT & DOT", 28, kWordmark);
  ui::Label(root, "Tagline", ui::Place::Centered({0, -44}, {237, 18}), "G  A  M  E  S", 12, kTagline, eng::TextAnchor::MiddleCenter,
            "DejaVuSans");
  return group;
}
}  // namespace

void BuildLoadingScene() {
  // First of all, so that whatever the registry below finds wrong reaches the log.
  DebugObject();

  // The registry outlives this scene: the game scene's content is generated from its records.
  auto* services = eng::GameObject::Create("Asset Registry");
  services->AddComponent<AssetController>();
  eng::Engine::Get().scenes().loadBudgetSeconds = kLoadBudgetSeconds;
  if (AssetController::Instance) {
    eng::Engine::Get().scenes().Register(kGameScene, GameSceneRecipe());
    PrefetchFirstPictures(*AssetController::Instance);
  }

  // Over every canvas of the game scene, which is built behind the logo a step a frame before the
  // logo goes; under the developer overlays.
  auto& canvas = ui::ScreenCanvas("Loading Canvas", kLoadingCanvasOrder);
  ui::Image(&canvas.gameObject(), "Backdrop", ui::Place::Stretch(), {}, kBackdrop);
  auto& logo = BuildLogo(&canvas.gameObject());

  auto* loader = eng::GameObject::Create("Load Scene Controller");
  loader->AddComponent<LoadSceneController>(kGameScene, &logo);
}

}  // namespace game
