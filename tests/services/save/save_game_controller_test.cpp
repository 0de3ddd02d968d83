/*
 * Runs the save controller against real files in a test folder: a test starts it, saves, often
 * stops it to alter the bytes on disk, then restarts it and looks at what was loaded. The file
 * ends with a SHA-256 hash of the text before it. A file that parses but fails that check loads
 * its values, is marked hacked and is not written again, while one that cannot be loaded at all is
 * moved aside under a numbered name and replaced by defaults. Changes to the bytes are made after
 * Stop, so that the running controller does not write over them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "services/save/save_game_json.h"
#include "services/save/save_test_folder.h"
#include "support/file_replacements.h"

namespace save_test {
namespace {

using game::SaveGameController;

// SHA-256 by another route: the openssl command-line tool over a copy of the bytes.
std::string OpensslSha256(const std::filesystem::path& folder, const std::string& bytes) {
  std::string copy = (folder / "hashed_part.bin").string();
  SaveFolderTest::WriteText(copy, bytes);
  // The -r option prints the digest first and the file name after it, so the first 64 characters
  // of the line are the hex digest. If the pipe cannot be opened, the text returned is no digest
  // and the comparison fails.
  std::string command = "openssl dgst -sha256 -r '" + copy + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  char line[256] = {};
  std::string out = std::fgets(line, sizeof(line), pipe) ? line : "";
  ::pclose(pipe);
  std::filesystem::remove(copy);
  return out.substr(0, 64);
}

// The searched text is 19 characters long, which puts the start of the value at key + 19. It
// matches the pretty-printed form only, with one space after the colon; a compact file gives an
// empty result.
std::string HashValueIn(const std::string& text) {
  auto key = text.rfind("\"HashOfContents\": \"");
  return key == std::string::npos ? "" : text.substr(key + 19, 64);
}

// Gives an edited file a hash that matches again, as anyone who knows the rule can: the seal holds
// no secret, it only tells edited files from written ones.
void Reseal(std::string& text) {
  // Steps from the last key to its colon and then to the opening quote, so it works with or
  // without a space after the colon. The value must already be 64 characters long, because exactly
  // that many are overwritten. Hashing the text while the old value is still in it is fine: the
  // hashed part ends at the key.
  auto value = text.find('"', text.find(':', text.rfind("HashOfContents"))) + 1;
  text.replace(value, 64, game::ContentHash(text));
}

class SaveGameControllerTest : public SaveFolderTest {
 protected:
  // The coins the file on disk holds now, read as a restart would (no flush asked for).
  int CoinsOnDisk() {
    game::SaveFileRead read = game::ReadSaveFile(ReadText(SavePath()));
    EXPECT_EQ(read.state, game::SaveFileState::Sealed) << read.reason;
    return read.data.Coin;
  }
};

// Pays coins and saves from its frame, as gameplay, screens and services do.
class CoinSaver : public eng::ComponentOf<CoinSaver> {
 public:
  int savesEachFrame = 0;
  void OnFrame() override {
    for (int i = 0; i < savesEachFrame; ++i) {
      ++SaveGameController::Instance->SaveGameData().Coin;
      SaveGameController::Instance->SaveGame();
    }
  }
};

// Every save is a whole-file write made before SaveGame returns, however many a frame makes;
// a frame that saves nothing writes nothing.
TEST_F(SaveGameControllerTest, EachSaveDuringAFrameIsWrittenBeforeItReturns) {
  Start();
  // Watching begins after Start, so the write of the default file is not counted. Count() reports
  // the replacements since it was last called, which is why it gives 40 at first and 0 after the
  // idle frames.
  testing_support::FileReplacements writes(dir.string(), "GameData.dat");
  auto& saver = eng::GameObject::Create("Saver")->AddComponent<CoinSaver>();
  saver.savesEachFrame = 40;
  engine->RunFrames(1);  // the saver starts and saves in its first frame
  EXPECT_EQ(writes.Count(), 40);
  EXPECT_EQ(CoinsOnDisk(), 40);

  saver.savesEachFrame = 0;
  engine->RunFrames(5);
  EXPECT_EQ(writes.Count(), 0) << "a frame that saves nothing writes nothing";
}

TEST_F(SaveGameControllerTest, FreshFolderGetsADefaultFileWhoseHashChecksOut) {
  SaveGameController& save = Start();
  EXPECT_EQ(SaveGameController::Instance, &save);
  EXPECT_TRUE(save.gameObject().persistent());
  EXPECT_FALSE(save.Hacked());
  const game::SaveGameData& data = save.SaveGameData();
  EXPECT_EQ(data.Score, 1);
  EXPECT_EQ(data.HighScore, 0);
  EXPECT_EQ(data.Coin, 0);
  EXPECT_EQ(data.Version, "1.0.0");
  EXPECT_TRUE(data.OwnShopItemArray[0]);

  std::string text = ReadText(SavePath());
  // 14 is the length of the key's name, so the hashed part ends just before the closing quote of
  // the key. The comparison of the rest of the text below also proves that nothing follows the
  // hash but the closing brace.
  auto keyEnd = text.rfind("HashOfContents") + 14;
  std::string independent = OpensslSha256(dir, text.substr(0, keyEnd));
  EXPECT_EQ(HashValueIn(text), independent);
  EXPECT_EQ(data.HashOfContents, independent);
  EXPECT_EQ(text.substr(keyEnd), "\": \"" + independent + "\"\n}");
  // Each fixed array holds fifty elements in the file.
  game::SaveGameData parsed;
  std::string error;
  ASSERT_TRUE(game::ParseSaveGame(text, parsed, error));
  for (const char* key : {"OwnShopItemArray", "MissionCounterArray", "MissionClaimedCounterArray"}) {
    auto from = text.find(key), to = text.find(']', from);
    // Fifty elements are separated by 49 commas; the range stops at the first closing bracket, so
    // other arrays are not counted.
    EXPECT_EQ(std::count(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to), ','), 49) << key;
  }
}

TEST_F(SaveGameControllerTest, SavedValuesComeBackAfterARestart) {
  SaveGameController& first = Start();
  first.SaveGameData().Coin = 250;
  first.SaveGameData().MissionCounterArray[4] = 3;
  // 0.3 has no exact binary form, so the equality check on the whole record also requires floats
  // to survive the trip through text unchanged.
  first.SaveGameData().AlphaModifier = 0.3f;
  first.SaveGame();
  // Copied after the save, because saving itself can change the record, as it does with Version
  // when an older file is saved again.
  game::SaveGameData before = first.SaveGameData();

  SaveGameController& second = Restart();
  EXPECT_FALSE(second.Hacked());
  EXPECT_EQ(second.SaveGameData(), before);
}

TEST_F(SaveGameControllerTest, BurstsOfSavesEndWithTheNewestOnDisk) {
  SaveGameController& save = Start();
  for (int coin = 1; coin <= 300; ++coin) {
    save.SaveGameData().Coin = coin;
    save.SaveGame();
  }
  save.LoadGame();  // reads back after the queued writes
  EXPECT_EQ(save.SaveGameData().Coin, 300);
  EXPECT_FALSE(save.Hacked());
  EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
}

TEST_F(SaveGameControllerTest, EditedFileLoadsHackedAndIsNeverWrittenAgain) {
  SaveGameController& first = Start();
  first.SaveGameData().Coin = 10;
  first.SaveGame();
  Stop();
  std::string text = ReadText(SavePath());
  auto at = text.find("\"Coin\": 10,");
  // Without a match the replace below would throw instead of failing with a clear message. The 11
  // characters it replaces are the member with its comma.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 11, "\"Coin\": 99999,");
  WriteText(SavePath(), text);

  SaveGameController& hacked = Restart();
  EXPECT_TRUE(hacked.Hacked());
  // The edited value is used in memory; only writing is refused. The file must therefore stay the
  // same byte for byte, and since it is not resealed, the next restart finds it hacked again.
  EXPECT_EQ(hacked.SaveGameData().Coin, 99999);
  hacked.SaveGameData().Coin += 5;
  hacked.SaveGame();
  hacked.EraseGame();  // still no write: the erase's save is skipped too
  hacked.FlushSaveFile();
  EXPECT_EQ(ReadText(SavePath()), text);
  EXPECT_TRUE(Restart().Hacked());
  EXPECT_EQ(ReadText(SavePath()), text);
}

TEST_F(SaveGameControllerTest, OnlyChangesBeforeTheKeyOrToTheHashCountAsEdits) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> edit;
    bool hacked;
  };
  // The hash is the last member, so the last separator in the text leads to its value, and 4
  // characters on is its first digit. Whitespace before the key changes the hashed text and counts
  // as an edit; whitespace after it does not. The hash cannot cover members placed behind it, so
  // their mere presence counts. Resealing clears an ordinary edit, but a member given twice is
  // still refused although its hash matches. The upper-case case shows that hex digits are
  // compared exactly.
  const std::vector<Case> cases = {
      {"one hash digit", [](std::string& t) { auto at = t.rfind("\": \"") + 4; t[at] = t[at] == 'a' ? 'b' : 'a'; }, true},
      {"hash in upper case",
       [](std::string& t) { for (auto i = t.rfind("\": \""); i < t.size(); ++i) t[i] = static_cast<char>(std::toupper(t[i])); },
       true},
      {"indentation before the key", [](std::string& t) { t.insert(t.find("\"Coin\""), " "); }, true},
      {"hash member removed",
       [](std::string& t) { auto at = t.rfind(",\n    \"HashOfContents\""); t.erase(at, t.rfind('"') + 1 - at); }, true},
      {"spaces after the key", [](std::string& t) { t.insert(t.rfind("\": \"") + 2, "   "); }, false},
      {"newlines before the brace", [](std::string& t) { t.insert(t.size() - 1, "\n\n"); }, false},
      {"trailing newline", [](std::string& t) { t += "\n"; }, false},
      {"a member after the hash", [](std::string& t) { t.insert(t.rfind('}'), ",\n    \"Coin\": 1000000\n"); }, true},
      {"an unknown member after the hash", [](std::string& t) { t.insert(t.rfind('}'), ", \"Extra\": 1"); }, true},
      {"an edit, resealed", [](std::string& t) { t.insert(t.find("\"Coin\""), " "); Reseal(t); }, false},
      {"a member given twice, resealed",
       [](std::string& t) { t.insert(t.rfind("\"HashOfContents\""), "\"Coin\": 7,\n    "); Reseal(t); }, true},
      {"the hash member given twice, resealed",
       [](std::string& t) { t.insert(t.rfind("\"HashOfContents\""), "\"HashOfContents\": \"\",\n    "); Reseal(t); }, true},
  };
  Start();
  Stop();
  const std::string original = ReadText(SavePath());
  for (const Case& c : cases) {
    std::string text = original;
    c.edit(text);
    WriteText(SavePath(), text);
    SaveGameController& save = Restart();
    EXPECT_EQ(save.Hacked(), c.hacked) << c.name;
    EXPECT_EQ(save.SaveGameData().Score, 1) << c.name << ": the values load either way";
    Stop();
    WriteText(SavePath(), original);
  }
}

TEST_F(SaveGameControllerTest, EachBrokenFileIsKeptUnderANameOfItsOwnAndReplacedByDefaults) {
  SaveGameController& first = Start();
  first.SaveGameData().Coin = 77;
  first.SaveGame();
  Stop();
  const std::string valid = ReadText(SavePath());
  std::string wrongType = valid;
  // The result is still well-formed JSON, but with a string where a number belongs. The 10
  // characters replaced are the member up to and including 77.
  wrongType.replace(wrongType.find("\"Coin\": 77"), 10, "\"Coin\": \"77\"");
  struct Case {
    const char* name;
    std::string bytes;  // written in place of the file; empty with folder set: a folder instead
    bool folder = false;
  };
  // Cutting 30 characters off the end leaves the hash value unfinished. The oversized file is the
  // valid one plus spaces, and since whitespace at the end is otherwise accepted, its size is the
  // one thing wrong with it.
  const std::vector<Case> cases = {
      {"truncated", valid.substr(0, valid.size() - 30)},
      {"empty", ""},
      {"not JSON", "\x7f" "ELF\x02\x01\x01 garbage HashOfContents"},
      {"a long string cut by a raw byte", "{\"Version\": \"" + std::string(100000, 'A') + "\xff\x01\x1b[2J"},
      {"wrong member type", wrongType},
      {"over a mebibyte", valid + std::string(SaveGameController::kMaxFileBytes, ' ')},
      {"a folder in its place", "", true},
  };
  // A file kept by an earlier version of the game under the one old name is never written over.
  WriteText((dir / "GameData.dat.broken").string(), "kept long ago");
  // Counts along with the suffix of the kept files: the first broken file becomes broken-1, and
  // the older file without a number does not shift the numbering.
  int number = 0;
  for (const Case& c : cases) {
    ++number;
    std::filesystem::remove_all(SavePath());
    if (c.folder)
      std::filesystem::create_directories(SavePath() + "/inside");
    else
      WriteText(SavePath(), c.bytes);
    SaveGameController& save = Restart();
    EXPECT_FALSE(save.Hacked()) << c.name;
    // The valid record held 77 coins, so a 0 here shows that nothing from a rejected file leaks
    // into the defaults.
    EXPECT_EQ(save.SaveGameData().Coin, 0) << c.name;
    EXPECT_EQ(save.SaveGameData().Version, "1.0.0") << c.name;
    const std::string keptName = "GameData.dat.broken-" + std::to_string(number);
    EXPECT_NE(LogText().find("it is kept as " + keptName), std::string::npos) << c.name << "\n" << LogText();
    // The parser's quote of the file reaches the log as short, printable text.
    for (const std::string& line : LogLines()) {
      EXPECT_LE(line.size(), 600u) << c.name;
      // Accepts 0x20 to 0x7e. Bytes from 0x80 up fail whether char is signed or not: as negative
      // values they miss the lower bound, as positive ones the upper.
      EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char b) { return b >= 0x20 && b < 0x7f; }))
          << c.name << ": " << line.substr(0, 600);
    }
    Stop();
    std::string replaced = ReadText(SavePath());
    EXPECT_EQ(HashValueIn(replaced), game::ContentHash(replaced)) << c.name;
    if (c.folder)
      EXPECT_TRUE(std::filesystem::is_directory(dir / keptName / "inside")) << c.name;
    else
      EXPECT_EQ(ReadText((dir / keptName).string()), c.bytes) << c.name << ": the old bytes are kept";
  }
  EXPECT_EQ(ReadText((dir / "GameData.dat.broken").string()), "kept long ago");
}

TEST_F(SaveGameControllerTest, OnlyTheLastTenBrokenFilesAreKept) {
  WriteText((dir / "GameData.dat.broken").string(), "the oldest");
  // Twelve broken files plus the one without a number make thirteen. That one counts as the oldest
  // and goes first, then 1 and 2, leaving 3 to 12. In the test above it survives because only
  // eight are there.
  for (int i = 1; i <= 12; ++i) {
    WriteText(SavePath(), "broken " + std::to_string(i));
    Restart();
    Stop();
  }
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("GameData.dat.broken")) kept.push_back(entry.path().filename());
  // Directory order is unspecified, so both lists are sorted. The order is by text, which puts
  // broken-10 before broken-3; that does no harm as long as both sides are sorted the same way.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected;
  for (int i = 3; i <= 12; ++i) expected.push_back("GameData.dat.broken-" + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(ReadText((dir / "GameData.dat.broken-12").string()), "broken 12");
}

TEST_F(SaveGameControllerTest, LongListsAreCutOnLoadSoThatTheNextSaveStillLoads) {
  // A sealed file just under the loader's cap, written compactly, with a long list of used
  // promoted games: written back pretty-printed, the whole list would no longer load.
  std::string text = "{\"Coin\":31,\"GameOverScoreList\":[";
  for (int i = 0; i < 15; ++i) text += std::to_string(i) + ",";
  text.back() = ']';
  text += ",\"CrossPromotionUsedPidList\":[";
  while (text.size() < SaveGameController::kMaxFileBytes - 200) text += "7,";
  // The loop stops 200 bytes or so below the cap and this tail adds 87, so the file stays
  // loadable. The 64 characters only reserve the width that Reseal overwrites.
  text += "8],\"HashOfContents\":\"" + std::string(64, '0') + "\"}";
  Reseal(text);
  WriteText(SavePath(), text);

  SaveGameController& save = Start();
  EXPECT_FALSE(save.Hacked());
  EXPECT_EQ(save.SaveGameData().Coin, 31);
  EXPECT_EQ(save.SaveGameData().GameOverScoreList.size(), game::kGameOverScoreListMax);
  // The two lists are cut at opposite ends: the scores keep their head, so 0 is still first, while
  // the used games keep their tail, so the 8 added last is still there.
  EXPECT_EQ(save.SaveGameData().GameOverScoreList.front(), 0);
  ASSERT_EQ(save.SaveGameData().CrossPromotionUsedPidList.size(), game::kCrossPromotionUsedPidListMax);
  EXPECT_EQ(save.SaveGameData().CrossPromotionUsedPidList.back(), 8);
  save.SaveGame();
  SaveGameController& again = Restart();
  EXPECT_FALSE(again.Hacked());
  EXPECT_EQ(again.SaveGameData().Coin, 31);
  EXPECT_EQ(again.SaveGameData().CrossPromotionUsedPidList.size(), game::kCrossPromotionUsedPidListMax);
  EXPECT_EQ(LogText().find("cannot be loaded"), std::string::npos) << LogText();
}

TEST_F(SaveGameControllerTest, SavesKeepTheListsWithinTheirBounds) {
  SaveGameController& save = Start();
  save.SaveGameData().GameOverScoreList.assign(11, 4);
  save.SaveGameData().CrossPromotionUsedPidList.assign(game::kCrossPromotionUsedPidListMax + 1, 2);
  save.SaveGame();
  SaveGameController& again = Restart();
  EXPECT_EQ(again.SaveGameData().GameOverScoreList.size(), game::kGameOverScoreListMax);
  EXPECT_EQ(again.SaveGameData().CrossPromotionUsedPidList.size(), game::kCrossPromotionUsedPidListMax);
}

TEST_F(SaveGameControllerTest, AnOlderVersionsFileLoadsAndOffersTheRateScreenAgain) {
  eng::Application::version = "0.9.0";
  SaveGameController& old = Start();
  old.SaveGameData().UIRateGameEnabled = false;
  old.SaveGameData().Coin = 40;
  old.SaveGame();
  eng::Application::version = "1.0.0";
  SaveGameController& save = Restart();
  EXPECT_FALSE(save.Hacked());
  EXPECT_EQ(save.SaveGameData().Coin, 40);
  // Loading leaves the old version in the record and turns the rate screen back on, although it
  // was saved as off. The new version is stamped by the next save.
  EXPECT_EQ(save.SaveGameData().Version, "0.9.0");
  EXPECT_TRUE(save.SaveGameData().UIRateGameEnabled);
  save.SaveGame();
  EXPECT_EQ(save.SaveGameData().Version, "1.0.0");
}

TEST_F(SaveGameControllerTest, AFailedWriteKeepsTheOldFileAndIsLogged) {
  SaveGameController& save = Start();
  save.SaveGameData().Coin = 5;
  save.SaveGame();
  save.FlushSaveFile();
  const std::string before = ReadText(SavePath());
  // Nothing can be created where the temporary file goes (a full or read-only disk looks alike).
  std::filesystem::create_directories(SavePath() + ".tmp/blocked");
  save.SaveGameData().Coin = 6;
  save.SaveGame();
  save.FlushSaveFile();
  // The record in memory already says 6, but the file must still be the one with 5, byte for byte.
  EXPECT_EQ(ReadText(SavePath()), before);
  EXPECT_NE(LogText().find("Save Error"), std::string::npos) << LogText();

  std::filesystem::remove_all(SavePath() + ".tmp");
  save.SaveGame();  // the record is still in memory and the next save succeeds
  EXPECT_EQ(Restart().SaveGameData().Coin, 6);
}

TEST_F(SaveGameControllerTest, AnEraseThatCannotBeReadBackDoesNotEraseAgain) {
  for (bool inBackground : {true, false}) {
    // A data folder that does not exist: nothing can be written, so the erase finds no file.
    eng::Application::persistentDataPath = (dir / "missing" / "folder").string();
    Stop();
    engine = std::make_unique<eng::Engine>();
    auto& save = eng::GameObject::Create("Save")->AddComponent<SaveGameController>();
    save.SetWriteInBackground(inBackground);
    // With no file to read, the load falls back to an erase, whose own save fails too. If loading
    // and erasing kept calling each other, this call would not return, so getting past it is part
    // of the check.
    save.LoadGame();
    EXPECT_FALSE(save.Hacked());
    EXPECT_EQ(save.SaveGameData().Coin, 0);
    EXPECT_EQ(save.SaveGameData().Score, 1);
  }
}

TEST_F(SaveGameControllerTest, ASecondControllerRemovesItselfWithoutLoading) {
  SaveGameController& first = Start();
  first.SaveGameData().Coin = 3;
  std::filesystem::remove(SavePath());  // a load would find no file and write a new one
  eng::GameObject::Create("Other")->AddComponent<SaveGameController>();
  engine->RunFrames(1);
  EXPECT_EQ(engine->FindObject("Other"), nullptr);
  EXPECT_EQ(SaveGameController::Instance, &first);
  EXPECT_EQ(first.SaveGameData().Coin, 3);
  // Flushing first brings out a write that might still be queued; without it, the missing file
  // would prove little.
  first.FlushSaveFile();
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

}  // namespace
}  // namespace save_test
