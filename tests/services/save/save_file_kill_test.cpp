#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "services/save/save_game_json.h"
#include "services/save/save_test_folder.h"

namespace save_test {
namespace {

// Child: saves as fast as it can, every record internally consistent (the coins equal the score
// list's head, the mission counters and the pid list's length), until it is killed.
[[noreturn]] void SaveForever() {
  eng::Engine engine;
  auto& save = eng::GameObject::Create("Save")->AddComponent<game::SaveGameController>();
  if (save.Hacked()) ::_exit(3);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int step = save.SaveGameData().Coin + 1; std::chrono::steady_clock::now() < deadline; ++step) {
    game::SaveGameData& d = save.SaveGameData();
    d.Coin = step;
    d.GameOverScoreList.assign(static_cast<std::size_t>(step % 10 + 1), step);
    d.MissionCounterArray.fill(step);
    d.CrossPromotionUsedPidList.assign(static_cast<std::size_t>(step % 37), 1);
    save.SaveGame();
    engine.RunFrames(1);
  }
  ::_exit(0);
}

void ExpectConsistent(const game::SaveGameData& d) {
  ASSERT_FALSE(d.GameOverScoreList.empty());
  EXPECT_EQ(d.GameOverScoreList.size(), static_cast<std::size_t>(d.Coin % 10 + 1));
  EXPECT_EQ(d.GameOverScoreList.front(), d.Coin);
  EXPECT_EQ(d.CrossPromotionUsedPidList.size(), static_cast<std::size_t>(d.Coin % 37));
  for (int counter : d.MissionCounterArray) EXPECT_EQ(counter, d.Coin);
}

class SaveFileKillTest : public SaveFolderTest {
 protected:
  // Reads the file a killed child left and checks that it is one whole, sealed record.
  game::SaveGameData SavedRecord(int round) {
    std::string text = ReadText(SavePath());
    game::SaveFileRead read = game::ReadSaveFile(text);
    EXPECT_EQ(read.state, game::SaveFileState::Sealed) << "round " << round << ": " << read.reason;
    return read.data;
  }
};

// Pays a coin and saves every frame, as eating does in play.
class CoinEachFrame : public eng::ComponentOf<CoinEachFrame> {
 public:
  void OnFrame() override {
    ++game::SaveGameController::Instance->SaveGameData().Coin;
    game::SaveGameController::Instance->SaveGame();
  }
};

// Child: saves as fast as it can and tells the parent through the pipe which coin count the file
// must hold by now: right after each SaveGame has returned when it saves between frames, right
// after each frame when it saves from a component's frame hook.
[[noreturn]] void SaveAndReportForever(int reportPipe, bool duringFrames) {
  eng::Engine engine;
  auto& save = eng::GameObject::Create("Save")->AddComponent<game::SaveGameController>();
  if (save.Hacked()) ::_exit(3);
  if (duringFrames) eng::GameObject::Create("Coins")->AddComponent<CoinEachFrame>();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (!duringFrames) {
      ++save.SaveGameData().Coin;
      save.SaveGame();
    } else {
      engine.RunFrames(1);
    }
    const int coin = save.SaveGameData().Coin;
    if (coin > 0 && ::write(reportPipe, &coin, sizeof coin) != sizeof coin) ::_exit(4);
    if (!duringFrames) engine.RunFrames(1);
  }
  ::_exit(0);
}

TEST_F(SaveFileKillTest, KilledRightAfterASaveReturnsTheFileHoldsThatSave) {
  std::mt19937 random(777);
  for (bool duringFrames : {false, true}) {
    for (int round = 0; round < 60; ++round) {
      int fds[2];
      ASSERT_EQ(::pipe(fds), 0);
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(fds[0]);
        SaveAndReportForever(fds[1], duringFrames);
      }
      ::close(fds[1]);
      // Wait for a random number of saves to return, then kill at once.
      int saves = std::uniform_int_distribution<int>(1, 200)(random);
      int lastReturned = 0;
      for (int i = 0; i < saves; ++i) ASSERT_EQ(::read(fds[0], &lastReturned, sizeof lastReturned), sizeof lastReturned);
      ::kill(child, SIGKILL);
      int status = 0;
      ::waitpid(child, &status, 0);
      ::close(fds[0]);
      ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself, status " << status;
      // The child may have finished a save or two more before the signal landed, never fewer.
      EXPECT_GE(SavedRecord(round).Coin, lastReturned)
          << "round " << round << " after " << saves << " saves" << (duringFrames ? " during frames" : "");
    }
  }
}

TEST_F(SaveFileKillTest, KilledMidSaveTheFileIsTheOldOrTheNewRecord) {
  std::mt19937 random(12345);
  int lastCoin = 0;
  for (int round = 0; round < 12; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever();
    // Let it get going, then kill it at a random moment.
    while (!std::filesystem::exists(SavePath())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 60000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself, status " << status;

    game::SaveGameData d = SavedRecord(round);
    if (d.Coin == 0) continue;  // killed before its first save of the first round
    ExpectConsistent(d);
    EXPECT_GE(d.Coin, lastCoin) << "a save never goes back to older progress";
    lastCoin = d.Coin;
  }
  EXPECT_GT(lastCoin, 0);
  game::SaveGameController& save = Start();
  EXPECT_FALSE(save.Hacked());
  EXPECT_EQ(save.SaveGameData().Coin, lastCoin);
}

}  // namespace
}  // namespace save_test
