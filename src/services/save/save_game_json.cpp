#include "services/save/save_game_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "diagnostics/log_text.h"
#include "platform/crypto/sha256.h"

namespace game {
namespace {

using OrderedJson = nlohmann::ordered_json;
// Parsing uses the tree-mapped form: key lookup stays logarithmic however many members a hostile
// file holds.
using Json = nlohmann::json;

// The shortest decimal that reads back as this float, held as a double so that the JSON writer
// prints it without the float's binary tail (0.1f prints as 0.1, not 0.10000000149011612).
double FloatForJson(float value) {
  if (!std::isfinite(value)) return 0.0;
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

template <class T>
OrderedJson Array(const T& values) {
  OrderedJson array = OrderedJson::array();
  for (const auto& v : values) array.push_back(v);
  return array;
}

struct BadMember : std::runtime_error {
  explicit BadMember(const std::string& key) : std::runtime_error("wrong type for member " + key) {}
};

template <class Int>
Int ReadInteger(const Json& value, const char* key) {
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) throw BadMember(key);
    return static_cast<Int>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) throw BadMember(key);
    return static_cast<Int>(v);
  }
  throw BadMember(key);
}

float ReadFloat(const Json& value, const char* key) {
  if (!value.is_number()) throw BadMember(key);
  double v = value.get<double>();
  if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) throw BadMember(key);
  return static_cast<float>(v);
}

bool ReadBool(const Json& value, const char* key) {
  if (!value.is_boolean()) throw BadMember(key);
  return value.get<bool>();
}

std::string ReadString(const Json& value, const char* key) {
  if (!value.is_string()) throw BadMember(key);
  return value.get<std::string>();
}

const Json& ReadArray(const Json& value, const char* key) {
  if (!value.is_array()) throw BadMember(key);
  return value;
}

// Reads the member when present; a missing member leaves the field alone.
template <class F>
void Member(const Json& root, const char* key, F&& read) {
  auto it = root.find(key);
  if (it != root.end()) read(*it);
}

template <class T, std::size_t N, class F>
void FixedArray(const Json& root, const char* key, std::array<T, N>& field, F&& readElement) {
  Member(root, key, [&](const Json& value) {
    const Json& array = ReadArray(value, key);
    std::size_t index = 0;
    for (const Json& element : array) {
      T read = readElement(element, key);  // every element is checked, even past the 50th
      if (index < N) field[index] = read;
      ++index;
    }
  });
}

template <class Enum>
Enum EnumInRange(int value, int count, Enum fallback) {
  return value >= 0 && value < count ? static_cast<Enum>(value) : fallback;
}

// The record nests two levels deep; anything deeper is not a save file, and refusing it early keeps
// a hostile file from building a deep tree.
constexpr int kMaxDepth = 8;

}  // namespace

std::string SerializeSaveGame(const SaveGameData& d) {
  OrderedJson j = OrderedJson::object();
  j["Version"] = d.Version;
  j["Score"] = d.Score;
  j["HighScore"] = d.HighScore;
  j["GamePlayCounter"] = d.GamePlayCounter;
  j["GameOverScoreList"] = Array(d.GameOverScoreList);
  j["AlphaModifier"] = FloatForJson(d.AlphaModifier);
  j["BackgroundMusicEnabled"] = d.BackgroundMusicEnabled;
  j["SoundEffectsEnabled"] = d.SoundEffectsEnabled;
  j["BackgroundMusicVolume"] = FloatForJson(d.BackgroundMusicVolume);
  j["SoundEffectsVolume"] = FloatForJson(d.SoundEffectsVolume);
  j["VibrateEnabled"] = d.VibrateEnabled;
  j["TutorialEnabled"] = d.TutorialEnabled;
  j["CrossPromotionUsedPidList"] = Array(d.CrossPromotionUsedPidList);
  j["AgeRangeType"] = static_cast<int>(d.AgeRangeType);
  j["CCPAComplianceEnabled"] = d.CCPAComplianceEnabled;
  j["UIRateGameEnabled"] = d.UIRateGameEnabled;
  j["UIRateGameNextShowTime"] = d.UIRateGameNextShowTime;
  j["Coin"] = d.Coin;
  j["CurrentEquippedShopItem"] = d.CurrentEquippedShopItem;
  j["OwnShopItemArray"] = Array(d.OwnShopItemArray);
  j["CurrentMissionType"] = static_cast<int>(d.CurrentMissionType);
  j["MissionCounterArray"] = Array(d.MissionCounterArray);
  j["MissionClaimedCounterArray"] = Array(d.MissionClaimedCounterArray);
  j["AdsDelayCounter"] = d.AdsDelayCounter;
  j["AdsTemporarilyDisabled"] = d.AdsTemporarilyDisabled;
  j["AdsTemporarilyDisabledTimeLeft"] = d.AdsTemporarilyDisabledTimeLeft;
  j["HashOfContents"] = d.HashOfContents;
  // Text that is not valid UTF-8 is written with replacement characters rather than failing.
  return j.dump(4, ' ', false, OrderedJson::error_handler_t::replace);
}

bool ParseSaveGame(std::string_view text, SaveGameData& out, std::string& error, bool* repeatedMember) {
  try {
    // The keys met so far in each object that is open, to notice a member given twice.
    std::vector<std::set<std::string, std::less<>>> openObjects;
    bool repeated = false;
    Json::parser_callback_t watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
      if (depth > kMaxDepth) throw std::runtime_error("nested too deeply");
      switch (event) {
        case Json::parse_event_t::object_start:
          openObjects.emplace_back();
          break;
        case Json::parse_event_t::key:
          if (!openObjects.empty() && !openObjects.back().insert(parsed.get<std::string>()).second) repeated = true;
          break;
        case Json::parse_event_t::object_end:
          if (!openObjects.empty()) openObjects.pop_back();
          break;
        default:
          break;
      }
      return true;
    };
    Json root = Json::parse(text.begin(), text.end(), watch);
    if (!root.is_object()) {
      error = "not a JSON object";
      return false;
    }
    SaveGameData d;
    Member(root, "Version", [&](const Json& v) { d.Version = ReadString(v, "Version"); });
    Member(root, "Score", [&](const Json& v) { d.Score = ReadInteger<int>(v, "Score"); });
    Member(root, "HighScore", [&](const Json& v) { d.HighScore = ReadInteger<int>(v, "HighScore"); });
    Member(root, "GamePlayCounter", [&](const Json& v) { d.GamePlayCounter = ReadInteger<int>(v, "GamePlayCounter"); });
    Member(root, "GameOverScoreList", [&](const Json& v) {
      d.GameOverScoreList.clear();
      for (const Json& e : ReadArray(v, "GameOverScoreList"))
        d.GameOverScoreList.push_back(ReadInteger<int>(e, "GameOverScoreList"));
    });
    Member(root, "AlphaModifier", [&](const Json& v) { d.AlphaModifier = ReadFloat(v, "AlphaModifier"); });
    Member(root, "BackgroundMusicEnabled",
           [&](const Json& v) { d.BackgroundMusicEnabled = ReadBool(v, "BackgroundMusicEnabled"); });
    Member(root, "SoundEffectsEnabled", [&](const Json& v) { d.SoundEffectsEnabled = ReadBool(v, "SoundEffectsEnabled"); });
    Member(root, "BackgroundMusicVolume",
           [&](const Json& v) { d.BackgroundMusicVolume = ReadFloat(v, "BackgroundMusicVolume"); });
    Member(root, "SoundEffectsVolume", [&](const Json& v) { d.SoundEffectsVolume = ReadFloat(v, "SoundEffectsVolume"); });
    Member(root, "VibrateEnabled", [&](const Json& v) { d.VibrateEnabled = ReadBool(v, "VibrateEnabled"); });
    Member(root, "TutorialEnabled", [&](const Json& v) { d.TutorialEnabled = ReadBool(v, "TutorialEnabled"); });
    Member(root, "CrossPromotionUsedPidList", [&](const Json& v) {
      d.CrossPromotionUsedPidList.clear();
      for (const Json& e : ReadArray(v, "CrossPromotionUsedPidList"))
        d.CrossPromotionUsedPidList.push_back(ReadInteger<int>(e, "CrossPromotionUsedPidList"));
    });
    Member(root, "AgeRangeType", [&](const Json& v) {
      d.AgeRangeType = EnumInRange(ReadInteger<int>(v, "AgeRangeType"), 4, game::AgeRangeType::None);
    });
    Member(root, "CCPAComplianceEnabled",
           [&](const Json& v) { d.CCPAComplianceEnabled = ReadBool(v, "CCPAComplianceEnabled"); });
    Member(root, "UIRateGameEnabled", [&](const Json& v) { d.UIRateGameEnabled = ReadBool(v, "UIRateGameEnabled"); });
    Member(root, "UIRateGameNextShowTime",
           [&](const Json& v) { d.UIRateGameNextShowTime = ReadInteger<std::int64_t>(v, "UIRateGameNextShowTime"); });
    Member(root, "Coin", [&](const Json& v) { d.Coin = ReadInteger<int>(v, "Coin"); });
    Member(root, "CurrentEquippedShopItem", [&](const Json& v) {
      d.CurrentEquippedShopItem = EnumInRange(ReadInteger<int>(v, "CurrentEquippedShopItem"), kShopItemCount, 0);
    });
    FixedArray(root, "OwnShopItemArray", d.OwnShopItemArray, ReadBool);
    Member(root, "CurrentMissionType", [&](const Json& v) {
      d.CurrentMissionType =
          EnumInRange(ReadInteger<int>(v, "CurrentMissionType"), kMissionCount, game::MissionType::Mission1);
    });
    FixedArray(root, "MissionCounterArray", d.MissionCounterArray, ReadInteger<int>);
    FixedArray(root, "MissionClaimedCounterArray", d.MissionClaimedCounterArray, ReadInteger<int>);
    Member(root, "AdsDelayCounter", [&](const Json& v) { d.AdsDelayCounter = ReadInteger<int>(v, "AdsDelayCounter"); });
    Member(root, "AdsTemporarilyDisabled",
           [&](const Json& v) { d.AdsTemporarilyDisabled = ReadBool(v, "AdsTemporarilyDisabled"); });
    Member(root, "AdsTemporarilyDisabledTimeLeft",
           [&](const Json& v) { d.AdsTemporarilyDisabledTimeLeft = ReadString(v, "AdsTemporarilyDisabledTimeLeft"); });
    Member(root, "HashOfContents", [&](const Json& v) { d.HashOfContents = ReadString(v, "HashOfContents"); });
    out = std::move(d);
    if (repeatedMember) *repeatedMember = repeated;
    return true;
  } catch (const std::exception& e) {
    // The parser quotes what it read of the file: the reason goes into the log, bounded and printable.
    error = PrintableLogText(e.what());
    return false;
  }
}

std::string SealedSaveText(SaveGameData& data) {
  data.HashOfContents.clear();
  data.HashOfContents = ContentHash(SerializeSaveGame(data));
  return SerializeSaveGame(data);
}

std::string_view HashedPart(std::string_view text) {
  auto at = text.rfind(kHashKey);
  return at == std::string_view::npos ? text : text.substr(0, at + kHashKey.size());
}

std::string ContentHash(std::string_view text) { return eng::Sha256Hex(HashedPart(text)); }

namespace {

bool IsJsonWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether the text after the hashed part is only the rest of the hash member and the closing brace:
//   "  white space  :  white space  "value"  white space  }  white space
// The value is one JSON string (its escapes are checked by the parser, which has read it already).
bool OnlyTheHashValueFollows(std::string_view rest) {
  std::size_t at = 0;
  auto skipWhiteSpace = [&] {
    while (at < rest.size() && IsJsonWhiteSpace(rest[at])) ++at;
  };
  auto take = [&](char c) {
    if (at >= rest.size() || rest[at] != c) return false;
    ++at;
    return true;
  };
  if (!take('"')) return false;  // the last "HashOfContents" is not the hash member's key
  skipWhiteSpace();
  if (!take(':')) return false;
  skipWhiteSpace();
  if (!take('"')) return false;
  for (;; ++at) {
    if (at >= rest.size()) return false;
    if (rest[at] == '\\') {
      ++at;  // the escaped character cannot end the string
      continue;
    }
    if (rest[at] == '"') break;
  }
  ++at;
  skipWhiteSpace();
  if (!take('}')) return false;
  skipWhiteSpace();
  return at == rest.size();
}

}  // namespace

SaveFileRead ReadSaveFile(std::string_view text) {
  SaveFileRead read;
  bool repeated = false;
  if (!ParseSaveGame(text, read.data, read.reason, &repeated)) {
    read.state = SaveFileState::Broken;
    return read;
  }
  read.state = SaveFileState::Hacked;
  std::string_view hashed = HashedPart(text);
  if (eng::Sha256Hex(hashed) != read.data.HashOfContents)
    read.reason = "its hash does not match its contents";
  else if (!OnlyTheHashValueFollows(text.substr(hashed.size())))
    read.reason = "something follows its hash";
  else if (repeated)
    read.reason = "a member appears twice";
  else
    read.state = SaveFileState::Sealed;
  return read;
}

}  // namespace game
