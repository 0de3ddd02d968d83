/*
 * Turns an answer body into a record with two grades of strictness: a body that is not an object
 * or an oversized list gives nullopt, while a bad entry or member falls back to defaults.
 */
#include "marketing/cross_promotion/cross_promotion_data.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {
template <class T>
void Take(const nlohmann::json& object, const char* key, T& field) {
  auto it = object.find(key);
  if (it == object.end()) return;
  // get throws on a type mismatch before the assignment happens, so the field keeps its default.
  try {
    field = it->get<T>();
  } catch (const nlohmann::json::exception&) {
  }
}
}  // namespace

std::optional<CrossPromotionData> CrossPromotionData::Parse(std::string_view body) {
  auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  CrossPromotionData data;
  auto list = json.find("CrossPromotionGameDataList");
  if (list == json.end() || !list->is_array()) return data;
  if (list->size() > kMaxGames) return std::nullopt;
  data.CrossPromotionGameDataList.reserve(list->size());
  for (const auto& entry : *list) {
    CrossPromotionGameData game;
    if (entry.is_object()) {
      if (auto pid = entry.find("Pid"); pid != entry.end() && pid->is_number_integer()) {
        // Read wide so the range is checked before narrowing: 3000000000 leaves Pid at 0.
        const auto v = pid->get<long long>();
        if (v >= INT32_MIN && v <= INT32_MAX) game.Pid = static_cast<int>(v);
      }
      Take(entry, "ImageURL", game.ImageURL);
      Take(entry, "RedirectURL", game.RedirectURL);
    }
    // An entry that is not an object is still added, with defaults.
    data.CrossPromotionGameDataList.push_back(std::move(game));
  }
  return data;
}

}  // namespace game
