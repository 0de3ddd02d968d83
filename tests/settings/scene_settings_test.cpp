/*
 * Checks how the JSON files in an assets folder become the game's settings. A test writes files
 * into a temporary folder, calls Load, and then looks at the problems reported and at the values
 * the FromSceneSettings functions give. The loaded settings and problems are static, shared by the
 * whole test program, so the order of write, load and read matters and the fixture loads the
 * shipped files again at the end. Later tests check the shipped files and their readme, run the
 * real game binary, and follow the search for the assets folder.
 */
#include "settings/scene_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "diagnostics/debug.h"
#include "diagnostics/debug_file.h"
#include "gameplay/player/player_setup.h"
#include "gameplay/pools/pool_setup.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "services/game/game_controller.h"
#include "settings/json_file.h"

#include "support/fresh_game_data.h"
#include "support/game_binary.h"

namespace game {
namespace {

namespace fs = std::filesystem;
// The two strings are joined at compile time, so the build must define GAME_SOURCE_DIR as a quoted
// string literal.
const std::string kShippedAssets = GAME_SOURCE_DIR "/assets";

using testing_support::ReadFileText;

// A hand-made assets folder with a settings/ folder in it; the shipped settings come back after.
class SceneSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir / "settings"); }
  // Without this, later tests in the same program would read the settings of a folder made for
  // this test.
  void TearDown() override {
    std::string error;
    SceneSettings::Load(kShippedAssets, "", error);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Load reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  std::string File(const std::string& file) const { return (dir / file).string(); }
  // Loads the folder and gives each problem as "<file>|<key>|<what>".
  std::vector<std::string> Load(const std::string& overlay = "") {
    std::string error;
    // Wrong keys and values do not make Load fail; they are only listed as problems. A test that
    // expects a failure has to call SceneSettings::Load itself.
    EXPECT_TRUE(SceneSettings::Load(dir.string(), overlay, error)) << error;
    std::vector<std::string> out;
    for (const auto& p : SceneSettings::Problems()) out.push_back(p.file + "|" + p.key + "|" + p.what);
    return out;
  }

  testing_support::TestFolder folder;
  // Set from folder, so it must stay declared after it: members are initialised in the order of
  // declaration.
  const fs::path dir = folder.dir();
};

// True if one problem starts with head and contains what. rfind with position 0 only tries the
// start of the string, and an empty what fits any problem.
bool Has(const std::vector<std::string>& problems, const std::string& head, const std::string& what = "") {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
    return p.rfind(head, 0) == 0 && p.find(what) != std::string::npos;
  });
}

TEST_F(SceneSettingsTest, AMisspeltKeyIsReportedWithItsFileAndKeyOnStderrAndTheDefaultIsUsed) {
  Write("settings/player.json", R"({"movementSped": 3, "turnRate": 90})");
  ::testing::internal::CaptureStderr();
  // The problems are printed during the load, so the capture has to be around this call.
  auto problems = Load();
  const std::string err = ::testing::internal::GetCapturedStderr();

  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(Has(problems, File("settings/player.json") + "|movementSped|", "did you mean \"movementSpeed\""))
      << problems[0];
  EXPECT_NE(err.find(File("settings/player.json") + ": movementSped: unknown key"), std::string::npos) << err;
  const PlayerSetup read = PlayerSetup::FromSceneSettings();
  EXPECT_FLOAT_EQ(read.controller.movementSpeed, PlayerSetup{}.controller.movementSpeed);
  EXPECT_FLOAT_EQ(read.controller.turnRate, 90) << "the good key next to it still counts";
}

TEST_F(SceneSettingsTest, EveryKindOfFaultIsNamedAndKeepsTheDefault) {
  // The limits differ between keys: fireRate must be above 0, so 0 itself is refused, while
  // movementSpeed may be 0 and only the negative value is wrong.
  Write("settings/player.json", R"({"fireRate": 0, "size": 2.5, "sortingOrder": "top", "movementSpeed": -1})");
  Write("settings/enemies.json", R"({"bodyColor": "red", "fontColor": [1, 1, 1, 1], "fontFamily": "Comic"})");
  Write("settings/joystick.json", R"({"joystickType": 3, "anchor": [0.5, 2]})");
  Write("settings/pools.json", R"({"pools": {"Enemy": {"amout": 4}, "Dragon": {}, "Coin": 5}})");
  // Neither name exists: the build type falls back to DebugBuild, and ShopItem51 is not among the
  // shop items.
  Write("settings/game.json", R"({"buildType": "Release", "rewardShopItemType": "ShopItem51"})");
  Write("settings/weather.json", R"({"rain": true})");
  Write("settings/camera.json", R"({"lerpSpeed": 4,)");
  auto problems = Load();

  struct Row {
    std::string file, key, what;
  };
  // A problem with a file as a whole has an empty key, as in the rows for weather.json and
  // camera.json. Keys inside nested objects are given as a dotted path, such as pools.Enemy.amout.
  const std::vector<Row> expected{
      {"player.json", "fireRate", "expected a number above 0, not 0; the default 0.8 is used"},
      {"player.json", "size", "expected a whole number 0 or more, not 2.5"},
      {"player.json", "sortingOrder", "not \"top\""},
      {"player.json", "movementSpeed", "expected a number 0 or more, not -1; the default 200 is used"},
      {"enemies.json", "bodyColor", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
      {"enemies.json", "fontColor", "expected a colour"},
      {"enemies.json", "fontFamily", "expected a font family"},
      {"joystick.json", "joystickType", "one of \"Basic\""},
      {"joystick.json", "anchor", "each from 0 to 1"},
      {"pools.json", "pools.Enemy.amout", "unknown key, ignored (did you mean \"amount\"?)"},
      {"pools.json", "pools.Dragon", "unknown key"},
      {"pools.json", "pools.Coin", "expected an object"},
      {"game.json", "buildType", "the default \"DebugBuild\" is used"},
      {"game.json", "rewardShopItemType", "a shop item"},
      {"weather.json", "", "unknown section \"weather\""},
      {"camera.json", "", "is not valid JSON"},
  };
  for (const auto& r : expected)
    EXPECT_TRUE(Has(problems, File("settings/" + r.file) + "|" + r.key + "|", r.what)) << r.file << " " << r.key;
  // The equal count proves that one fault gives one problem, with no follow-up messages, and that
  // the good parts of the files give none.
  EXPECT_EQ(problems.size(), expected.size());

  const PlayerSetup player = PlayerSetup::FromSceneSettings();
  EXPECT_FLOAT_EQ(player.controller.fireRate, PlayerSetup{}.controller.fireRate);
  EXPECT_EQ(player.controller.size, PlayerSetup{}.controller.size);
  EXPECT_EQ(GameControllerSettings::FromSceneSettings().buildType, GameControllerSettings::BuildType::DebugBuild);
  // The suggested spelling is only a hint. The 4 given under "amout" is not used, and the amount
  // stays at its default.
  EXPECT_EQ(PoolDataFromSettings(PoolController::PoolType::Enemy, nullptr).Amount, PoolData{}.Amount);
}

TEST_F(SceneSettingsTest, TheOverlayPatchesSectionsAndIsCheckedUnderItsOwnName) {
  // The overlay below changes movementSpeed from 150 to 99 but leaves turnRate out, and the 90
  // from here must survive: sections are merged key by key, not replaced. The pools section has no
  // file of its own in this test, so the overlay alone can supply one.
  Write("settings/player.json", R"({"movementSpeed": 150, "turnRate": 90})");
  Write("overlay.json", R"({"player": {"movementSpeed": 99, "fireRat": 1}, "pools": {"pools": {"Enemy": {"amount": 6}}},
                            "playr": {}})");
  auto problems = Load(File("overlay.json"));
  ASSERT_EQ(problems.size(), 2u);
  // One overlay holds several sections, so its keys are reported with the section's name in front,
  // unlike those of a section's own file.
  EXPECT_TRUE(Has(problems, File("overlay.json") + "|player.fireRat|", "did you mean \"fireRate\""));
  EXPECT_TRUE(Has(problems, File("overlay.json") + "|playr|", "unknown section"));
  const PlayerSetup player = PlayerSetup::FromSceneSettings();
  EXPECT_FLOAT_EQ(player.controller.movementSpeed, 99);
  EXPECT_FLOAT_EQ(player.controller.turnRate, 90);
  EXPECT_EQ(PoolDataFromSettings(PoolController::PoolType::Enemy, nullptr).Amount, 6);

  std::string error;
  // The fixture's Load would record a failure here, as it expects success.
  EXPECT_FALSE(SceneSettings::Load(dir.string(), File("missing.json"), error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << "a flag naming a file that is not there stops the game";
}

TEST_F(SceneSettingsTest, TheProblemsReachTheLogOnce) {
  Write("settings/player.json", R"({"movementSped": 3})");
  Load();
  const std::string savedPath = eng::Application::persistentDataPath;
  // The log file is written below this path, so it is pointed at the temporary folder for the test
  // and put back afterwards.
  eng::Application::persistentDataPath = dir.string();
  Debug::ResetForTests();
  {
    // The inner block ends the engine, and the log component with it, before the log is read
    // further down.
    eng::Engine engine;
    // The log component has to exist before LogProblems is called, since it is what writes the
    // messages to the file.
    eng::GameObject::Create("Debug")->AddComponent<DebugFile>();
    SceneSettings::LogProblems();
    SceneSettings::LogProblems();
  }
  Debug::ResetForTests();
  eng::Application::persistentDataPath = savedPath;
  const std::string log = ReadFileText(dir / "Debug.dat");
  const std::string line = "Settings Warning - " + File("settings/player.json") + ": movementSped: unknown key";
  ASSERT_NE(log.find(line), std::string::npos) << log;
  // The first and the last match are at the same place only if there is exactly one.
  EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
}

TEST(ShippedSettings, EveryShippedSettingsFileLoadsWithoutAProblem) {
  std::string error;
  ASSERT_TRUE(SceneSettings::Load(kShippedAssets, "", error)) << error;
  // Adds a failure for each problem and goes on, so one run shows them all.
  for (const auto& p : SceneSettings::Problems()) ADD_FAILURE() << p.Text();
  // Every file is a declared section.
  for (const auto& entry : fs::directory_iterator(fs::path(kShippedAssets) / "settings"))
    EXPECT_NE(settings::SectionBase::Find(entry.path().stem().string()), nullptr) << entry.path();
}

TEST(ShippedSettings, EachKeyIsDeclaredOnceAndDescribedInTheAssetsReadme) {
  const std::string readme = ReadFileText(fs::path(kShippedAssets) / "README.md");
  ASSERT_FALSE(readme.empty()) << "assets/README.md describes every key";
  ASSERT_FALSE(settings::SectionBase::All().empty());
  for (const auto* section : settings::SectionBase::All()) {
    EXPECT_TRUE(section->Repeated().empty()) << section->name() << ": " << section->Repeated().front();
    // The section's part of the page, up to the next heading.
    const std::size_t start = readme.find("## " + section->name() + ".json");
    ASSERT_NE(start, std::string::npos) << section->name();
    // The part ends at the next line that starts with "#", a heading of any level. For the last
    // section the search finds nothing and gives npos; the length is then larger than what is
    // left, and substr stops at the end of the text.
    const std::string part = readme.substr(start, readme.find("\n#", start + 1) - start);
    for (const auto& key : section->KeyNames()) {
      // The readme names keys without their path, so "a.b" is looked up as "b". For a key without
      // a dot rfind gives npos, and adding 1 wraps round to 0, which keeps the whole key.
      const std::string last = key.substr(key.rfind('.') + 1);
      EXPECT_NE(part.find("`" + last + "`"), std::string::npos) << section->name() << "." << key;
    }
  }
}

// The game binary itself, on a copy of the shipped assets with one key misspelt: the launch goes on,
// and both stderr and the log name the file and the key.
TEST_F(SceneSettingsTest, TheGameSaysWhichKeyOfWhichFileItDoesNotKnow) {
  const fs::path assets = dir / "assets";
  // Works on a copy because the next line overwrites camera.json, and the shipped file must not
  // change.
  fs::copy(kShippedAssets, assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(assets / "settings" / "camera.json") << R"({"lerpSpeed": 4, "fieldOfVeiw": 50})";
  const auto [status, output] = testing_support::RunGameBinary("--headless --frames 300 --assets-dir '" + assets.string() +
                                                               "' --data-dir '" + (dir / "data").string() + "'");
  // A misspelt key is only a warning, so the run still has to end normally.
  EXPECT_EQ(status, 0) << output;

  const std::string line = (assets / "settings" / "camera.json").string() +
                           ": fieldOfVeiw: unknown key, ignored (did you mean \"fieldOfView\"?)";
  EXPECT_NE(output.find("game: settings: " + line), std::string::npos) << output;
  const std::string log = ReadFileText(dir / "data" / "Debug.dat");
  EXPECT_NE(log.find("LogWarning: Settings Warning - " + line), std::string::npos) << log;
}

TEST_F(SceneSettingsTest, TheGameFindsItsAssetsNextToItselfOnceInstalledOrWhereItIsTold) {
  const fs::path prefix = dir / "prefix";
  fs::create_directories(prefix / "bin");
  // The program's folder is passed with a slash at its end.
  const std::string bin = (prefix / "bin").string() + "/";
  const std::string source = fs::weakly_canonical(kShippedAssets).string();
  // The prefix holds no assets yet, so the search falls back to the source tree. Paths are
  // normalised before comparing, since the same folder can be spelt in several ways.
  EXPECT_EQ(fs::weakly_canonical(settings::FindAssetsDir("", bin)).string(), source) << "a development build";

  fs::create_directories(prefix / "share" / "circle-game" / "assets" / "settings");
  auto same = [](const std::string& a, const fs::path& b) { return fs::weakly_canonical(a) == fs::weakly_canonical(b); };
  EXPECT_TRUE(same(settings::FindAssetsDir("", bin), prefix / "share" / "circle-game" / "assets"));
  // Both candidates exist from here on, so this checks which one wins. The folders are made from
  // the lowest rank to the highest; in the other order the one under share would never be picked.
  fs::create_directories(prefix / "bin" / "assets" / "settings");
  EXPECT_TRUE(same(settings::FindAssetsDir("", bin), prefix / "bin" / "assets")) << "next to the program first";
  // A folder that is given outright wins over both candidates and comes back unchanged.
  EXPECT_EQ(settings::FindAssetsDir("/somewhere/else", bin), "/somewhere/else");
}

}  // namespace
}  // namespace game
