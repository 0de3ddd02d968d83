/*
 * Loads the record files (sprites, audio, missions, shop items) through a live AssetController and
 * checks both the resulting registry and the list of problems returned. The fixture runs a
 * headless engine over a temporary folder; tests either point the registry at the shipped assets
 * or write broken files first and then create it. Load can be called again on the same registry,
 * which the tests use to get at the problems and to read a rewritten file. Tests without the
 * fixture check the shipped tunes, the assets readme and the small parsers for colours and
 * numbered names.
 */
#include "services/assets/asset_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "diagnostics/debug.h"
#include "diagnostics/debug_file.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "services/audio/synth_recipe.h"
#include "settings/json_file.h"

#include "support/fresh_game_data.h"

namespace game {
namespace {

// GAME_SOURCE_DIR has to be a string literal, since it is joined to "/assets" at compile time.
const std::string kAuthoredAssets = GAME_SOURCE_DIR "/assets";

// Matches any part of a problem's text, so a test may give just the path and the fixed start of a
// message.
bool Mentions(const records::Problems& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// A registry component in a headless engine, with a temporary folder for hand-made files: an
// assets folder, and the data folder that the log goes to.
class AssetControllerTest : public ::testing::Test {
 protected:
  // Destroys the engine with its objects while the data folder still exists; the fixture's members
  // go only after this.
  void TearDown() override { engine.reset(); }
  // Opening the stream empties an existing file, so a second Write of the same name replaces the
  // first text.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  // Runs one frame so that the engine has handled the new component before the test looks at it.
  AssetController& Create(const std::string& assetsDir) {
    auto& c = eng::GameObject::Create("AssetController")->AddComponent<AssetController>(assetsDir);
    engine->RunFrames(1);
    return c;
  }

  // Declared first because dir is taken from it. The same folder serves as the assets folder for
  // hand-made files and as the place of the log.
  testing_support::FreshGameData data{testing_support::FreshGameData::AgeGate::Asked,
                                      testing_support::FreshGameData::Settings::Defaults};
  const std::filesystem::path dir = data.dir();
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
};

TEST_F(AssetControllerTest, AuthoredFilesLoadCleanlyIntoOneRegistryThatOutlivesTheScene) {
  auto& registry = Create(kAuthoredAssets);
  EXPECT_EQ(AssetController::Instance, &registry);
  EXPECT_TRUE(registry.gameObject().persistent());
  // The second Load runs only if the check fails, because gtest evaluates the streamed message
  // only then; front() on an empty list would be undefined.
  EXPECT_TRUE(registry.Load(kAuthoredAssets).empty()) << registry.Load(kAuthoredAssets).front();

  EXPECT_EQ(registry.AudioAsset.BackgroundMusicDictionary.size(), 2u);
  EXPECT_EQ(registry.AudioAsset.SoundEffectDictionary.size(), static_cast<std::size_t>(kSoundEffectCount));
  EXPECT_EQ(registry.MissionAsset.MissionDictionary.size(), 50u);
  EXPECT_EQ(registry.ShopItemAsset.ShopItemDictionary.size(), 50u);
  // The last mission reaches 50 only if no record is missing on the way, as a gap ends the ladder
  // early.
  EXPECT_EQ(registry.MissionLadder.LastMissionType, MissionType::Mission50);
  EXPECT_EQ(registry.Shop.LastShopItemType, ShopItemType::ShopItem50);
  EXPECT_EQ(registry.SpriteAsset.CircleSprite.Generator, "circle");
  EXPECT_EQ(registry.SpriteAsset.CoinSprite.Generator, "coin");
  for (auto& [type, effect] : registry.AudioAsset.SoundEffectDictionary) {
    EXPECT_EQ(effect.AudioMixerGroup, "SFX") << SoundEffectName(type);
    EXPECT_FALSE(effect.AudioClip.IsEmpty()) << SoundEffectName(type);
  }
  for (auto& [type, music] : registry.AudioAsset.BackgroundMusicDictionary) EXPECT_EQ(music.AudioMixerGroup, "BGM");

  // A second registry gives way to the first.
  eng::GameObject* second = eng::GameObject::Create("AssetController 2");
  // The returned reference is not kept: the next frame removes this component together with its
  // object.
  second->AddComponent<AssetController>(kAuthoredAssets);
  engine->RunFrames(1);
  EXPECT_EQ(AssetController::Instance, &registry);
  EXPECT_EQ(engine->FindObject("AssetController 2"), nullptr);
}

// The tunes are read when they are first played; each shipped one reads without a problem too.
TEST(ShippedRecords, EveryShippedTuneLoadsWithoutAProblem) {
  // Counted so that a missing tune, or a stray file in the folder, fails the test even when each
  // file present reads well.
  int tunes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAuthoredAssets + "/audio")) {
    nlohmann::json root;
    std::string error;
    ASSERT_TRUE(settings::ReadJsonObject(entry.path().string(), root, error)) << error;
    std::vector<settings::Problem> problems;
    eng::synth::Score score;
    EXPECT_TRUE(synth_recipe::ReadScore(root, score, error, settings::Report(entry.path().string(), problems)))
        << entry.path() << ": " << error;
    // ADD_FAILURE lets the loop go on, so one run lists the problems of all tunes that can be read
    // as JSON.
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    ++tunes;
  }
  EXPECT_EQ(tunes, kBackgroundMusicCount);
}

// Every declared key of the audio file, its sounds and its tunes has its line in assets/README.md.
TEST(ShippedRecords, EachAudioKeyIsDescribedInTheAssetsReadme) {
  const std::string readme = testing_support::ReadFileText(kAuthoredAssets + "/README.md");
  // Cuts out one section of the readme, from its "## " heading to the next heading of level one or
  // two.
  auto part = [&](const std::string& heading) {
    const std::size_t start = readme.find("## " + heading + "\n");
    // An ASSERT cannot be used in a lambda that returns a value, hence the EXPECT followed by an
    // early return.
    EXPECT_NE(start, std::string::npos) << heading;
    if (start == std::string::npos) return std::string();
    // npos is the largest size, so min picks whichever heading was found. For the last section
    // both are npos, and substr stops at the end of the text.
    return readme.substr(start, std::min(readme.find("\n## ", start + 1), readme.find("\n# ", start + 1)) - start);
  };
  // The readme names a key by its last part in backquotes: for "a.b.volume" it must hold `volume`.
  // A key without a dot is used whole, since npos + 1 wraps round to 0.
  auto check = [](const std::string& text, const std::vector<std::string>& keys, const char* file) {
    // An empty key list would let the loop pass without checking anything.
    EXPECT_FALSE(keys.empty()) << file;
    for (const auto& key : keys)
      EXPECT_NE(text.find("`" + key.substr(key.rfind('.') + 1) + "`"), std::string::npos) << file << ": " << key;
  };
  const std::string audio = part("audio.json");
  check(audio, AudioKeyNames(), "audio.json");
  check(audio, synth_recipe::SoundKeyNames(), "audio.json, a sound");
  // A tune's instruments are described once, with the sounds' instruments.
  check(part("audio/NAME.json") + audio, synth_recipe::ScoreKeyNames(), "audio/NAME.json");
}

TEST_F(AssetControllerTest, MissingFolderLeavesDefaultsThatKeepTheGameShowable) {
  auto& registry = Create((dir / "nowhere").string());
  records::Problems problems = registry.Load((dir / "nowhere").string());
  // An exact count, matching the four files sprites, audio, missions and shop_items: a message too
  // many, for instance about the supplied shop item, fails here.
  EXPECT_EQ(problems.size(), 4u);
  EXPECT_TRUE(registry.AudioAsset.SoundEffectDictionary.empty());
  EXPECT_TRUE(registry.MissionAsset.MissionDictionary.empty());
  // Mission1 is also the value when there is no mission at all, so it does not prove that a record
  // exists; look it up with Find.
  EXPECT_EQ(registry.MissionLadder.LastMissionType, MissionType::Mission1);
  // Item 1 (then the shop's only item) and both dot sprites are always there.
  ASSERT_NE(registry.ShopItemAsset.Find(ShopItemType::ShopItem1), nullptr);
  EXPECT_FALSE(registry.ShopItemAsset.Find(ShopItemType::ShopItem1)->Sprite.IsEmpty());
  EXPECT_EQ(registry.Shop.LastShopItemType, ShopItemType::ShopItem1);
  EXPECT_FALSE(registry.SpriteAsset.CircleSprite.IsEmpty());
  EXPECT_FALSE(registry.SpriteAsset.CoinSprite.IsEmpty());
}

TEST_F(AssetControllerTest, ProblemsAreLoggedAsErrorsAndWarningsInTheLogFile) {
  // The flag is global and is put back at the end. The checks below are all EXPECTs, since a
  // failed ASSERT would return before the restoring lines.
  const bool savedPlaying = eng::Application::isPlaying;
  eng::Application::isPlaying = true;
  Debug::ResetForTests();
  // The log component is created before the registry, so that it is in place when the registry
  // reports its problems.
  eng::GameObject::Create("Log")->AddComponent<DebugFile>().SetMaxMessages(50);
  // Only this file is written. The absent missions.json gives an error, while the 7 in place of an
  // object gives a warning.
  Write("sprites.json", "{\"circleSprite\": 7}");
  Create(dir.string());
  std::string log = testing_support::ReadFileText((dir / "Debug.dat").string());
  EXPECT_NE(log.find("Asset Error - cannot read " + (dir / "missions.json").string()), std::string::npos) << log;
  EXPECT_NE(log.find("Asset Warning - " + (dir / "sprites.json").string() + ": circleSprite: expected an object"),
            std::string::npos)
      << log;
  // The engine goes first, taking the log component with it, before the shared Debug state is
  // reset.
  engine.reset();
  Debug::ResetForTests();
  eng::Application::isPlaying = savedPlaying;
}

TEST_F(AssetControllerTest, BrokenFilesAndMembersKeepDefaultsAndSayWhere) {
  Write("sprites.json", "{\"circleSprite\": {\"generator\": \"circle\"");  // cut short
  Write("audio.json", R"({
    "audioMixer": {"groups": [{"name": "Master"}, {"name": "SFX", "parent": "Mastr"}, {"parent": "Master"}]},
    "backgroundMusicDictionary": {"BackgroundMusic2": {"audioClip": "music", "audioMixerGroup": "SFX"}},
    "soundEffectDictionary": {
      "Shoot": {"audioClip": {"generator": "tone"}, "volume": "loud", "pitchRange": [1.2, 0.8], "audioMixerGroup": "SFX"},
      "Grow": {"volume": 1.5, "audioMixerGroup": "FX"},
      "Shrink": {"audioMixerGroup": "SFX", "AudioClip": {"generator": "sound"}},
      "Explode": {"audioClip": "tone"},
      "ButtonClick": [1, 2]
    }})");
  // Mission2 is left out on purpose: Mission3 and lastMissionType lie beyond the gap.
  Write("missions.json", R"({
    "lastMissionType": "Mission3",
    "missionDictionary": {
      "Mission1": {"content": "Eat 10 dots", "group": "Dots", "maxCounter": 10, "rewardAmount": "ten"},
      "Mission3": {"content": "Reach level 4", "group": "Levels", "maxCounter": 1, "rewardType": "Gems"},
      "Mission51": {"content": "Beyond"}
    }})");
  Write("shop_items.json", R"({
    "lastShopItemType": "ShopItem3",
    "shopItemDictionary": {
      "ShopItem2": {"title": "Odd", "price": -5, "fontColor": "#12345", "trailColor": "#00FF0080",
                    "fontFamily": "Wingdings", "sprite": {"generator": "shop_item", "parameters": [1]}},
      "ShopItem3": {"title": "Fine", "price": 100, "sprite": {"generator": "shop_item"}, "Price": 5}
    }})");
  auto& registry = Create(dir.string());
  // Creating the registry has loaded the folder once already; this second load is there to get the
  // list of problems.
  records::Problems problems = registry.Load(dir.string());

  // Sprites: not JSON, so the defaults stand.
  EXPECT_TRUE(Mentions(problems, "sprites.json is not valid JSON"));
  // Compared with a newly made SpriteAsset, so the test need not repeat what the default is.
  EXPECT_EQ(registry.SpriteAsset.CircleSprite.Key(), SpriteAsset{}.CircleSprite.Key());

  // Audio: each broken member keeps its default, unknown or non-record entries are skipped, the
  // music keys must start at the first track, and a sound's own parameters are checked at load.
  const std::string audio = (dir / "audio.json").string() + ": ";
  const SoundEffectData* shoot = registry.AudioAsset.FindSoundEffect(SoundEffectType::Shoot);
  ASSERT_NE(shoot, nullptr);
  EXPECT_EQ(shoot->AudioClip.Generator, "tone");
  EXPECT_FLOAT_EQ(shoot->Volume, 1.0f);
  // The lowest pitch 1.2 is above the highest 0.8. The pair is neither swapped nor half kept but
  // falls back to 1 and 1 as a whole.
  EXPECT_EQ(shoot->PitchRange, (eng::Vector2{1, 1}));
  const std::string effects = audio + "soundEffectDictionary.";
  // List positions in these paths count from 0: groups[1] is SFX with its misspelt parent,
  // groups[2] the one without a name.
  for (const std::string& line : {
           effects + "Shoot.volume: expected a number from 0 to 1, not \"loud\"",
           effects + "Shoot.pitchRange: the lowest pitch is above the highest",
           effects + "Grow.volume: expected a number from 0 to 1, not 1.5",
           effects + "Grow.audioClip: missing",
           effects + "Grow.audioMixerGroup: no mixer group \"FX\"",
           effects + "Shrink.AudioClip: unknown key, ignored (did you mean \"audioClip\"?)",
           effects + "Explode: unknown entry",
           effects + "ButtonClick: expected an object",
           audio + "backgroundMusicDictionary.BackgroundMusic2.audioClip: expected an object",
           audio + "backgroundMusicDictionary: tracks must be numbered from BackgroundMusic1",
           audio + "audioMixer.groups[1].parent: \"Mastr\" is not listed before it",
           audio + "audioMixer.groups[2].name: missing",
       })
    EXPECT_TRUE(Mentions(problems, line)) << line;
  // An entry that is no object gets no record at all, unlike Shoot, which keeps its record and
  // loses only the broken members.
  EXPECT_EQ(registry.AudioAsset.FindSoundEffect(SoundEffectType::ButtonClick), nullptr);
  ASSERT_EQ(registry.AudioAsset.AudioMixerGroups.size(), 2u) << "the nameless group is left out";
  // SFX itself stays, but its unknown parent "Mastr" is dropped, so it stands without a parent.
  EXPECT_EQ(registry.AudioAsset.AudioMixerGroups[1].Parent, "");

  // A sound's parameters, with the path down to the key.
  Write("audio.json", R"({"backgroundMusicDictionary": {}, "soundEffectDictionary": {"Shrink": {
    "audioMixerGroup": "SFX", "audioClip": {"generator": "sound", "parameters": {"peak": 0.5, "layers": [
      {"instrument": {"wave": "sawtooth", "cutoff_hz": 900, "attack": 0}, "notes": [{"at": 0, "note": "H2"}]},
      {"notes": []}, {"notes": [{"hz": 300}]}]}}}}})");
  // Only audio.json has changed. The other files are still broken and report again, so the checks
  // look for single lines and not for a count.
  const records::Problems soundProblems = registry.Load(dir.string());
  const std::string layers = effects + "Shrink.audioClip.parameters.layers";
  for (const std::string& line : {
           layers + "[0].instrument.wave: expected one of \"sine\", \"triangle\"",
           layers + "[0].instrument.cutoff_hz: unknown key, ignored (did you mean \"cutoffHz\"?)",
           layers + "[0].instrument.attack: expected a number 0.0005 or more, not 0",
           layers + "[0].notes[0].note: expected a note name",
           layers + "[1].notes: expected a list of at least 1 objects",
       })
    EXPECT_TRUE(Mentions(soundProblems, line)) << line;
  // One playable layer is enough: the first has a bad note name and the second no notes, but the
  // third has a note at 300 Hz.
  EXPECT_FALSE(Mentions(soundProblems, "the sound stays silent")) << "the third layer still plays";

  // Missions: the ladder ends before the first mission without a record.
  const std::string missions = (dir / "missions.json").string() + ": missionDictionary.";
  // The file asks for Mission3, but the ladder needs an unbroken run of records from Mission1, and
  // Mission2 has none.
  EXPECT_EQ(registry.MissionLadder.LastMissionType, MissionType::Mission1);
  EXPECT_TRUE(Mentions(problems, missions + "Mission2: no record; the ladder ends at Mission1"));
  EXPECT_EQ(registry.MissionLadder.DotsMissionTypeGroupList, std::vector<MissionType>{MissionType::Mission1});
  EXPECT_TRUE(registry.MissionLadder.LevelMissionTypeGroupList.empty()) << "\"Levels\" is no group";
  const MissionData* first = registry.MissionAsset.Find(MissionType::Mission1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->MaxCounter, 10);
  // Only the broken member falls back: "ten" gives 0, while maxCounter 10 in the same record is
  // kept.
  EXPECT_EQ(first->RewardAmount, 0);
  EXPECT_TRUE(Mentions(problems, missions + "Mission1.rewardAmount: expected a whole number 0 or more, not \"ten\""));
  // The record beyond the ladder's end is still in the dictionary, and its unknown reward "Gems"
  // leaves the default, Coin.
  EXPECT_EQ(registry.MissionAsset.Find(MissionType::Mission3)->RewardType, MissionData::MissionRewardType::Coin);
  EXPECT_TRUE(Mentions(problems, missions + "Mission3.group: expected one of \"None\""));
  EXPECT_TRUE(Mentions(problems, missions + "Mission3.rewardType"));
  EXPECT_TRUE(Mentions(problems, missions + "Mission51: unknown entry"));

  // Shop: item 1 is supplied, item 2 keeps its defaults where its members are broken.
  const std::string shop = (dir / "shop_items.json").string() + ": shopItemDictionary.";
  ASSERT_NE(registry.ShopItemAsset.Find(ShopItemType::ShopItem1), nullptr);
  const ShopItemData* odd = registry.ShopItemAsset.Find(ShopItemType::ShopItem2);
  ASSERT_NE(odd, nullptr);
  // A negative price is replaced by the default 0, and the five-digit font colour below by black.
  EXPECT_EQ(odd->Price, 0);
  EXPECT_EQ(odd->FontColor, eng::Color::Black());
  // Formatting the colour back to text shows that the alpha, 80, survived the load.
  EXPECT_EQ(records::FormatColor(odd->TrailColor), "#00FF0080");
  EXPECT_EQ(odd->FontAsset, kDefaultShopFont);
  // The bad parameters list costs the sprite only its parameters; the generator named beside it is
  // kept.
  EXPECT_EQ(odd->Sprite.Generator, "shop_item");
  // The shop runs to item 3, because item 1 is supplied and item 2 has a record, even if a broken
  // one. Only a missing record would leave a gap.
  EXPECT_EQ(registry.Shop.LastShopItemType, ShopItemType::ShopItem3);
  EXPECT_TRUE(Mentions(problems, shop + "ShopItem1: no record"));
  EXPECT_TRUE(Mentions(problems, shop + "ShopItem2.fontFamily: expected a font family"));
  EXPECT_TRUE(Mentions(problems, shop + "ShopItem2.sprite.parameters: expected an object"));
  EXPECT_TRUE(Mentions(problems, shop + "ShopItem3.Price: unknown key, ignored (did you mean \"price\"?)"))
      << "one casing: a key in another is a misspelling";
}

TEST(RecordJson, ColoursAndNumberedNames) {
  // Six digits mean an opaque colour, so FF is added as the alpha. The next line shows that the
  // leading # may be left out and that eight digits carry their own alpha.
  EXPECT_EQ(records::FormatColor(*records::ParseColor("#ff8000")), "#FF8000FF");
  EXPECT_EQ(records::FormatColor(*records::ParseColor("10203040")), "#10203040");
  // Refused are an empty text with or without #, five or seven digits, letters outside the
  // hexadecimal range, and colour names.
  for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "red"})
    EXPECT_FALSE(records::ParseColor(bad)) << bad;

  // An index counts from 0 although the names count from 1; an empty one means that the name is
  // refused.
  struct Row { const char* text; std::optional<int> index; };
  // With a limit of 50, "Mission50" gives 49 and "Mission51" nothing. A zero, a leading zero, a
  // missing number, trailing text, another casing and a number too large for an int are refused as
  // well.
  for (Row r : {Row{"Mission1", 0}, Row{"Mission50", 49}, Row{"Mission51", std::nullopt}, Row{"Mission0", std::nullopt},
                Row{"Mission07", std::nullopt}, Row{"Mission", std::nullopt}, Row{"Mission1x", std::nullopt},
                Row{"mission1", std::nullopt}, Row{"Mission99999999999", std::nullopt}})
    EXPECT_EQ(records::ParseNumberedName(r.text, "Mission", 50), r.index) << r.text;
}

}  // namespace
}  // namespace game
