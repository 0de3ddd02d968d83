/*
 * Checks the file log from end to end: a call on the Debug facade goes through a DebugFile
 * component to Debug.dat, which the fixture reads back as lines or bare messages. Exceptions take
 * a longer way, from the engine's log stream through DebugException. The facade and the playing
 * flag are static, so the fixture resets them around each test, and tests that use several engines
 * also reset the facade between them. The final test needs no fixture and checks the escaping of
 * raw bytes alone.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagnostics/debug.h"
#include "diagnostics/debug_exception.h"
#include "diagnostics/debug_file.h"
#include "diagnostics/log_text.h"
#include "support/clock_stamp.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log_stream.h"

#include "support/fresh_game_data.h"

namespace debug_test {

// Throws from its frame hook once, like a game component with a bug.
class Thrower : public eng::ComponentOf<Thrower> {
 public:
  void OnFrame() override {
    if (_thrown) return;
    // Set before the throw, since nothing after it runs; otherwise each further frame would throw
    // again and add lines to the log.
    _thrown = true;
    throw std::runtime_error("boom");
  }

 private:
  bool _thrown = false;
};

class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Application::isPlaying = true;
    game::Debug::ResetForTests();
  }
  void TearDown() override {
    // Static state outlives the test: one test turns isPlaying off, and the next must not inherit
    // that.
    game::Debug::ResetForTests();
    eng::Application::isPlaying = true;
  }

  std::string FilePath() const { return (_dir / "Debug.dat").string(); }

  std::string ReadFile() const { return game::testing_support::ReadFileText(FilePath()); }

  // The file's lines, each of which must end with "\n".
  std::vector<std::string> Lines() const {
    std::string text = ReadFile();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // After the loop, start is one past the last line break. For "a\nb" that is 2 of 3 bytes,
    // which fails the check below; an empty file gives 0 and no lines.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
      lines.push_back(text.substr(start, nl - start));
    EXPECT_EQ(start, text.size()) << "the last line lacks its line ending";
    return lines;
  }

  // The message part of each line (after the level's prefix).
  std::vector<std::string> Messages(std::string_view prefix = " - Log: ") const {
    std::vector<std::string> out;
    for (auto& line : Lines()) {
      auto at = line.find(prefix);
      // A line without the prefix is kept whole, so seeded lines such as "old4" can be compared
      // together with logged ones.
      out.push_back(at == std::string::npos ? line : line.substr(at + prefix.size()));
    }
    return out;
  }

  // Replaces the file with bare lines numbered from 0, without date or level, as content that was
  // there before logging starts.
  void WriteLines(int count, const std::string& stem) {
    std::ofstream out(FilePath(), std::ios::binary);
    for (int i = 0; i < count; ++i) out << stem << i << "\n";
  }

  // Callers create their engine first. The component is returned so that a test can disable it,
  // limit it or destroy its object.
  static game::DebugFile& AddDebugObject() {
    return eng::GameObject::Create("Debug")->AddComponent<game::DebugFile>();
  }

  // Declared before _dir, which is initialised from it; members are built in order of declaration.
  game::testing_support::FreshGameData _data{game::testing_support::FreshGameData::AgeGate::Asked,
                                              game::testing_support::FreshGameData::Settings::Defaults};
  const std::filesystem::path _dir = _data.dir();
};

// The end is excluded: from 1 to 16 gives fifteen entries, numbered 1 to 15.
std::vector<std::string> Numbered(const std::string& stem, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i < to; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

TEST_F(DebugLogTest, EntriesCarryDateLevelAndMessage) {
  eng::Engine engine;
  AddDebugObject();
  game::Debug::Log("plain");
  game::Debug::LogWarning(std::string("warned"));
  game::Debug::LogError(std::string_view("failed"), eng::GameObject::Create("context"));
  game::Debug::Log(42);
  // A null text still makes an entry, with an empty message after the prefix.
  game::Debug::Log(static_cast<const char*>(nullptr));

  auto lines = Lines();
  ASSERT_EQ(lines.size(), 5u);
  for (auto& line : lines) EXPECT_TRUE(test_support::ReadClockStamp(line, 1)) << line;
  EXPECT_TRUE(lines[0].ends_with("M - Log: plain"));
  EXPECT_TRUE(lines[1].ends_with("M - LogWarning: warned"));
  EXPECT_TRUE(lines[2].ends_with("M - LogError: failed"));
  EXPECT_TRUE(lines[3].ends_with("M - Log: 42"));
  EXPECT_TRUE(lines[4].ends_with("M - Log: "));
}

TEST_F(DebugLogTest, KeepsTheLastFifteenLinesAcrossEngineLifetimes) {
  {
    eng::Engine engine;
    AddDebugObject();
    // Fifteen entries fill the file without loss; the sixteenth pushes out m0.
    for (auto& m : Numbered("m", 0, 15)) game::Debug::Log(m);
    EXPECT_EQ(Messages(), Numbered("m", 0, 15));
    game::Debug::Log("m15");
    EXPECT_EQ(Messages(), Numbered("m", 1, 16));
  }
  // Only the facade is reset, not the file. The second engine finds m1 to m15 and adds four, so m5
  // to m19 remain.
  game::Debug::ResetForTests();
  {
    eng::Engine engine;
    AddDebugObject();
    for (auto& m : Numbered("m", 16, 20)) game::Debug::Log(m);
    EXPECT_EQ(Messages(), Numbered("m", 5, 20));
  }
}

TEST_F(DebugLogTest, ALineBreakInsideAMessageCountsAsTwoLines) {
  // Thirteen old lines and a message of two lines come to exactly fifteen, so nothing is dropped
  // yet.
  WriteLines(13, "old");
  eng::Engine engine;
  AddDebugObject();
  game::Debug::LogError("Build Error - first\nsecond");
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_TRUE(lines[13].ends_with(" - LogError: Build Error - first"));
  EXPECT_EQ(lines[14], "second");

  game::Debug::Log("next");  // the file is full: the oldest line goes first
  lines = Lines();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "old1");
  EXPECT_EQ(lines[13], "second");
  EXPECT_TRUE(lines[14].ends_with(" - Log: next"));
}

TEST_F(DebugLogTest, AnOverLongFileIsCutToTheLimitKeepingTheNewestLines) {
  WriteLines(20, "old");
  eng::Engine engine;
  AddDebugObject();
  game::Debug::Log("new");
  // Twenty old lines and a new one make 21; the last fifteen are old6 to old19 and "new".
  auto expected = Numbered("old", 6, 20);
  expected.push_back("new");
  EXPECT_EQ(Messages(), expected);
  game::Debug::Log("next");  // and it stays at the limit
  EXPECT_EQ(Lines().size(), 15u);
}

TEST_F(DebugLogTest, ASmallerLimitCutsTheFileToIt) {
  WriteLines(6, "old");
  eng::Engine engine;
  // The limit is set before the first log, which then cuts seven lines to three.
  AddDebugObject().SetMaxMessages(3);
  game::Debug::Log("new");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"old4", "old5", "new"}));
  game::Debug::LogError("two\nlines");  // two lines: both of the oldest go
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].ends_with(" - Log: new"));
  EXPECT_TRUE(lines[1].ends_with(" - LogError: two"));
  EXPECT_EQ(lines[2], "lines");
}

TEST_F(DebugLogTest, DropsMessagesWhenLoggingIsOff) {
  {  // no log-file component in the scene: nothing is written, no file is made
    eng::Engine engine;
    game::Debug::Log("lost");
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    AddDebugObject();  // created after the first use: not seen
    game::Debug::Log("lost too");
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
  }
  // The facade's failed lookup lasts until this reset. Without it the next block would pass even
  // if disabled components were written to.
  game::Debug::ResetForTests();
  {  // a disabled component
    eng::Engine engine;
    AddDebugObject().SetEnabled(false);
    game::Debug::LogError("lost");
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
  }
  game::Debug::ResetForTests();
  {  // the game is not running
    eng::Engine engine;
    AddDebugObject();
    eng::Application::isPlaying = false;
    game::Debug::LogWarning("lost");
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
  }
}

TEST_F(DebugLogTest, ADestroyedLogFileIsNeverUsed) {
  eng::Engine engine;
  auto& file = AddDebugObject();
  game::Debug::Log("kept");
  eng::GameObject::Destroy(&file.gameObject());
  // A frame runs so that the destruction is carried out before the next log.
  engine.RunFrames(1);
  game::Debug::Log("after");  // would touch freed memory if the facade still held the component
  EXPECT_EQ(Messages(), (std::vector<std::string>{"kept"}));
}

TEST_F(DebugLogTest, AFileThatCannotBeCreatedIsReportedOnTheEngineLog) {
  std::vector<std::string> engineLines;
  int id = eng::LogStream::Subscribe([&](const std::string& m, const std::string&, eng::LogType) {
    engineLines.push_back(m);
  });
  // The parent folders do not exist, so the file cannot be created there.
  eng::Application::persistentDataPath = (_dir / "missing" / "folder").string();
  {
    eng::Engine engine;
    AddDebugObject();
    game::Debug::Log("one");
    game::Debug::Log("two");
  }
  // The subscriber holds a reference to engineLines and must be gone before that vector is.
  eng::LogStream::Unsubscribe(id);
  // Two messages give two reports: a failure does not silence later ones.
  EXPECT_EQ(engineLines, (std::vector<std::string>(2, "DebugFile - File does not exist!")));
}

TEST_F(DebugLogTest, APipeOrAFolderAtThePathIsRefusedAtOnceAndLeftAlone) {
  std::vector<std::string> engineLines;
  int id = eng::LogStream::Subscribe([&](const std::string& m, const std::string&, eng::LogType) {
    engineLines.push_back(m);
  });
  // Opening a pipe for reading normally waits for a writer, and none exists here.
  ASSERT_EQ(::mkfifo(FilePath().c_str(), 0600), 0);
  {
    eng::Engine engine;
    AddDebugObject();
    // On a thread of its own, so that a log that blocks on the pipe fails the test instead of hanging it.
    auto logged = std::async(std::launch::async, [] { game::Debug::Log("into a pipe"); });
    if (logged.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "logging blocked on a pipe";
      // With O_NONBLOCK this open fails when nobody is reading, instead of blocking the test too;
      // hence the check of the result.
      int writer = ::open(FilePath().c_str(), O_WRONLY | O_NONBLOCK);  // lets the blocked read end
      if (writer >= 0) ::close(writer);
    }
    // Waits before the path is examined and replaced, so that the logging thread no longer works
    // on it.
    logged.wait();
    EXPECT_TRUE(std::filesystem::is_fifo(FilePath()));

    // The second half puts a folder at the same path, and it must stay there, empty.
    std::filesystem::remove(FilePath());
    std::filesystem::create_directory(FilePath());
    game::Debug::LogWarning("into a folder");
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
    EXPECT_TRUE(std::filesystem::is_empty(FilePath()));
  }
  eng::LogStream::Unsubscribe(id);
  // One report for the pipe and one for the folder.
  ASSERT_EQ(engineLines.size(), 2u);
  for (const auto& line : engineLines) EXPECT_TRUE(line.starts_with("DebugFile - Debug.dat cannot be used")) << line;
}

TEST_F(DebugLogTest, APipeLeftAtTheTemporaryNameNeitherBlocksNorStopsTheLog) {
  // Here the pipe lies beside the log, at its name with ".tmp" added, where opening it for writing
  // would wait for a reader.
  ASSERT_EQ(::mkfifo((FilePath() + ".tmp").c_str(), 0600), 0);
  eng::Engine engine;
  AddDebugObject();
  auto logged = std::async(std::launch::async, [] { game::Debug::Log("past the pipe"); });
  if (logged.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "logging blocked on a pipe";
    // A non-blocking open for reading succeeds even without a writer, and so frees a thread stuck
    // in its own open.
    int reader = ::open((FilePath() + ".tmp").c_str(), O_RDONLY | O_NONBLOCK);  // lets the blocked write end
    if (reader >= 0) ::close(reader);
  }
  logged.wait();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"past the pipe"}));
  // The message must arrive and the pipe must be gone, not just avoided.
  EXPECT_FALSE(std::filesystem::exists(FilePath() + ".tmp"));
}

TEST_F(DebugLogTest, ExceptionsReachTheFileWithTheirInnermostFrame) {
  eng::Engine engine;
  auto* debug = eng::GameObject::Create("Debug");
  debug->AddComponent<game::DebugFile>();
  debug->AddComponent<game::DebugException>();
  eng::GameObject::Create("Buggy")->AddComponent<Thrower>();
  // The component throws in one frame only, so two frames still give one exception: a line for its
  // message and one for its frame.
  engine.RunFrames(2);

  auto messages = Messages(" - LogException: ");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Exception: boom");
  EXPECT_TRUE(messages[1].ends_with("Thrower.OnFrame ()")) << messages[1];  // cut after the first ")"

  // A trace without ")" is written whole; warnings, errors and plain messages never reach the file.
  eng::LogStream::Emit(eng::LogType::Exception, "second", "no frames here");
  // These traces contain ")" just as a usable one does, so only the log type can keep them out.
  eng::LogStream::Emit(eng::LogType::Warning, "engine warning", "trace (x)");
  eng::LogStream::Emit(eng::LogType::Error, "engine error", "trace (x)");
  eng::LogStream::EngineLog("engine message");
  messages = Messages(" - LogException: ");
  // Two lines from the thrown exception and two from the emitted one.
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[2], "second");
  EXPECT_EQ(messages[3], "no frames here");
}

TEST_F(DebugLogTest, AnExceptionHandlerStopsListeningWhenDestroyed) {
  eng::Engine engine;
  auto* debug = eng::GameObject::Create("Debug");
  debug->AddComponent<game::DebugFile>();
  debug->AddComponent<game::DebugException>();
  eng::GameObject::Destroy(debug);
  engine.RunFrames(1);
  eng::LogStream::Emit(eng::LogType::Exception, "late", "trace");
  // Nothing was logged earlier, so a file here could only come from the late exception.
  EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

TEST(PrintableLogTextTest, OutsideBytesBecomeOneShortPrintableLine) {
  struct Case {
    std::string bytes;
    std::size_t maxBytes;
    std::string logged;
  };
  // The explicit length 8 keeps the bytes after the embedded zero. In the last case 31 bytes meet
  // a limit of 12: eight from the start and four from the end stay, and 19 are left out. The limit
  // counts input bytes, so the escape for the final byte costs one, not four.
  const std::vector<Case> cases = {
      {"plain text, kept", 40, "plain text, kept"},
      {std::string("a\0b\nc\xff\x7f\\", 8), 40, "a\\x00b\\x0ac\\xff\\x7f\\\\"},
      // The start and the end (where a parser says what it stopped at) around what is left out.
      {std::string(30, 'A') + "\x01", 12, "AAAAAAAA ... (19 bytes left out) ... AAA\\x01"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::PrintableLogText(c.bytes, c.maxBytes), c.logged) << c.logged;
}

}  // namespace debug_test
