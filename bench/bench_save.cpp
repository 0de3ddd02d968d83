// The cost of keeping the save file: one SaveGame, which writes at once (the text
// written once into a kept buffer, its hash and the crash-safe write), with the flush to the device
// on the frame and with it on the background thread; a LoadGame; and the flushed replacement on
// its own. The data folder is a fresh one under the system's temporary folder (set TMPDIR to
// measure another disk). Per-iteration percentiles are reported as counters, since a flush's worst
// case matters more for a 16 ms frame than its mean.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "headless_game.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/storage/file_io.h"
#include "services/save/save_game_controller.h"
#include "services/save/save_game_json.h"

namespace {

// A save as it looks some way into the game.
void FillPlayedRecord(game::SaveGameData& d) {
  d.Score = 14;
  d.HighScore = 23;
  d.GamePlayCounter = 41;
  d.GameOverScoreList = {14, 9, 23, 11, 8, 17, 12, 6, 19, 10};
  d.AlphaModifier = 0.125f;
  d.BackgroundMusicVolume = 0.8f;
  d.CrossPromotionUsedPidList = {2, 5, 11};
  d.AgeRangeType = game::AgeRangeType::EighteenAndOlder;
  d.UIRateGameNextShowTime = 638412345678901234LL;
  d.Coin = 18450;
  for (int i = 0; i < 12; ++i) d.OwnShopItemArray[static_cast<std::size_t>(i)] = true;
  d.CurrentMissionType = game::MissionType::Mission18;
  for (int i = 0; i < 18; ++i) {
    d.MissionCounterArray[static_cast<std::size_t>(i)] = 100 + i * 37;
    d.MissionClaimedCounterArray[static_cast<std::size_t>(i)] = 1;
  }
}

// A fresh data folder holding a played save, and the engine with its save controller.
class SaveFolder {
 public:
  SaveFolder() {
    _engine = std::make_unique<eng::Engine>();
    controller = &eng::GameObject::Create("Save")->AddComponent<game::SaveGameController>();
    FillPlayedRecord(controller->SaveGameData());
    controller->SetWriteInBackground(false);
    controller->SaveGame();
  }
  game::SaveGameController* controller = nullptr;

 private:
  // The save record reads no settings. The engine goes first: the save made on quitting stays in
  // the folder.
  bench::BenchData _data{"bench_save", bench::BenchData::AgeGate::Asked, bench::BenchData::Settings::Defaults};
  std::unique_ptr<eng::Engine> _engine;
};

// Times the body per iteration and reports the median, 99th percentile and worst case in ms.
template <class F>
void TimedLoop(benchmark::State& state, F&& body) {
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    body();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
}

void BM_SaveGameOnTheFrame(benchmark::State& state) {
  SaveFolder folder;
  game::SaveGameController& save = *folder.controller;
  TimedLoop(state, [&] {
    ++save.SaveGameData().Coin;
    save.SaveGame();
  });
}
BENCHMARK(BM_SaveGameOnTheFrame)->Unit(benchmark::kMicrosecond)->Iterations(300);

// What the frame pays with the flush on the background thread: serialise, hash, write the temporary
// file and rename it over the old one (into the page cache), hand the flush over.
void BM_SaveGameWithBackgroundFlush(benchmark::State& state) {
  SaveFolder folder;
  game::SaveGameController& save = *folder.controller;
  save.SetWriteInBackground(true);
  TimedLoop(state, [&] {
    ++save.SaveGameData().Coin;
    save.SaveGame();
  });
  save.FlushSaveFile();
}
BENCHMARK(BM_SaveGameWithBackgroundFlush)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The sealed text alone (written once, hashed once), no file.
void BM_SerialiseAndHash(benchmark::State& state) {
  game::SaveGameData d;
  FillPlayedRecord(d);
  for (auto _ : state) {
    std::string text = game::SealedSaveText(d);
    benchmark::DoNotOptimize(text);
  }
  state.counters["file_bytes"] = static_cast<double>(game::SerializeSaveGame(d).size());
}
BENCHMARK(BM_SerialiseAndHash)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
  SaveFolder folder;
  game::SaveGameController& save = *folder.controller;
  for (auto _ : state) save.LoadGame();
  if (save.Hacked()) state.SkipWithError("the file did not load cleanly");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

// The crash-safe replacement alone: temporary file, fsync, rename, folder fsync.
void BM_FlushToDisk(benchmark::State& state) {
  SaveFolder folder;
  std::string text = game::SerializeSaveGame(folder.controller->SaveGameData());
  std::string path = game::SaveGameController::FilePath();
  TimedLoop(state, [&] {
    if (!eng::WriteFileAtomically(path, text).ok) state.SkipWithError("write failed");
  });
}
BENCHMARK(BM_FlushToDisk)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
