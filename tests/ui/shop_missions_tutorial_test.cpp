// The shop, the missions screen and the tutorial played through input scripts on the real game:
// taps aimed at the screens' buttons, frames of a sixtieth of a second, and the save file read back
// from the disk after a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diagnostics/debug.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/pools/pool_controller.h"
#include "platform/core/time.h"
#include "platform/input/input_script.h"
#include "platform/input/input_script_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_script.h"
#include "progression/mission_controller.h"
#include "services/assets/asset_controller.h"
#include "services/assets/record_sprites.h"
#include "services/save/save_game_json.h"
#include "settings/scene_settings.h"
#include "ui/animation/ui_animator.h"
#include "ui/game_screens.h"
#include "ui/pager/ui_scroll_rect_snap_scroll.h"
#include "ui/screens/ui_mission.h"
#include "ui/screens/ui_mission_row.h"
#include "ui/screens/ui_shop.h"
#include "ui/screens/ui_shop_item.h"
#include "ui/screens/ui_tutorial.h"
#include "ui/style/ui_style.h"

namespace game::testing {
namespace {

using UIType = UIController::UIType;

// The real game scene, headless at a phone's size, on a fresh data folder past the age gate.
class HomeScreensTest : public GameScreensTest {
 protected:
  // A save file as the game would have written it, with a valid hash.
  void Seed(SaveGameData record) {
    record.AgeRangeType = AgeRangeType::EighteenAndOlder;  // past the age question
    std::ofstream(dir / "GameData.dat", std::ios::binary) << SealedSaveText(record);
  }
  // The file on the disk, which must carry a matching hash.
  SaveGameData OnDisk() {
    std::ifstream in(dir / "GameData.dat", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    SaveFileRead read = ReadSaveFile(text.str());
    EXPECT_EQ(read.state, SaveFileState::Sealed) << read.reason;
    return read.data;
  }
  // Plays a tap on the object as an input script would, and lets the screen settle.
  void Tap(eng::GameObject* object, float settleSeconds = 0.6f) {
    ASSERT_NE(object, nullptr);
    Frames(1);  // the layout is up to date
    std::string error;
    auto script = eng::InputScript::Parse(eng::TapLine(0, *object), error);
    ASSERT_TRUE(script) << error;
    eng::InputScriptPlayer::Get().Play(*script);
    Frames(2);
    Seconds(settleSeconds);
  }
  // A finger drawn sideways by dx pixels across the object's centre, over so many frames.
  void Drag(eng::GameObject* object, float dx, int frames) {
    Frames(1);
    const eng::Vector2 at = eng::ScreenCentreOf(*object);
    // Script coordinates have their origin at the top-left.
    const float y = 960 - at.y;
    const float from = at.x - dx / 2;
    std::string error;
    auto script = eng::InputScript::Parse("size 540 960\n0 drag " + std::to_string(from) + " " + std::to_string(y) + " " +
                                              std::to_string(from + dx) + " " + std::to_string(y) + " " + std::to_string(frames),
                                          error);
    ASSERT_TRUE(script) << error;
    eng::InputScriptPlayer::Get().Play(*script);
    Frames(frames + 2);
    Seconds(0.6f);
  }
  eng::GameObject* Object(UIType screen, const std::string& name) {
    eng::GameObject* object = Find(screen, name);
    EXPECT_NE(object, nullptr) << name;
    return object;
  }
  int Price(ShopItemType item) { return AssetController::Instance->ShopItemAsset.Find(item)->Price; }
};

TEST_F(HomeScreensTest, BuyingAnItemTakesItsCoinsAndEquippingItDressesThePlayerAfterARestart) {
  SaveGameData record;
  record.Coin = 500;
  Seed(record);
  Start(540, 960);
  ASSERT_EQ(Active(), UIType::MainMenu);
  const int price = Price(ShopItemType::ShopItem2);
  ASSERT_GT(price, 0);
  ASSERT_LE(price, 500);

  Tap(Object(UIType::MainMenu, "Shop Button"));
  ASSERT_EQ(Active(), UIType::Shop);
  UIShop& shop = *ui().UIShop();
  ASSERT_EQ(shop.ShopItems().size(), 50u) << "one card per item up to the last one offered";
  EXPECT_EQ(shop.Pager()->PageCount(), 50);
  EXPECT_EQ(shop.ShopItems()[0]->views().infoText->text, "EQUIPPED");
  EXPECT_EQ(shop.ShopItems()[1]->views().infoText->text, "TAP TO PURCHASE");

  // A quick short swipe to the left turns one page, and the pager eases onto it.
  Drag(Object(UIType::Shop, "Item Pager"), -60, 6);
  EXPECT_EQ(shop.Pager()->CurrentPage(), 1);
  EXPECT_FALSE(shop.Pager()->Easing());
  EXPECT_EQ(eng::RectTransform::Of(*Object(UIType::Shop, "Item Pager/Content"))->anchoredPosition().x,
            shop.Pager()->PagePositions()[1].x);
  Tap(Object(UIType::Shop, "Next Page Button"));
  EXPECT_EQ(shop.Pager()->CurrentPage(), 2);
  Tap(Object(UIType::Shop, "Previous Page Button"));
  EXPECT_EQ(shop.Pager()->CurrentPage(), 1);
  Tap(Object(UIType::Shop, "Shop Item (2)/Card"));
  EXPECT_EQ(Record().Coin, 500 - price);
  EXPECT_TRUE(Record().OwnShopItemArray[1]);
  EXPECT_EQ(Record().CurrentEquippedShopItem, 0) << "buying does not equip";
  EXPECT_EQ(shop.ShopItems()[1]->views().infoText->text, "TAP TO EQUIP");
  EXPECT_FALSE(shop.ShopItems()[1]->views().priceContainer->activeSelf());
  EXPECT_EQ(OnDisk().Coin, 500 - price) << "the purchase is saved at once";

  Tap(Object(UIType::Shop, "Shop Item (2)/Card"));
  EXPECT_EQ(Record().CurrentEquippedShopItem, 1);
  EXPECT_EQ(Record().Coin, 500 - price) << "equipping is free";
  EXPECT_EQ(shop.ShopItems()[1]->views().infoText->text, "EQUIPPED");
  EXPECT_EQ(shop.ShopItems()[0]->views().infoText->text, "TAP TO EQUIP");

  // Back out, and start the game again: the file holds it all, and the player wears the item.
  Tap(Object(UIType::Shop, "Back Button"));
  EXPECT_EQ(Active(), UIType::MainMenu);
  EXPECT_EQ(shop.Pager()->CurrentPage(), 0) << "the shop closes on its first page";
  Start(540, 960);
  const SaveGameData saved = OnDisk();
  EXPECT_EQ(saved.Coin, 500 - price);
  EXPECT_TRUE(saved.OwnShopItemArray[0]);
  EXPECT_TRUE(saved.OwnShopItemArray[1]);
  EXPECT_EQ(saved.CurrentEquippedShopItem, 1);
  auto* circle = PlayerController::Instance->PlayerTransform()->gameObject().GetComponent<eng::SpriteRenderer>();
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->sprite == RecordSprite(AssetController::Instance->ShopItemAsset.Find(ShopItemType::ShopItem2)->Sprite));
  EXPECT_EQ(PlayerController::Instance->FontAsset(), AssetController::Instance->ShopItemAsset.Find(ShopItemType::ShopItem2)->FontAsset);
}

// The same purchase through the game binary and an --input file, from the loading scene on.
TEST_F(HomeScreensTest, AnInputFileBuysAndEquipsAnItemThroughTheGameBinary) {
  // Where the buttons are at 540 x 960, as the game lays them out.
  Start(540, 960);
  const int price = Price(ShopItemType::ShopItem2);
  auto at = [&](UIType screen, const std::string& path) {
    const eng::Vector2 centre = eng::ScreenCentreOf(*Object(screen, path));
    return std::to_string(static_cast<int>(centre.x)) + " " + std::to_string(static_cast<int>(960 - centre.y));
  };
  const std::string shopButton = at(UIType::MainMenu, "Shop Button");
  ui().DisplayUIShop();
  Seconds(1);
  const std::string next = at(UIType::Shop, "Next Page Button");
  const std::string card = at(UIType::Shop, "Shop Item/Card");
  Stop();

  SaveGameData record;
  record.Coin = price + 5;
  Seed(record);
  const auto script = dir / "buy.txt";
  std::ofstream(script) << "size 540 960\n330 tap " << shopButton << "\n400 tap " << next << "\n460 tap " << card << "\n520 tap "
                        << card << "\n580 end\n";
  const std::string run = std::string("'") + GAME_BINARY + "' --headless --data-dir '" + dir.string() + "' --input '" +
                          script.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0);
  SaveGameData saved = OnDisk();
  EXPECT_EQ(saved.Coin, 5);
  EXPECT_TRUE(saved.OwnShopItemArray[1]);
  EXPECT_EQ(saved.CurrentEquippedShopItem, 1);
  // A second launch keeps it all.
  const std::string again = std::string("'") + GAME_BINARY + "' --headless --frames 400 --data-dir '" + dir.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(again.c_str()), 0);
  saved = OnDisk();
  EXPECT_EQ(saved.Coin, 5);
  EXPECT_EQ(saved.CurrentEquippedShopItem, 1);
}

TEST_F(HomeScreensTest, APriceAboveTheCoinsHeldIsRefusedWithThePurchaseMessage) {
  Start(540, 960);
  SaveGameData record;
  record.Coin = Price(ShopItemType::ShopItem2) - 1;
  Stop();
  Seed(record);
  Start(540, 960);
  Tap(Object(UIType::MainMenu, "Shop Button"));
  ui().UIShop()->Pager()->SetPageNoAnimation(1);
  Tap(Object(UIType::Shop, "Shop Item (2)/Card"));
  EXPECT_EQ(Active(), UIType::Info);
  EXPECT_EQ(Record().Coin, record.Coin);
  EXPECT_FALSE(Record().OwnShopItemArray[1]);
  EXPECT_EQ(OnDisk().Coin, record.Coin);
}

TEST_F(HomeScreensTest, AClaimedRewardFliesItsCoinsAndLandsInTheSaveFile) {
  // Missions 1 and 2 done and waiting; mission 3 is the current one.
  SaveGameData record;
  record.Coin = 7;
  record.CurrentMissionType = MissionType::Mission3;
  record.MissionCounterArray[0] = 1 << 20;  // brought down to the target on load
  record.MissionCounterArray[1] = 1 << 20;
  Seed(record);
  Start(540, 960);
  const int reward1 = AssetController::Instance->MissionAsset.Find(MissionType::Mission1)->RewardAmount;
  const int reward2 = AssetController::Instance->MissionAsset.Find(MissionType::Mission2)->RewardAmount;
  Tap(Object(UIType::MainMenu, "Missions Button"));
  ASSERT_EQ(Active(), UIType::Mission);
  UIMission& screen = *ui().UIMission();
  ASSERT_EQ(screen.Missions().size(), 50u);
  Mission& first = *screen.Missions()[0];
  Mission& second = *screen.Missions()[1];
  EXPECT_TRUE(first.views().tapToClaim->activeSelf());
  EXPECT_TRUE(screen.Missions()[3]->views().lockedInfoText->activeSelf()) << "the row after the current one says it is next";
  EXPECT_FALSE(screen.Missions()[3]->views().lockIcon->activeSelf());
  EXPECT_TRUE(screen.Missions()[4]->views().lockIcon->activeSelf());

  // The claim: coins fly, the screen cannot be left, a second claim waits.
  Tap(&first.gameObject(), 0.05f);
  EXPECT_FALSE(ui().UIHideEnabled());
  EXPECT_EQ(Record().MissionClaimedCounterArray[0], 1);
  EXPECT_EQ(Record().Coin, 7 + reward1);
  int flying = 0;
  for (eng::GameObject* coin : PoolController::Instance->Pool(PoolController::PoolType::Coin)->PooledObjectList)
    if (coin->activeInHierarchy() && coin->IsChildOf(&screen.Root())) ++flying;
  EXPECT_EQ(flying, std::min(reward1, 20));
  second.ClaimReward();
  EXPECT_EQ(Record().MissionClaimedCounterArray[1], 0) << "one payout at a time";
  Back();
  EXPECT_EQ(Active(), UIType::Mission) << "no way out during a payout";

  Seconds(1.5f);
  EXPECT_TRUE(ui().UIHideEnabled());
  EXPECT_TRUE(first.views().claimed->activeSelf());
  EXPECT_FALSE(first.views().rewardContainer->activeSelf());
  EXPECT_EQ(first.views().rewardText->text, "0") << "the reward counted down";
  for (eng::GameObject* coin : PoolController::Instance->Pool(PoolController::PoolType::Coin)->PooledObjectList)
    EXPECT_FALSE(coin->activeInHierarchy()) << "every coin is home";
  EXPECT_EQ(OnDisk().Coin, 7 + reward1);

  Tap(&second.gameObject(), 1.5f);
  EXPECT_EQ(Record().Coin, 7 + reward1 + reward2);
  // The current mission is not done: its row only flashes its "not yet".
  Mission& third = *screen.Missions()[2];
  Tap(&third.gameObject(), 0.1f);
  EXPECT_GT(third.views().incompleteText->color.a, 0.0f);
  EXPECT_EQ(Record().MissionClaimedCounterArray[2], 0);
  Seconds(1);
  EXPECT_EQ(third.views().incompleteText->color.a, 0.0f);

  Start(540, 960);
  const SaveGameData saved = OnDisk();
  EXPECT_EQ(saved.Coin, 7 + reward1 + reward2);
  EXPECT_EQ(saved.MissionClaimedCounterArray[0], 1);
  EXPECT_EQ(saved.MissionClaimedCounterArray[1], 1);
}

// A hidden screen costs nothing frame after frame; what changed while it was away (the screen's
// shape, a claimed reward) shows on the first frame it is back, not a frame late.
TEST_F(HomeScreensTest, TheMissionsScreenShownAgainIsLaidOutAtOnceForWhatChangedWhileHidden) {
  Start(540, 960);
  Tap(Object(UIType::MainMenu, "Missions Button"));
  ASSERT_EQ(Active(), UIType::Mission);
  UIMission& screen = *ui().UIMission();
  const eng::RectTransform& row = *eng::RectTransform::Of(screen.Missions()[0]->gameObject());
  const eng::RectTransform& content = *row.parentRect();
  const float portraitWidth = row.rect().width;
  EXPECT_NEAR(portraitWidth, content.rect().width - 8, 0.01f) << "the rows span the list inside its padding";
  Back();
  ASSERT_TRUE(screen.Animator()->Parked());

  // Away: the phone turns, and the first reward is claimed elsewhere.
  eng::Input::Get().SetScreenSize(1280, 720);
  Record().MissionClaimedCounterArray[0] = 1;
  Record().CurrentMissionType = MissionType::Mission2;
  Seconds(0.5f);
  EXPECT_NEAR(row.rect().width, portraitWidth, 0.01f) << "nothing is laid out while the screen is away";

  Tap(Object(UIType::MainMenu, "Missions Button"), 0);
  ASSERT_EQ(Active(), UIType::Mission);
  EXPECT_NE(row.rect().width, portraitWidth);
  EXPECT_NEAR(row.rect().width, content.rect().width - 8, 0.01f) << "laid out for the new shape on its way in";
  const eng::Rect list = eng::RectTransform::Of(*content.gameObject().parent())->rect();
  EXPECT_NEAR(content.rect().width, list.width, 0.01f);
  EXPECT_TRUE(screen.Missions()[0]->views().claimed->activeSelf());
  EXPECT_EQ(Object(UIType::Mission, "Claimed Count Text")->GetComponent<eng::Text>()->text, "1 of 50 rewards claimed");
  eng::Input::Get().SetScreenSize(540, 960);
}

// The list keeps to a phone's column in the middle of a wide window, and spans an upright phone's
// screen inside its margins.
TEST_F(HomeScreensTest, TheMissionsListKeepsToAPhonesColumnInAWideWindow) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{960, 540}, Size{1920, 1080}, Size{540, 960}, Size{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Start(size.width, size.height);
    Tap(Object(UIType::MainMenu, "Missions Button"));
    ASSERT_EQ(Active(), UIType::Mission);
    const eng::Rect list = eng::RectTransform::Of(*Object(UIType::Mission, "Mission List"))->worldRect();
    const eng::Rect row = eng::RectTransform::Of(ui().UIMission()->Missions()[0]->gameObject())->worldRect();
    const float w = static_cast<float>(size.width);
    EXPECT_NEAR(list.Center().x, w / 2, 1);
    EXPECT_NEAR(row.Center().x, w / 2, 1);
    EXPECT_LE(row.width, list.width);
    if (size.width > size.height) {
      EXPECT_LT(list.width, w * 0.45f) << "a column, not the window's width";
      EXPECT_GT(row.width, list.width * 0.9f);
    } else {
      EXPECT_GT(list.width, w * 0.9f) << "the phone's width inside its margins";
    }
    if (const char* out = std::getenv("SCREEN_GALLERY_DIR")) {
      render->SetEnabled(true);
      Frames(1);
      render->SetEnabled(false);
      render->SaveScreenshot(std::string(out) + "/" + std::to_string(size.width) + "x" + std::to_string(size.height) +
                             "_missions_column.png");
    }
  }
}

// The game's data files without some of them, in a folder of the test, for as long as it lives: the
// settings are loaded from there (as --assets-dir does) and from the shipped folder again after.
class AssetsWithout {
 public:
  AssetsWithout(const std::filesystem::path& folder, std::initializer_list<const char*> missing)
      : _shipped(SceneSettings::AssetsDir()), _folder(folder) {
    std::filesystem::copy(_shipped, _folder, std::filesystem::copy_options::recursive);
    for (const char* file : missing) std::filesystem::remove(_folder / file);
    Load(_folder.string());
  }
  ~AssetsWithout() { Load(_shipped); }
  const std::filesystem::path& dir() const { return _folder; }

 private:
  static void Load(const std::string& assets) {
    Debug::ResetForTests();  // the log file is looked up afresh in the next launch
    std::string error;
    EXPECT_TRUE(SceneSettings::Load(assets, "", error)) << error;
    SceneSettings::Set("privacy", {{"debugAgeRangeEnabled", true}, {"debugAgeRangeType", "EighteenAndOlder"}});
  }
  std::string _shipped;
  std::filesystem::path _folder;
};

// Missions and shop files that cannot be read are logged; the missions screen says there are none
// (no blank row, no mission line in the run claiming they are all done) and the shop offers its
// built-in item alone.
TEST_F(HomeScreensTest, MissingMissionsAndShopFilesGiveAnEmptyListAndTheBuiltInItem) {
  const AssetsWithout assets(dir / "assets", {"missions.json", "shop_items.json"});
  Start(540, 960);
  ASSERT_EQ(Active(), UIType::MainMenu);
  const std::string log = testing_support::ReadFileText(dir / "Debug.dat");
  for (const char* file : {"missions.json", "shop_items.json"})
    EXPECT_NE(log.find("Asset Error - cannot read " + (assets.dir() / file).string()), std::string::npos) << log;

  Tap(Object(UIType::MainMenu, "Missions Button"));
  ASSERT_EQ(Active(), UIType::Mission);
  EXPECT_TRUE(Object(UIType::Mission, "Empty State")->activeInHierarchy());
  for (const Mission* row : ui().UIMission()->Missions()) EXPECT_FALSE(row->gameObject().activeInHierarchy());
  EXPECT_FALSE(Object(UIType::Mission, "Claimed Count Text")->activeInHierarchy());
  Back();

  Tap(Object(UIType::MainMenu, "Shop Button"));
  ASSERT_EQ(Active(), UIType::Shop);
  EXPECT_EQ(Object(UIType::Shop, "Page Text")->GetComponent<eng::Text>()->text, "1 of 1");
  EXPECT_FALSE(Interactable(UIType::Shop, "Next Page Button"));
  std::vector<ShopItem*> cards;
  ui().UIShop()->gameObject().GetComponentsInChildren(cards, true);
  EXPECT_EQ(cards.size(), 1u);
  Back();

  PlayFromMenu();
  ASSERT_EQ(Active(), UIType::Game);
  EXPECT_FALSE(Object(UIType::Game, "Mission")->activeInHierarchy());
  Seconds(3);
  EXPECT_EQ(GameState(), State::GamePlaying);
}

TEST(MissionRowTest, OnlyTextCountsLargerRewardsDownForLonger) {
  const std::pair<int, float> cases[] = {{0, 0.6f}, {10, 0.7f}, {20, 0.8f}, {60, 0.9f}, {420, 1.8f}};
  for (auto [reward, seconds] : cases) EXPECT_NEAR(Mission::OnlyTextDuration(reward), seconds, 1e-5f) << reward;
}

TEST_F(HomeScreensTest, TheTutorialPagesThroughItsControlsWithItsDots) {
  Start(540, 960);
  Tap(Object(UIType::MainMenu, "Play Button"));
  ASSERT_EQ(Active(), UIType::Tutorial);
  EXPECT_EQ(eng::Time::timeScale, 0) << "the tutorial pauses the run";
  UITutorial& tutorial = *ui().UITutorial();
  ASSERT_EQ(tutorial.MaxTutorialPages(), 3);
  ASSERT_EQ(tutorial.PageIndexImages().size(), 3u);
  EXPECT_EQ(tutorial.PageIndexImages()[1]->gameObject().name, "Tutorial Page Selected (2)");
  auto dotIsSelected = [&](int i) { return tutorial.PageIndexImages()[static_cast<std::size_t>(i)]->color == style::kPrimaryFill; };
  EXPECT_TRUE(dotIsSelected(0));
  EXPECT_FALSE(Interactable(UIType::Tutorial, "Previous Page Button"));

  Tap(Object(UIType::Tutorial, "Next Page Button"));
  Tap(Object(UIType::Tutorial, "Next Page Button"));
  EXPECT_EQ(tutorial.CurrentTutorialPageIndex(), 2);
  EXPECT_EQ(tutorial.Pager()->CurrentPage(), 2);
  EXPECT_TRUE(dotIsSelected(2));
  EXPECT_FALSE(dotIsSelected(0));
  EXPECT_FALSE(Interactable(UIType::Tutorial, "Next Page Button")) << "the last page";
  EXPECT_TRUE(Interactable(UIType::Tutorial, "Previous Page Button"));

  Tap(Object(UIType::Tutorial, "Previous Page Button"));
  EXPECT_EQ(tutorial.CurrentTutorialPageIndex(), 1);
  EXPECT_TRUE(dotIsSelected(1));

  Tap(Object(UIType::Tutorial, "Close Button"));
  EXPECT_EQ(Active(), UIType::Game);
  EXPECT_EQ(eng::Time::timeScale, 1);
  EXPECT_EQ(tutorial.CurrentTutorialPageIndex(), 0) << "the next opening starts on page 1";
}

TEST_F(HomeScreensTest, TheTutorialsPagesAreDraggedFlungAndSnappedWhileTheGameIsPaused) {
  Start(540, 960);
  Tap(Object(UIType::MainMenu, "Panel/Play Button"));
  ASSERT_EQ(Active(), UIType::Tutorial);
  ASSERT_EQ(eng::Time::timeScale, 0);
  UITutorial& tutorial = *ui().UITutorial();
  UIScrollRectSnapScroll& pager = *tutorial.Pager();
  eng::GameObject* view = Object(UIType::Tutorial, "Tutorial Pager");
  const float pagePixels = eng::RectTransform::Of(*view)->worldRect().width;
  eng::RectTransform& pages = *view->GetComponent<eng::ScrollRect>()->content;
  // Drags in screen pixels, over so many frames; where each leaves the pager, its dots and its buttons.
  const struct {
    const char* what;
    float dx;
    int frames;
    int page;
  } drags[] = {
      {"a quick flick to the left turns to the next page", -0.25f * pagePixels, 6, 1},
      {"and another to the last", -0.25f * pagePixels, 6, 2},
      {"a flick past the last page stays there", -0.25f * pagePixels, 6, 2},
      {"a nudge of a pixel snaps back", 1, 4, 2},
      {"a drag held longer than twenty seconds is no flick: under half a page snaps back", 0.4f * pagePixels, 1300, 2},
      {"and past half a page lands on the nearer page", 0.7f * pagePixels, 1300, 1},
      {"a flick to the right turns back", 0.25f * pagePixels, 6, 0},
  };
  for (const auto& drag : drags) {
    SCOPED_TRACE(drag.what);
    Drag(view, drag.dx, drag.frames);
    EXPECT_EQ(eng::Time::timeScale, 0) << "still paused";
    EXPECT_EQ(pager.CurrentPage(), drag.page);
    EXPECT_EQ(tutorial.CurrentTutorialPageIndex(), drag.page) << "the dots follow the pages";
    EXPECT_EQ(tutorial.PageIndexImages()[static_cast<std::size_t>(drag.page)]->color, style::kPrimaryFill);
    EXPECT_FALSE(pager.Easing()) << "the page has come to rest";
    EXPECT_EQ(pages.anchoredPosition(), pager.PagePositions()[static_cast<std::size_t>(drag.page)]);
    EXPECT_EQ(Interactable(UIType::Tutorial, "Previous Page Button"), drag.page > 0);
    EXPECT_EQ(Interactable(UIType::Tutorial, "Next Page Button"), drag.page < 2);
  }
}

// The shop, the missions list (at its top and scrolled to its end) and every tutorial page at a
// phone's two usual sizes, and a run in a bought item. With SHOP_GALLERY_DIR set the pictures are
// written there ("540x960_shop_end.png", ...) to be looked at.
class HomeGalleryTest : public HomeScreensTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void Shot(const std::string& name) {
    render->SetEnabled(true);
    Frames(1);
    render->SetEnabled(false);
    if (const char* out = std::getenv("SHOP_GALLERY_DIR")) {
      const auto [w, h] = GetParam();
      const std::string file = std::string(out) + "/" + std::to_string(w) + "x" + std::to_string(h) + "_" + name + ".png";
      EXPECT_TRUE(render->SaveScreenshot(file)) << file;
    }
  }
};

TEST_P(HomeGalleryTest, TheHomeScreensAtBothEndsOfTheirLists) {
  const auto [w, h] = GetParam();
  Start(w, h);
  SaveGameData record;
  record.Coin = 1234;
  record.CurrentMissionType = MissionType::Mission4;
  record.MissionCounterArray = {10, 10, 1, 0};
  record.MissionClaimedCounterArray[0] = 1;
  record.OwnShopItemArray[2] = true;
  record.CurrentEquippedShopItem = 2;
  Stop();
  Seed(record);
  Start(w, h);

  ui().DisplayUIMission();
  Seconds(1);
  Shot("missions_top");
  UIMission& missions = *ui().UIMission();
  missions.ScrollRect()->SetVerticalNormalizedPosition(0);
  Seconds(0.5f);
  Shot("missions_end");
  EXPECT_TRUE(missions.Missions()[49]->views().lockIcon->activeInHierarchy());
  missions.ScrollRect()->SetVerticalNormalizedPosition(1);
  Seconds(0.5f);
  missions.Missions()[1]->ClaimReward();
  Seconds(0.2f);
  Shot("missions_claiming");
  Seconds(1.5f);
  ui().UIHide();
  Seconds(0.5f);

  ui().DisplayUIShop();
  Seconds(1);
  Shot("shop_top");
  ui().UIShop()->Pager()->LastPageNoAnimation();
  Seconds(0.5f);
  Shot("shop_end");
  EXPECT_TRUE(ui().UIShop()->Pager()->OnLastPage());
  ui().UIHide();
  Seconds(0.5f);

  ui().DisplayUIGame();
  Seconds(0.5f);
  ASSERT_EQ(Active(), UIType::Tutorial);
  UITutorial& tutorial = *ui().UITutorial();
  for (int page = 0; page < tutorial.MaxTutorialPages(); ++page) {
    if (page > 0) tutorial.NextTutorialPage();
    Seconds(0.7f);
    Shot("tutorial_" + std::to_string(page + 1));
  }
  ui().UIHide();
  Seconds(6);
  Shot("run_equipped");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, HomeGalleryTest,
                         ::testing::Values(std::pair<int, int>{540, 960}, std::pair<int, int>{1080, 1920}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& size) { return std::to_string(size.param.first) + "x" + std::to_string(size.param.second); });

}  // namespace
}  // namespace game::testing
