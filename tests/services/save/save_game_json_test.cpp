/*
 * Holds the save file's text format in place from both sides, writing and parsing. Sample gives a
 * fully changed record for round trips, and LibraryText builds the same record through the JSON
 * library as the reference for the game's own writer. Further tests feed the parser odd or broken
 * text, check that the stored hash matches the text around it, and check the limits that
 * KeepWithinBounds puts on the lists and the time text. A change to the member order, number forms
 * or escaping shows up here as a byte difference.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/save/save_game_json.h"

namespace {

using game::SaveGameData;

// A record with every field away from its default, to catch a member that is not written or read.
SaveGameData Sample() {
  SaveGameData d;
  d.Version = "2.3.1";
  d.Score = 7;
  d.HighScore = 12;
  d.GamePlayCounter = 5;
  d.GameOverScoreList = {7, 3, 12};
  // Neither -0.35 nor the 0.1 below has an exact binary form, so both show whether floats are
  // written in their short form.
  d.AlphaModifier = -0.35f;
  d.BackgroundMusicEnabled = false;
  d.SoundEffectsEnabled = false;
  d.BackgroundMusicVolume = 0.1f;
  d.SoundEffectsVolume = 0.75f;
  d.VibrateEnabled = false;
  d.TutorialEnabled = false;
  d.CrossPromotionUsedPidList = {4, 9};
  d.AgeRangeType = game::AgeRangeType::ThirteenToSeventeen;
  d.CCPAComplianceEnabled = true;
  d.UIRateGameEnabled = false;
  // This value needs more than 32 bits, so reading or writing it through an int would change it.
  d.UIRateGameNextShowTime = 638400000000000000LL;
  d.Coin = 1234;
  d.CurrentEquippedShopItem = 3;
  d.OwnShopItemArray[3] = true;
  d.CurrentMissionType = game::MissionType::Mission9;
  d.MissionCounterArray[8] = 41;
  d.MissionClaimedCounterArray[7] = 1;
  d.AdsDelayCounter = 0;
  d.AdsTemporarilyDisabled = true;
  d.AdsTemporarilyDisabledTimeLeft = "01/02/2024 09:05:00 AM";
  d.HashOfContents = "abc";
  return d;
}

// The save file's text as the JSON library's own pretty printer lays out the record: the writer the
// format was first defined by, kept here to hold the game's faster writer to the same bytes.
std::string LibraryText(const SaveGameData& d) {
  using Json = nlohmann::ordered_json;
  // Finds the shortest decimal text that reads back as the same float, then reads that text as a
  // double. The library prints doubles, so 0.1f comes out as 0.1; widening the float directly
  // would print 0.10000000149011612.
  auto shortFloat = [](float value) {
    // JSON has no form for NaN or infinity, so both become zero.
    if (!std::isfinite(value)) return 0.0;
    // to_chars adds no terminator and strtod needs one. The shortest text of a float is well under
    // 32 characters, which leaves room for it.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    *end = '\0';
    return std::strtod(buffer, nullptr);
  };
  auto array = [](const auto& values) {
    // Starting from an explicit array makes an empty list print as []; a default Json value would
    // print as null.
    Json a = Json::array();
    for (const auto& v : values) a.push_back(v);
    return a;
  };
  // ordered_json keeps members in the order they are added, so the assignments below set the order
  // in the file. Moving one changes the expected bytes.
  Json j = Json::object();
  j["Version"] = d.Version;
  j["Score"] = d.Score;
  j["HighScore"] = d.HighScore;
  j["GamePlayCounter"] = d.GamePlayCounter;
  j["GameOverScoreList"] = array(d.GameOverScoreList);
  j["AlphaModifier"] = shortFloat(d.AlphaModifier);
  j["BackgroundMusicEnabled"] = d.BackgroundMusicEnabled;
  j["SoundEffectsEnabled"] = d.SoundEffectsEnabled;
  j["BackgroundMusicVolume"] = shortFloat(d.BackgroundMusicVolume);
  j["SoundEffectsVolume"] = shortFloat(d.SoundEffectsVolume);
  j["VibrateEnabled"] = d.VibrateEnabled;
  j["TutorialEnabled"] = d.TutorialEnabled;
  j["CrossPromotionUsedPidList"] = array(d.CrossPromotionUsedPidList);
  j["AgeRangeType"] = static_cast<int>(d.AgeRangeType);
  j["CCPAComplianceEnabled"] = d.CCPAComplianceEnabled;
  j["UIRateGameEnabled"] = d.UIRateGameEnabled;
  j["UIRateGameNextShowTime"] = d.UIRateGameNextShowTime;
  j["Coin"] = d.Coin;
  j["CurrentEquippedShopItem"] = d.CurrentEquippedShopItem;
  j["OwnShopItemArray"] = array(d.OwnShopItemArray);
  j["CurrentMissionType"] = static_cast<int>(d.CurrentMissionType);
  j["MissionCounterArray"] = array(d.MissionCounterArray);
  j["MissionClaimedCounterArray"] = array(d.MissionClaimedCounterArray);
  j["AdsDelayCounter"] = d.AdsDelayCounter;
  j["AdsTemporarilyDisabled"] = d.AdsTemporarilyDisabled;
  j["AdsTemporarilyDisabledTimeLeft"] = d.AdsTemporarilyDisabledTimeLeft;
  j["HashOfContents"] = d.HashOfContents;
  return j.dump(4, ' ', false, Json::error_handler_t::replace);
}

// Reads text that is expected to be good. A failure is recorded but does not stop the test, and
// the caller then gets whatever is in the record.
SaveGameData Parse(const std::string& text) {
  SaveGameData d;
  std::string error;
  EXPECT_TRUE(game::ParseSaveGame(text, d, error)) << error << "\n" << text;
  return d;
}

TEST(SaveGameJson, WritesMembersInRecordOrderOnePerLine) {
  std::string text = game::SerializeSaveGame(SaveGameData());
  const char* keys[] = {"Version", "Score", "HighScore", "GamePlayCounter", "GameOverScoreList", "AlphaModifier",
                        "BackgroundMusicEnabled", "SoundEffectsEnabled", "BackgroundMusicVolume",
                        "SoundEffectsVolume", "VibrateEnabled", "TutorialEnabled", "CrossPromotionUsedPidList",
                        "AgeRangeType", "CCPAComplianceEnabled", "UIRateGameEnabled", "UIRateGameNextShowTime",
                        "Coin", "CurrentEquippedShopItem", "OwnShopItemArray", "CurrentMissionType",
                        "MissionCounterArray", "MissionClaimedCounterArray", "AdsDelayCounter",
                        "AdsTemporarilyDisabled", "AdsTemporarilyDisabledTimeLeft", "HashOfContents"};
  // Each search starts just past the previous match, so a key that comes too early in the text is
  // not found and the order is proved along with the presence. The newline and four spaces tie a
  // match to a top-level member, since array items are indented by eight.
  std::size_t at = 0;
  for (const char* key : keys) {
    std::size_t found = text.find("\n    \"" + std::string(key) + "\": ", at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found + 1;
  }
  // The opening brace, newline, indent, key and empty value make exactly 20 characters.
  EXPECT_EQ(text.substr(0, 20), "{\n    \"Version\": \"\",");
  EXPECT_NE(text.find("\"GameOverScoreList\": [],\n"), std::string::npos);
  EXPECT_NE(text.find("\"AlphaModifier\": 0.0,\n"), std::string::npos);
  EXPECT_NE(text.find("\"BackgroundMusicVolume\": 1.0,\n"), std::string::npos);
  EXPECT_NE(text.find("\"OwnShopItemArray\": [\n        true,\n        false,\n"), std::string::npos);
  EXPECT_NE(text.find("\"AdsTemporarilyDisabledTimeLeft\": \"03/27/2001 04:13:10 PM\",\n"), std::string::npos);
  // The text stops at the closing brace, with no newline after it.
  EXPECT_TRUE(text.ends_with(",\n    \"HashOfContents\": \"\"\n}"));
}

TEST(SaveGameJson, RoundTripsEveryFieldWithShortFloats) {
  SaveGameData sample = Sample();
  std::string text = game::SerializeSaveGame(sample);
  EXPECT_NE(text.find("\"BackgroundMusicVolume\": 0.1,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"AlphaModifier\": -0.35,"), std::string::npos);
  SaveGameData back = Parse(text);
  EXPECT_EQ(back, sample);
  // Writing the parsed record again must give the same bytes, so repeated loading and saving
  // cannot make the floats drift.
  EXPECT_EQ(game::SerializeSaveGame(back), text);
}

TEST(SaveGameJson, NonFiniteFloatsAreWrittenAsZeroSoTheFileStaysReadable) {
  SaveGameData d;
  d.AlphaModifier = std::numeric_limits<float>::quiet_NaN();
  d.SoundEffectsVolume = std::numeric_limits<float>::infinity();
  SaveGameData back = Parse(game::SerializeSaveGame(d));
  EXPECT_EQ(back.AlphaModifier, 0.0f);
  EXPECT_EQ(back.SoundEffectsVolume, 0.0f);
}

TEST(SaveGameJson, InvalidUtf8TextIsWrittenAsReplacementCharacters) {
  SaveGameData d;
  // The byte 0xff never occurs in valid UTF-8. It is replaced by U+FFFD, which takes three bytes,
  // and the text before it is kept.
  d.Version = "1.\xff";
  SaveGameData back = Parse(game::SerializeSaveGame(d));
  EXPECT_EQ(back.Version, "1.\xEF\xBF\xBD");
}

TEST(SaveGameJson, ToleratesMissingExtraAndMisSizedMembers) {
  // The shop array has 52 entries, two more than the record holds. The two extra ones are true
  // while entry 49 is false, so a value spilling over into the last slot would be noticed. Entry 0
  // is false where a new record has true, which proves that it was read.
  SaveGameData d = Parse(R"({"Coin": 5, "Unknown": {"x": [1, 2]},
      "AlphaModifier": 2, "MissionCounterArray": [1, 2, 3],
      "OwnShopItemArray": [false, true, false, false, false, false, false, false, false, false,
                           false, false, false, false, false, false, false, false, false, false,
                           false, false, false, false, false, false, false, false, false, false,
                           false, false, false, false, false, false, false, false, false, false,
                           false, false, false, false, false, false, false, false, false, false, true, true]})");
  EXPECT_EQ(d.Coin, 5);
  EXPECT_EQ(d.AlphaModifier, 2.0f);  // an integer is a fine float
  EXPECT_EQ(d.MissionCounterArray[2], 3);
  EXPECT_EQ(d.MissionCounterArray[3], 0);  // short array: the rest keeps defaults
  EXPECT_FALSE(d.OwnShopItemArray[0]);     // long array: the first fifty count
  EXPECT_TRUE(d.OwnShopItemArray[1]);
  EXPECT_FALSE(d.OwnShopItemArray[49]);
  EXPECT_EQ(d.HighScore, 0);  // missing: default
  EXPECT_TRUE(d.UIRateGameEnabled);
  EXPECT_EQ(d.AdsTemporarilyDisabledTimeLeft, game::kAdsPausedNeverTime);
}

TEST(SaveGameJson, EnumerationValuesOutOfRangeKeepTheDefault) {
  // 4 and 50 are one past the last valid values and -1 is one below the first. Such a number is
  // not an error: the parse succeeds, and only that field keeps its default.
  SaveGameData d = Parse(R"({"AgeRangeType": 4, "CurrentMissionType": 50, "CurrentEquippedShopItem": -1})");
  EXPECT_EQ(d.AgeRangeType, game::AgeRangeType::None);
  EXPECT_EQ(d.CurrentMissionType, game::MissionType::Mission1);
  EXPECT_EQ(d.CurrentEquippedShopItem, 0);
  // These are the highest values accepted. Missions are stored counting from zero, so 49 in the
  // file is Mission50.
  d = Parse(R"({"AgeRangeType": 3, "CurrentMissionType": 49, "CurrentEquippedShopItem": 49})");
  EXPECT_EQ(d.AgeRangeType, game::AgeRangeType::EighteenAndOlder);
  EXPECT_EQ(d.CurrentMissionType, game::MissionType::Mission50);
  EXPECT_EQ(d.CurrentEquippedShopItem, 49);
}

TEST(SaveGameJson, RejectsTextThatIsNotARecord) {
  std::string valid = game::SerializeSaveGame(Sample());
  // With the "x" added below, this makes an array of 56 entries. The entries past the fiftieth are
  // not stored, but their type still counts, so the wrong one at the end must fail the whole
  // parse.
  std::string fiftyFiveZeros;
  for (int i = 0; i < 55; ++i) fiftyFiveZeros += "0,";
  // Apart from text that is not JSON at all, these are members of the wrong type and numbers just
  // out of reach: 2147483648 is one more than an int holds, 9223372036854775808 one more than a
  // 64-bit integer holds, and 1e39 is above the largest float, about 3.4e38. The last entry nests
  // 100000 arrays under an unknown key, so even a member that is otherwise ignored must not be
  // allowed to go that deep.
  const std::vector<std::string> broken = {
      "",
      valid.substr(0, valid.size() / 2),  // truncated
      "\x89PNG\r\n\x1a\n",
      "[1, 2, 3]",
      "\"just text\"",
      "{\"Coin\": 1,}",
      "{\"Coin\": \"12\"}",
      "{\"Coin\": 1.5}",
      "{\"Coin\": null}",
      "{\"Coin\": 2147483648}",
      "{\"UIRateGameNextShowTime\": 9223372036854775808}",
      "{\"AlphaModifier\": 1e39}",
      "{\"AlphaModifier\": true}",
      "{\"TutorialEnabled\": 1}",
      "{\"Version\": 2}",
      "{\"GameOverScoreList\": {\"a\": 1}}",
      "{\"GameOverScoreList\": [1, \"2\"]}",
      "{\"MissionCounterArray\": 0}",
      "{\"OwnShopItemArray\": [true, 0]}",
      "{\"MissionClaimedCounterArray\": [" + fiftyFiveZeros + "\"x\"]}",  // bad past the 50th
      "{\"Version\": \"\xc3\x28\"}",  // invalid UTF-8 inside a string
      "{\"Extra\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
  };
  for (const std::string& text : broken) {
    SaveGameData d;
    // 99 is neither the default nor a value used in the broken texts, so any write to the record
    // before the failure would show.
    d.Coin = 99;
    std::string error;
    EXPECT_FALSE(game::ParseSaveGame(text, d, error)) << text.substr(0, 80);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(d.Coin, 99) << "a failed parse leaves the record alone";
  }
}

TEST(SaveGameJson, HashCoversTextUpToTheLastKey) {
  // The cut comes right after the last occurrence of the key's name, so the name is hashed and the
  // value behind it is not. A hash could not cover its own value. Text without the key is hashed
  // whole.
  EXPECT_EQ(game::HashedPart("a HashOfContents b HashOfContents\": \"x\"\n}"), "a HashOfContents b HashOfContents");
  EXPECT_EQ(game::HashedPart("{\"Coin\": 1}"), "{\"Coin\": 1}");
}

TEST(SaveGameJson, SealedTextMatchesItsOwnHashWhateverTheOldHashHeld) {
  // Two of these old hashes contain the key's name, which would move the last occurrence that
  // HashedPart looks for if the old value were still in the text while it is hashed.
  for (const char* oldHash : {"", "0123", "HashOfContents", "x HashOfContents\" y"}) {
    SaveGameData d = Sample();
    d.HashOfContents = oldHash;
    std::string text = game::SealedSaveText(d);
    // SealedSaveText also stores the new hash in the record it is given, so the record and the
    // text must agree afterwards.
    EXPECT_EQ(game::ContentHash(text), d.HashOfContents) << oldHash;
    EXPECT_EQ(Parse(text).HashOfContents, d.HashOfContents);
  }
}

// The game writes the file itself, without building a JSON tree, but the bytes are the library's:
// every record, odd texts and numbers included, gives the same text, and sealing it (written once)
// gives the text the old two-pass seal gave.
TEST(SaveGameJson, TheWrittenTextIsTheLibrarysTextByteForByte) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because none of the lambdas below captures anything.
    void (*edit)(SaveGameData&);
  };
  const std::vector<Case> cases = {
      {"defaults", [](SaveGameData&) {}},
      {"every field set", [](SaveGameData& d) { d = Sample(); }},
      {"quotes, backslashes and control characters",
       [](SaveGameData& d) { d.Version = "a\"b\\c\n\t\x01\x1f\x7f/"; }},
      {"other scripts and bytes that are not UTF-8",
       [](SaveGameData& d) {
         d.Version = "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae";
         // Broken and cut-off sequences stand next to good text, so the writer must agree with the
         // library on how many replacement characters each one gives, and not only on replacing
         // them.
         d.AdsTemporarilyDisabledTimeLeft = "\xff\xc3\x28 x \xe2\x82 \xed\xa0\x80";
         d.HashOfContents = "\xc0\xaf";
       }},
      {"integer extremes",
       [](SaveGameData& d) {
         // The smallest int has no positive counterpart in the same type, so a number writer that
         // negates first and prints the digits after would go wrong here.
         d.Score = std::numeric_limits<int>::min();
         d.Coin = std::numeric_limits<int>::max();
         d.UIRateGameNextShowTime = std::numeric_limits<std::int64_t>::min();
         d.GameOverScoreList = {0, -1, std::numeric_limits<int>::max()};
         d.MissionCounterArray.fill(-7);
       }},
      {"float forms",
       [](SaveGameData& d) {
         // Negative zero has to keep its sign, while the two values below are so small and so
         // large that the exponent form comes into play.
         d.AlphaModifier = -0.0f;
         d.BackgroundMusicVolume = 1e-7f;
         d.SoundEffectsVolume = std::numeric_limits<float>::max();
       }},
      {"tiny and huge floats",
       [](SaveGameData& d) {
         d.AlphaModifier = std::numeric_limits<float>::denorm_min();
         // A float cannot hold 123456789 exactly; the nearest one is 123456792.
         d.BackgroundMusicVolume = 123456789.0f;
         d.SoundEffectsVolume = 0.3333333f;
       }},
      {"non-finite floats",
       [](SaveGameData& d) {
         d.AlphaModifier = std::numeric_limits<float>::quiet_NaN();
         d.SoundEffectsVolume = -std::numeric_limits<float>::infinity();
       }},
      {"the old hash holding the key", [](SaveGameData& d) { d.HashOfContents = "x HashOfContents\" y"; }},
  };
  // Declared outside the loop on purpose: each write goes into a buffer that still holds the
  // previous case's text, longer or shorter, so a writer that forgets to clear it is caught.
  std::string reused = "left over from an earlier write";
  for (const Case& c : cases) {
    SaveGameData d;
    c.edit(d);
    EXPECT_EQ(game::SerializeSaveGame(d), LibraryText(d)) << c.name;
    game::WriteSaveGame(d, reused);
    EXPECT_EQ(reused, LibraryText(d)) << c.name << ": into a used buffer";

    // The seal as it was first made: serialise with the hash cleared, hash, serialise again.
    SaveGameData twoPass = d;
    twoPass.HashOfContents.clear();
    twoPass.HashOfContents = game::ContentHash(LibraryText(twoPass));
    // The sealing call changes its record, so it works on a copy that still has the case's old
    // hash.
    SaveGameData once = d;
    game::WriteSealedSaveGame(once, reused);
    EXPECT_EQ(reused, LibraryText(twoPass)) << c.name;
    // The record must receive the new hash as well as the buffer, or it would no longer match the
    // file written from it.
    EXPECT_EQ(once.HashOfContents, twoPass.HashOfContents) << c.name;
  }
}

TEST(SaveGameBounds, ListsKeepTheNewestAndALongTimeTextReadsAsNeverPaused) {
  SaveGameData d;
  // The two lists run in opposite directions, so they are trimmed at opposite ends. Scores keep
  // their front, 100 down to 91. The ids keep their back: of 0 to 299 the last one stays 299, and
  // the first one left is 300 minus the limit.
  for (int i = 0; i < 12; ++i) d.GameOverScoreList.push_back(100 - i);  // newest first
  for (int i = 0; i < 300; ++i) d.CrossPromotionUsedPidList.push_back(i);  // in the order tapped
  // A text that is too long is replaced as a whole and not cut, because part of a time would not
  // be a readable time.
  d.AdsTemporarilyDisabledTimeLeft = std::string(65, '1');
  d.KeepWithinBounds();
  EXPECT_EQ(d.GameOverScoreList, std::vector<int>({100, 99, 98, 97, 96, 95, 94, 93, 92, 91}));
  ASSERT_EQ(d.CrossPromotionUsedPidList.size(), game::kCrossPromotionUsedPidListMax);
  EXPECT_EQ(d.CrossPromotionUsedPidList.front(), 300 - static_cast<int>(game::kCrossPromotionUsedPidListMax));
  EXPECT_EQ(d.CrossPromotionUsedPidList.back(), 299);
  EXPECT_EQ(d.AdsTemporarilyDisabledTimeLeft, game::kAdsPausedNeverTime);

  SaveGameData within = Sample();
  SaveGameData copy = within;
  copy.KeepWithinBounds();
  EXPECT_EQ(copy, within) << "a record within the bounds is left alone";
}

TEST(SaveGameBounds, TheWidestRecordWithinTheBoundsIsFarBelowTheLoadersCap) {
  SaveGameData d = Sample();
  d.Version = std::string(64, '\x01');  // control characters print six bytes each
  d.AdsTemporarilyDisabledTimeLeft = std::string(game::kAdsPausedTimeTextMax, '\x01');
  // The smallest int prints as 11 characters with its sign, the most an int can take, so the lists
  // and mission arrays are as wide as they can get.
  d.GameOverScoreList.assign(game::kGameOverScoreListMax, std::numeric_limits<int>::min());
  d.CrossPromotionUsedPidList.assign(game::kCrossPromotionUsedPidListMax, std::numeric_limits<int>::min());
  d.MissionCounterArray.fill(std::numeric_limits<int>::min());
  d.MissionClaimedCounterArray.fill(std::numeric_limits<int>::min());
  // "false" is one character longer than "true".
  d.OwnShopItemArray.fill(false);
  d.UIRateGameNextShowTime = std::numeric_limits<std::int64_t>::min();
  d.AlphaModifier = -std::numeric_limits<float>::denorm_min();
  std::string text = game::SealedSaveText(d);
  // The limit of 65536 bytes is a sixteenth of a mebibyte, so raising a bound in the record has
  // plenty of room before a save could grow too big to load. This test fails long before that
  // point.
  EXPECT_LT(text.size(), 64u * 1024u) << "the loader accepts a mebibyte";
}

}  // namespace
