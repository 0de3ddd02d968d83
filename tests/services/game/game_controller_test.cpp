/*
 * Checks the game controller against a real save record and two on-screen counters, in an engine
 * that the tests step frame by frame. A test changes coins or score through the controller, or
 * writes the record directly to set a starting value, then compares the record with the text
 * shown. Durations are in seconds and a frame is a sixtieth of one, so a count of 0.25 s needs 15
 * frames. Vibration, opened URLs and reachability are read from device hooks that the fixture
 * resets around each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/application.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "settings/scene_settings.h"
#include "services/game/game_controller.h"
#include "services/game/number_text.h"
#include "services/game/ui_view_counter.h"
#include "services/save/save_test_folder.h"

namespace {

using game::GameController;

class GameControllerTest : public save_test::SaveFolderTest {
 protected:
  // The separator is fixed so that expected texts such as 1,234 hold. The hooks are cleared before
  // being switched on because the assignment replaces the whole value, the active flag included.
  void SetUp() override {
    SaveFolderTest::SetUp();
    game::SetGroupSeparatorForTests(",");
    eng::Device::testHooks() = {};
    eng::Device::testHooks().active = true;
  }
  void TearDown() override {
    game::SetGroupSeparatorForTests("");
    eng::Device::testHooks() = {};
    SaveFolderTest::TearDown();
  }

  // Each counter gets its text before it is registered, and one frame runs before the controller
  // is handed back. Calling this again within a test replaces the pointers below, so later checks
  // look at the newest scene.
  GameController& StartGame(game::GameControllerSettings settings = {}) {
    save = &Start();
    auto* object = eng::GameObject::Create("GameController");
    coinText = &eng::GameObject::Create("CoinText", object)->AddComponent<eng::Text>();
    scoreText = &eng::GameObject::Create("ScoreText", object)->AddComponent<eng::Text>();
    coin = &coinText->gameObject().AddComponent<game::UIViewCoin>();
    coin->SetText(coinText);
    score = &scoreText->gameObject().AddComponent<game::UIViewScore>();
    score->SetText(scoreText);
    auto& controller = object->AddComponent<GameController>(settings);
    controller.RegisterView(coin);
    controller.RegisterView(score);
    engine->RunFrames(1);
    return controller;
  }
  game::SaveGameData& record() { return save->SaveGameData(); }
  std::string SavedFile() {
    save->FlushSaveFile();
    return ReadText(SavePath());
  }

  // These stay null until StartGame sets them, so record() and SavedFile() must not be called
  // earlier.
  game::SaveGameController* save = nullptr;
  eng::Text* coinText = nullptr;
  eng::Text* scoreText = nullptr;
  game::UIViewCoin* coin = nullptr;
  game::UIViewScore* score = nullptr;
};

TEST_F(GameControllerTest, CoinPickupShowsAtOnceAndIsSaved) {
  auto& game = StartGame();
  record().Coin = 1233;
  // A duration of 0 skips the count, so 1233 + 1 is on screen with no frame run in between.
  game.AddCoin(1, 0);
  EXPECT_EQ(coinText->text, "1,234");
  EXPECT_NE(SavedFile().find("\"Coin\": 1234"), std::string::npos);

  game.RemoveCoin(5000, 0);
  EXPECT_EQ(record().Coin, 0) << "coins never go below zero";
  game.SetCoin(-3, 0);
  EXPECT_EQ(record().Coin, 0);
}

TEST_F(GameControllerTest, CoinsAndCountersStopAtTheEndsOfTheirRangeInsteadOfWrappingRound) {
  constexpr int kTop = std::numeric_limits<int>::max();
  constexpr int kBottom = std::numeric_limits<int>::min();
  auto& game = StartGame();
  // Starting one below the top, the first add lands on it exactly; the next two would overflow an
  // int and must leave the balance there.
  record().Coin = kTop - 1;
  game.AddCoin(1, 0);
  game.AddCoin(1, 0);
  game.AddCoin(kTop, 0);
  EXPECT_EQ(record().Coin, kTop);
  EXPECT_EQ(Restart().SaveGameData().Coin, kTop) << "the saved balance loads back";
  auto& again = StartGame();
  record().Coin = kBottom + 1;  // an old file's balance far below zero
  // kBottom + 1 - 5 lies below the range of int, so it stops at kBottom. Adding does not lift a
  // negative balance to zero, while the removal that follows does.
  again.AddCoin(-5, 0);
  EXPECT_EQ(record().Coin, kBottom);
  again.RemoveCoin(kTop, 0);
  EXPECT_EQ(record().Coin, 0);
  record().Coin = 5;
  // 5 minus kBottom is 2,147,483,653, past the top of the range, and kBottom itself has no
  // positive counterpart in an int, so simply negating the amount would not work.
  again.RemoveCoin(kBottom, 0);  // removing a negative amount adds
  EXPECT_EQ(record().Coin, kTop);

  record().Score = kTop;
  again.AddScore(1, 0);
  EXPECT_EQ(record().Score, kTop);
  EXPECT_EQ(scoreText->text, "Level 2,147,483,647");

  // A count across the whole range of int passes through values in between and ends exactly.
  again.SetCoin(0, 0);
  // The distance from kBottom to kTop is 4,294,967,295, which an int cannot hold. The 0.5 s count
  // takes 30 frames: after 10 the text must have left the start, and after 50 it must show the
  // exact end.
  record().Coin = kBottom;
  coin->UpdateCoinText(0);
  record().Coin = kTop;
  coin->UpdateCoinText(0.5f);
  engine->RunFrames(10);
  EXPECT_NE(coinText->text, "-2,147,483,648");
  engine->RunFrames(40);
  EXPECT_EQ(coinText->text, "2,147,483,647");

  for (int i = 0; i < 3; ++i) {
    again.IncrementGamePlayCounter();
    again.IncrementGameOverCounter();
  }
  EXPECT_EQ(again.GamePlayCounter(), 3);
  EXPECT_EQ(again.GameOverCounter(), 3);
}

TEST_F(GameControllerTest, CountsThroughTruncatedValuesToTheExactTarget) {
  auto& game = StartGame();
  game.SetCoin(10, 0);
  game.SetCoin(13, 1.0f);
  // The text is noted before each frame, and only when it differs from the last entry, so the list
  // starts at 10 and grows by one per change. The 70 frames outlast the 60 of the count.
  std::vector<std::string> shown;
  for (int i = 0; i < 70; ++i) {
    if (shown.empty() || shown.back() != coinText->text) shown.push_back(coinText->text);
    engine->RunFrames(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "11", "12", "13"}));
}

TEST_F(GameControllerTest, ASecondCountStartsFromThePartlyCountedValue) {
  auto& game = StartGame();
  game.AddCoin(100, 0.25f);
  engine->RunFrames(6);  // 0.1 s
  const int partial = coin->shownAmount();
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, 100);
  // The balance is already 100 although the screen lags behind it, so the target becomes 200 while
  // the display carries on from the partial value. Twenty frames then outlast the 15 of the new
  // count.
  game.AddCoin(100, 0.25f);
  EXPECT_EQ(coin->shownAmount(), partial) << "the new count begins where the old one stood";
  engine->RunFrames(20);
  EXPECT_EQ(coinText->text, "200");
}

TEST_F(GameControllerTest, CountsStandStillWhilePaused) {
  auto& game = StartGame();
  game.AddCoin(50, 0.5f);
  game.PauseGame();
  // These 120 frames are 2 s, four times the length of the count, so a count that ignored the
  // pause would have reached 50.
  engine->RunFrames(120);
  EXPECT_LT(coin->shownAmount(), 50);
  game.ResumeGame();
  engine->RunFrames(40);
  EXPECT_EQ(coin->shownAmount(), 50);
}

TEST_F(GameControllerTest, ScoreNeverDropsBelowLevelOne) {
  auto& game = StartGame();
  game.SetScore(0, 0);
  EXPECT_EQ(record().Score, 1);
  EXPECT_EQ(scoreText->text, "Level 1");
  game.SetScore(1234, 0);
  EXPECT_EQ(scoreText->text, "Level 1,234");
}

TEST_F(GameControllerTest, CountersOfAGoneScreenReadEmptyAndTheNextScreensTakeOver) {
  auto& game = StartGame();
  eng::GameObject::Destroy(&coinText->gameObject());
  eng::GameObject::Destroy(&scoreText->gameObject());
  engine->RunFrames(1);
  EXPECT_EQ(game.CoinView(), nullptr);
  EXPECT_EQ(game.ScoreView(), nullptr);
  game.AddCoin(5, 0.25f);  // nothing on screen to count on
  // Both changes still reach the record, which is where the new counters below get their 5 and 3
  // from.
  game.SetScore(3, 0);

  // The next screen's counters.
  auto& newCoinText = eng::GameObject::Create("CoinText")->AddComponent<eng::Text>();
  auto& newCoin = newCoinText.gameObject().AddComponent<game::UIViewCoin>();
  newCoin.SetText(&newCoinText);
  auto& newScoreText = eng::GameObject::Create("ScoreText")->AddComponent<eng::Text>();
  auto& newScore = newScoreText.gameObject().AddComponent<game::UIViewScore>();
  newScore.SetText(&newScoreText);
  game.RegisterView(&newCoin);
  game.RegisterView(&newScore);
  engine->RunFrames(1);
  EXPECT_EQ(game.CoinView(), &newCoin);
  EXPECT_EQ(newCoinText.text, "5") << "a new counter shows the balance at once";
  EXPECT_EQ(newScoreText.text, "Level 3");
  game.AddCoin(1, 0);
  game.SetScore(4, 0);
  EXPECT_EQ(newCoinText.text, "6");
  EXPECT_EQ(newScoreText.text, "Level 4");
}

TEST_F(GameControllerTest, GroupedNumbers) {
  EXPECT_EQ(GameController::NumberToStringCommaNumber(1234567), "1,234,567");
  EXPECT_EQ(GameController::NumberToStringCommaNumber(-1000), "-1,000");
  EXPECT_EQ(GameController::NumberToStringCommaNumber(999), "999");
  EXPECT_EQ(GameController::NumberToStringCommaNumber(0), "0");
}

TEST_F(GameControllerTest, VibratesOnlyWhenTheOptionIsOn) {
  auto& game = StartGame();
  record().VibrateEnabled = false;
  game.Vibrate();
  EXPECT_EQ(eng::Device::testHooks().vibrations, 0);
  record().VibrateEnabled = true;
  game.Vibrate();
  EXPECT_EQ(eng::Device::testHooks().vibrations, 1);
}

TEST_F(GameControllerTest, ASecondShakeWhileOneRunsIsIgnored) {
  auto& game = StartGame();
  auto* cameraObject = eng::GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().SetLocalPosition({0, 0, -10});
  cameraObject->AddComponent<eng::Camera>();
  game.ShakeCamera(0.5f, 1, 10, 90);
  EXPECT_TRUE(game.shakingCamera());
  // A 5 s shake would last 300 frames. No shake after 40 frames means that the running one was
  // neither replaced nor extended, and the camera must be back at its exact starting position.
  game.ShakeCamera(5.0f, 1, 10, 90);
  engine->RunFrames(40);
  EXPECT_FALSE(game.shakingCamera()) << "the first shake ended after 0.5 s; the second never started";
  EXPECT_EQ(cameraObject->transform().localPosition(), (eng::Vector3{0, 0, -10}));
  game.ShakeCamera(0.2f, 1, 10, 90);
  EXPECT_TRUE(game.shakingCamera());
}

TEST_F(GameControllerTest, FrameRatePolicies) {
  struct Case {
    GameController::TargetFrameRateType type;
    int fps, vsync;
  } cases[] = {{GameController::TargetFrameRateType::SixtyFramesPerSecond, 60, 0},
               {GameController::TargetFrameRateType::ThirtyFramesPerSecond, 30, 2},
               {GameController::TargetFrameRateType::Uncapped, 75, 1}};
  for (auto& c : cases) {
    // Both values are set again in each pass so that the previous case leaves no trace; Uncapped
    // is expected to leave 75 and 1 as they are.
    eng::Application::targetFrameRate = 75;
    eng::Application::vSyncCount = 1;
    game::GameControllerSettings settings;
    settings.targetFrameRate = c.type;
    settings.multiTouchEnabled = false;
    StartGame(settings);
    EXPECT_EQ(eng::Application::targetFrameRate, c.fps);
    EXPECT_EQ(eng::Application::vSyncCount, c.vsync);
    EXPECT_FALSE(eng::Input::Get().multiTouchEnabled);
  }
}

TEST_F(GameControllerTest, StoreLinksAndRating) {
  game::GameControllerSettings settings;
  // The Android id drops the space and the hyphen, giving mygametwo, while the App Store address
  // turns the space into a hyphen, giving my-game-two. Both are lower-cased, and the negative
  // Apple id becomes 0.
  settings.appName = "My Game-Two";
  settings.appleID = -4;
  auto& game = StartGame(settings);
  EXPECT_EQ(game.AndroidURL(), "https://play.google.com/store/apps/details?id=com.orbitdot.mygametwo");
  EXPECT_EQ(game.IOSURL(), "https://apps.apple.com/ca/app/my-game-two/id0?mt=8");

  eng::Application::platform = eng::Application::Platform::IPhonePlayer;
  game.RateGame();
  EXPECT_EQ(eng::Device::testHooks().lastOpenedUrl, game.IOSURL() + "&action=write-review");
  eng::Application::platform = eng::Application::Platform::Desktop;
  eng::Device::testHooks().lastOpenedUrl.clear();
  game.RateGame();
  EXPECT_EQ(eng::Device::testHooks().lastOpenedUrl, "") << "desktop builds open no store";

  game.SetAndroidURL("");
  game.OpenAndroidStorePage();
  EXPECT_NE(ReadText(dir.string() + "/Debug.dat").find("Build Error - Android store page URL not setup properly."),
            std::string::npos);
}

TEST_F(GameControllerTest, InternetReachabilityFollowsTheDevice) {
  auto& game = StartGame();
  EXPECT_TRUE(game.CheckInternetAvailability());
  eng::Device::testHooks().reachability = eng::Device::NetworkReachability::NotReachable;
  EXPECT_FALSE(game.CheckInternetAvailability());
}

}  // namespace
