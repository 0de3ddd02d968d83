#pragma once
// Helpers of the authored record files: numbered and named enumeration keys ("Mission12",
// "ShopItem3", "ButtonClick") and colours as "#RRGGBB[AA]" text. The missions, shop and sprite files
// declare their keys in tables (settings/key_table.h); the member readers below are the older way the
// audio file is still read.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace game::records {

// What went wrong while reading one file; every entry is one readable line for the log.
using Problems = std::vector<std::string>;

// Reads a whole file as a JSON object. False with a message in error when it is missing, unreadable
// or not a JSON object.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

// A hex colour as the colour helpers read it: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (either
// case; the "#" may be left out).
std::optional<eng::Color> ParseColor(std::string_view text);
// "#RRGGBBAA", upper case.
std::string FormatColor(eng::Color color);

// Members of one record. Each leaves `out` alone when the member is missing; a member of the wrong
// type is also left alone and noted in problems as "<where>.<key>: <what was expected>".
void ReadInt(const nlohmann::json& record, const char* key, int& out, const std::string& where, Problems& problems);
void ReadFloat(const nlohmann::json& record, const char* key, float& out, const std::string& where, Problems& problems);
void ReadString(const nlohmann::json& record, const char* key, std::string& out, const std::string& where,
                Problems& problems);
void ReadColor(const nlohmann::json& record, const char* key, eng::Color& out, const std::string& where,
               Problems& problems);
// A two-number array [x, y].
void ReadVector2(const nlohmann::json& record, const char* key, eng::Vector2& out, const std::string& where,
                 Problems& problems);

// "<prefix><n>" with n from 1 to count, as the zero-based index n - 1 ("Mission1" is 0).
std::optional<int> ParseNumberedName(std::string_view text, std::string_view prefix, int count);
// A name out of a fixed table, as its index.
std::optional<int> ParseNamedValue(std::string_view text, const std::vector<std::string_view>& names);

// A dictionary member: an object whose keys name enumeration values and whose values are records.
// parseKey(text) gives std::optional<Key>; readRecord(json, Record&, where, problems) fills one record
// that starts from its defaults. Unknown keys and entries that are not objects are noted and skipped.
template <class Key, class Record, class ParseKey, class ReadRecord>
void ReadDictionary(const nlohmann::json& root, const char* member, std::map<Key, Record>& out,
                    const std::string& where, Problems& problems, ParseKey parseKey, ReadRecord readRecord) {
  auto it = root.find(member);
  if (it == root.end()) {
    problems.push_back(where + ": no " + member);
    return;
  }
  if (!it->is_object()) {
    problems.push_back(where + "." + member + ": expected an object of records");
    return;
  }
  for (auto& [name, value] : it->items()) {
    std::optional<Key> key = parseKey(name);
    std::string entryWhere = where + "." + member + "." + name;
    if (!key) {
      problems.push_back(entryWhere + ": unknown entry, skipped");
      continue;
    }
    if (!value.is_object()) {
      problems.push_back(entryWhere + ": expected an object, skipped");
      continue;
    }
    Record record{};
    readRecord(value, record, entryWhere, problems);
    out[*key] = std::move(record);
  }
}

}  // namespace game::records
