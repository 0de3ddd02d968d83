// Start-up as the game binary runs it (the loading scene, then the game scene built behind it):
// the scene built a step a frame holds what building it at once gives, and the records' pictures
// are painted only when something draws them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

#include "gameplay/autoplay/autoplay_session.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/text/font_library.h"
#include "platform/window/screen.h"
#include "progression/shop_item_type.h"
#include "scene/game_scene.h"
#include "scene/scenes.h"
#include "services/assets/asset_controller.h"
#include "services/assets/record_sprites.h"
#include "ui/pager/ui_scroll_rect_snap_scroll.h"
#include "ui/screens/ui_shop.h"
#include "ui/ui_controller.h"

#include "support/fresh_game_data.h"

namespace game {
namespace {

// A fresh data folder and the game's settings, the age gate answered by an adult.
class StartUpTest : public testing_support::FreshDataFolderTest {
 protected:
  StartUpTest() { _ageGate = testing_support::FreshGameData::AgeGate::AnsweredAsAdult; }
  void TearDown() override {
    engine.reset();
    FreshDataFolderTest::TearDown();
  }

  // Launches as the game binary does, headless, and runs until the main menu is up.
  void Launch(bool buildAtOnce = false) {
    engine.reset();
    WipeDataFolder();
    eng::Random::Seed(11);
    engine = std::make_unique<eng::Engine>(eng::EngineSettings{.headless = true});
    RegisterScenes(*engine);
    engine->scenes().LoadScene(kLoadingScene);
    engine->RunFrames(1);  // the loading scene is up and has registered the game scene
    if (buildAtOnce) {
      eng::SceneRecipe recipe = GameSceneRecipe();
      recipe.buildSteps.clear();
      recipe.build = BuildGameScene;
      engine->scenes().Register(kGameScene, recipe);
    }
    for (int i = 0; i < 600 && !MainMenuUp(); ++i) engine->RunFrames(1);
    ASSERT_TRUE(MainMenuUp());
  }
  static bool MainMenuUp() {
    return UIController::Instance && UIController::Instance->ActiveUI() == UIController::UIType::MainMenu;
  }
  static const GeneratedContent& ItemSprite(int index) {
    return AssetController::Instance->ShopItemAsset.Find(static_cast<ShopItemType>(index))->Sprite;
  }

  std::unique_ptr<eng::Engine> engine;
};

// Every object with its path, its own active flag and its components' types, in tree order.
void Describe(const eng::GameObject& object, const std::string& parent, std::string& out) {
  const std::string path = parent + "/" + object.name;
  out += path + (object.activeSelf() ? "" : " (off)");
  for (const auto& c : object.components()) out += std::string(" ") + typeid(*c).name();
  out += "\n";
  for (const eng::GameObject* child : object.children()) Describe(*child, path, out);
}
std::string DescribeScene(const eng::Engine& engine) {
  std::string out;
  for (const eng::GameObject* root : engine.RootObjects()) Describe(*root, "", out);
  return out;
}

TEST_F(StartUpTest, TheSceneBuiltAStepAFrameHoldsWhatBuildingItAtOnceGives) {
  Launch(/*buildAtOnce=*/true);
  const std::string atOnce = DescribeScene(*engine);
  const auto stackAtOnce = UIController::Instance->UIStack();
  Launch();
  EXPECT_EQ(DescribeScene(*engine), atOnce);
  EXPECT_EQ(UIController::Instance->UIStack(), stackAtOnce);
  EXPECT_EQ(engine->FindObject("Loading Canvas"), nullptr) << "the loading screen is gone";
  EXPECT_EQ(engine->scenes().activeSceneName(), kGameScene);
}

TEST_F(StartUpTest, AHeadlessRunThatDrawsNothingPaintsNoPicture) {
  const std::size_t before = record_sprites::PicturesPainted();
  Launch();
  AutoplaySession bot([](const std::string&) {});
  for (int i = 0; i < 600; ++i) {
    engine->RunFrames(1);
    bot.AfterFrame();
  }
  UIController::Instance->DisplayUIShop();
  engine->RunFrames(30);
  EXPECT_EQ(record_sprites::PicturesPainted(), before) << "played and shopped, and nothing was drawn";
  // What would be drawn first is asked for all the same, for a run that does draw.
  EXPECT_TRUE(record_sprites::Queued(AssetController::Instance->SpriteAsset.CoinSprite) ||
              record_sprites::Painted(AssetController::Instance->SpriteAsset.CoinSprite));
}

TEST_F(StartUpTest, ShopCardsAskForTheirPictureWhenTheyComeNearTheView) {
  Launch();
  auto asked = [](int index) { return record_sprites::Queued(ItemSprite(index)) || record_sprites::Painted(ItemSprite(index)); };
  UIController::Instance->DisplayUIShop();
  engine->RunFrames(2);
  EXPECT_TRUE(asked(0) && asked(1)) << "the first page and the next";
  EXPECT_FALSE(asked(20)) << "a card far from the view";
  auto* pager = UIController::Instance->UIShop()->gameObject().GetComponentInChildren<UIScrollRectSnapScroll>();
  ASSERT_NE(pager, nullptr);
  pager->SetPage(20);
  engine->RunFrames(2);
  EXPECT_TRUE(asked(19) && asked(20) && asked(21));
  EXPECT_FALSE(asked(30));
}

TEST_F(StartUpTest, DrawingTheShopPaintsThePicturesItShowsAndNoOthers) {
  Launch();
  eng::CreateOffscreenRenderer(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight, 1);
  UIController::Instance->DisplayUIShop();
  auto* pager = UIController::Instance->UIShop()->gameObject().GetComponentInChildren<UIScrollRectSnapScroll>();
  ASSERT_NE(pager, nullptr);
  pager->SetPageNoAnimation(35);
  engine->RunFrames(30);
  EXPECT_TRUE(record_sprites::Painted(ItemSprite(35))) << "the card on screen shows its picture";
  EXPECT_FALSE(record_sprites::Painted(ItemSprite(45))) << "nobody drew this one";
}

// In a window the texts of every screen are laid out behind the logo, a frame's budget at a time:
// the first frame of the main menu, which draws them all, makes no glyph atlas of its own.
TEST_F(StartUpTest, ADrawnStartUpMakesTheFirstFramesGlyphsBehindTheLogo) {
  eng::FontLibrary::Shutdown();  // glyphs that earlier tests made would hide the first frame's
  eng::Random::Seed(11);
  engine = std::make_unique<eng::Engine>(eng::EngineSettings{.headless = false});
  eng::CreateOffscreenRenderer(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight, 1);
  eng::Input::Get().SetScreenSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
  RegisterScenes(*engine);
  engine->scenes().LoadScene(kLoadingScene);
  int behindTheLogo = -1;
  for (int i = 0; i < 900 && !MainMenuUp(); ++i) {
    engine->RunFrames(1);
    if (!MainMenuUp()) behindTheLogo = eng::FontLibrary::atlasCount();
  }
  ASSERT_TRUE(MainMenuUp());
  EXPECT_EQ(engine->FindObject("Loading Canvas"), nullptr);
  EXPECT_GT(behindTheLogo, 10) << "the screens' glyphs were made before the switch";
  EXPECT_EQ(eng::FontLibrary::atlasCount(), behindTheLogo) << "and the first frame of the menu made none";
}

}  // namespace
}  // namespace game
