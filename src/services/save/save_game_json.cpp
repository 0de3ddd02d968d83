#include "services/save/save_game_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <type_traits>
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

namespace {

// Writes the record's text the way the JSON library's pretty printer lays it out (4-space
// indentation, "key": value, one member or element per line), straight into a buffer that keeps
// its capacity from write to write: a save during play takes nothing from the heap.
class SaveTextWriter {
 public:
  explicit SaveTextWriter(std::string& out) : _out(out) {
    _out.clear();
    _out += '{';
  }

  void Member(std::string_view key, int value) {
    Key(key);
    Integer(value);
  }
  void Member(std::string_view key, std::int64_t value) {
    Key(key);
    Integer(value);
  }
  void Member(std::string_view key, bool value) {
    Key(key);
    Bool(value);
  }
  void Member(std::string_view key, float value) {
    Key(key);
    Float(value);
  }
  void Member(std::string_view key, const std::string& value) {
    Key(key);
    String(value);
  }
  template <class Container>
  void ArrayMember(std::string_view key, const Container& values) {
    Key(key);
    if (std::empty(values)) {
      _out += "[]";
      return;
    }
    _out += '[';
    bool first = true;
    for (const auto& value : values) {
      _out += first ? "\n        " : ",\n        ";
      first = false;
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
        Bool(value);
      else
        Integer(value);
    }
    _out += "\n    ]";
  }
  // Starts a member whose value the caller writes.
  void Key(std::string_view key) {
    _out += _first ? "\n    \"" : ",\n    \"";
    _first = false;
    _out += key;
    _out += "\": ";
  }
  void End() { _out += "\n}"; }

  void String(const std::string& value) {
    // Plain printable ASCII, which is what the game writes, is copied as it is; anything else
    // (quotes, control characters, other scripts, bytes that are not UTF-8) is escaped by the
    // library, replacing invalid bytes rather than failing.
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
      return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    });
    if (plain) {
      _out += '"';
      _out += value;
      _out += '"';
      return;
    }
    _out += OrderedJson(value).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
  }

 private:
  template <class Int>
  void Integer(Int value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    _out.append(buffer, end);
  }
  void Bool(bool value) { _out += value ? "true" : "false"; }
  // The library's own float printer, so that the text is the one it has always written.
  void Float(float value) {
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof(buffer), FloatForJson(value));
    _out.append(buffer, end);
  }

  std::string& _out;
  bool _first = true;
};

// Every member up to the hash member's key, whose value the caller writes.
void WriteMembersUpToHashValue(const SaveGameData& d, SaveTextWriter& w) {
  w.Member("Version", d.Version);
  w.Member("Score", d.Score);
  w.Member("HighScore", d.HighScore);
  w.Member("GamePlayCounter", d.GamePlayCounter);
  w.ArrayMember("GameOverScoreList", d.GameOverScoreList);
  w.Member("AlphaModifier", d.AlphaModifier);
  w.Member("BackgroundMusicEnabled", d.BackgroundMusicEnabled);
  w.Member("SoundEffectsEnabled", d.SoundEffectsEnabled);
  w.Member("BackgroundMusicVolume", d.BackgroundMusicVolume);
  w.Member("SoundEffectsVolume", d.SoundEffectsVolume);
  w.Member("VibrateEnabled", d.VibrateEnabled);
  w.Member("TutorialEnabled", d.TutorialEnabled);
  w.ArrayMember("CrossPromotionUsedPidList", d.CrossPromotionUsedPidList);
  w.Member("AgeRangeType", static_cast<int>(d.AgeRangeType));
  w.Member("CCPAComplianceEnabled", d.CCPAComplianceEnabled);
  w.Member("UIRateGameEnabled", d.UIRateGameEnabled);
  w.Member("UIRateGameNextShowTime", d.UIRateGameNextShowTime);
  w.Member("Coin", d.Coin);
  w.Member("CurrentEquippedShopItem", d.CurrentEquippedShopItem);
  w.ArrayMember("OwnShopItemArray", d.OwnShopItemArray);
  w.Member("CurrentMissionType", static_cast<int>(d.CurrentMissionType));
  w.ArrayMember("MissionCounterArray", d.MissionCounterArray);
  w.ArrayMember("MissionClaimedCounterArray", d.MissionClaimedCounterArray);
  w.Member("AdsDelayCounter", d.AdsDelayCounter);
  w.Member("AdsTemporarilyDisabled", d.AdsTemporarilyDisabled);
  w.Member("AdsTemporarilyDisabledTimeLeft", d.AdsTemporarilyDisabledTimeLeft);
  w.Key(kHashKey);
}

}  // namespace

void WriteSaveGame(const SaveGameData& data, std::string& out) {
  SaveTextWriter w(out);
  WriteMembersUpToHashValue(data, w);
  w.String(data.HashOfContents);
  w.End();
}

std::string SerializeSaveGame(const SaveGameData& data) {
  std::string text;
  WriteSaveGame(data, text);
  return text;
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

void WriteSealedSaveGame(SaveGameData& data, std::string& out) {
  // The text is written once: up to the hash member's opening quote, which is what the hash
  // covers (its key and all before it), then the hash itself and the end.
  data.HashOfContents.clear();
  SaveTextWriter w(out);
  WriteMembersUpToHashValue(data, w);
  out += '"';
  const eng::Sha256Digest digest = eng::Sha256(HashedPart(out));
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::uint8_t byte : digest) {
    data.HashOfContents += kDigits[byte >> 4];
    data.HashOfContents += kDigits[byte & 0x0f];
  }
  out += data.HashOfContents;
  out += '"';
  w.End();
}

std::string SealedSaveText(SaveGameData& data) {
  std::string text;
  WriteSealedSaveGame(data, text);
  return text;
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
