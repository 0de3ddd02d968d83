#pragma once
// The declare-once table of a data file's keys. Each entry names a key, the field of the struct it
// fills and the values it accepts; the table then reads a JSON object into the struct and reports
// every unknown key, value of the wrong type and value out of range (the field keeps its default).
//
//   struct Look { std::string title; float radius = 0.5f; Enemy::Settings enemy; eng::Color tint; Kind kind; };
//   constexpr std::array<std::string_view, 2> kKindNames{"Plain", "Ringed"};  // Kind i is named [i]
//   const settings::Table<Look> kLookKeys{{
//       settings::Required(settings::Text("title", &Look::title)),
//       settings::Number("radius", &Look::radius, settings::Above(0)),
//       settings::Number("aimTurnRate", settings::Sub(&Look::enemy, &Enemy::Settings::aimTurnRate)),
//       settings::Colour("tint", &Look::tint),
//       settings::Enum("kind", &Look::kind, kKindNames),
//   }};
//
// The struct's type is written once, on the table; each builder becomes a Key of it. A field is a
// member pointer, Sub(outer, inner) for a member of a member, or a function that returns a
// reference to the field. Rules between keys (a minimum above its maximum) go in the table's rule,
// which may fix the values and report what it fixed. Tables, and the name arrays of Enum, live as
// long as the program (namespace-scope constants).
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "settings/problems.h"

namespace game::settings {

// The accepted values of a number; an end is included unless it is open.
struct Range {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool minOpen = false;
  bool maxOpen = false;

  bool Holds(double v) const { return (minOpen ? v > min : v >= min) && (maxOpen ? v < max : v <= max); }
  std::string Text() const;  // "from 0 to 1", "0 or more", "above 0", "" for any
};
inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();
inline Range Between(double min, double max) { return {min, max, false, false}; }
inline Range Within(double min, double max) { return {min, max, true, true}; }  // both ends left out
inline Range AtLeast(double min) { return {min, kUnbounded, false, false}; }
inline Range Above(double min) { return {min, kUnbounded, true, false}; }
inline Range AtMost(double max) { return {-kUnbounded, max, false, false}; }
inline Range Below(double max) { return {-kUnbounded, max, false, true}; }

// A field inside a member struct: Sub(&EnemySetup::enemy, &Enemy::Settings::aimTurnRate).
template <class S, class Inner, class T>
auto Sub(Inner S::*outer, T Inner::*inner) {
  return [outer, inner](S& s) -> T& { return (s.*outer).*inner; };
}

// A value as the designer wrote it, shortened for a message.
std::string Show(const nlohmann::json& value);
// The same for a value of the struct (a default).
std::string ShowNumber(double value);
std::string ShowColour(eng::Color colour);  // "#RRGGBBAA"
std::optional<eng::Color> ParseColour(const nlohmann::json& value);
// Whether the font library knows the family.
bool IsFontFamily(std::string_view family);
// The closest declared name to a misspelt one, when it is close enough to be a likely typo.
std::optional<std::string> Closest(std::string_view name, std::span<const std::string> known);

template <class S>
struct Key {
  std::string name;
  std::string accepts;  // "a number 0 or more", "true or false", ...
  // Reads one value into the struct; reports under `name` when it cannot.
  std::function<void(const nlohmann::json&, S&, const Report&)> apply;
  // Nested tables list their own keys ("pools.Enemy.amount"); leaves list nothing.
  std::function<std::vector<std::string>()> innerKeys;
  // A record without it is reported (its default still stands in).
  bool required = false;
};

template <class S>
class Table {
 public:
  using Rule = std::function<void(S&, const Report&)>;

  Table(std::vector<Key<S>> keys, Rule rule = {}) : _keys(std::move(keys)), _rule(std::move(rule)) {
    for (const auto& k : _keys) _names.push_back(k.name);
  }

  // Reads every member of the object into s. A value that is not an object is reported as a whole.
  void Apply(const nlohmann::json& object, S& s, const Report& report) const {
    if (!object.is_object()) {
      report.Add("", "expected an object of keys, not " + Show(object) + "; the defaults are used");
      return;
    }
    for (const auto& [name, value] : object.items()) {
      const Key<S>* key = Find(name);
      if (!key) {
        auto near = Closest(name, _names);
        report.Add(name, near ? "unknown key, ignored (did you mean \"" + *near + "\"?)" : "unknown key, ignored");
        continue;
      }
      key->apply(value, s, report);
    }
    for (const auto& k : _keys)
      if (k.required && !object.contains(k.name)) report.Add(k.name, "missing; the default is used");
    if (_rule) _rule(s, report);
  }
  // The defaults with what the object sets.
  S Read(const nlohmann::json& object, const Report& report = {}) const {
    S s{};
    Apply(object, s, report);
    return s;
  }

  const Key<S>* Find(std::string_view name) const {
    for (const auto& k : _keys)
      if (k.name == name) return &k;
    return nullptr;
  }
  // Every key, nested ones as dotted paths.
  std::vector<std::string> KeyNames() const {
    std::vector<std::string> out;
    for (const auto& k : _keys) {
      out.push_back(k.name);
      if (k.innerKeys)
        for (auto& inner : k.innerKeys()) out.push_back(k.name + "." + inner);
    }
    return out;
  }
  // Names declared more than once (a table is built wrong when this is not empty).
  std::vector<std::string> Repeated() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < _names.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (_names[i] == _names[j]) out.push_back(_names[i]);
    return out;
  }

 private:
  std::vector<Key<S>> _keys;
  std::vector<std::string> _names;
  Rule _rule;
};

namespace detail {
template <class S, class Field>
using FieldType = std::remove_cvref_t<std::invoke_result_t<Field, S&>>;

// What a builder below returns: it becomes the Key of whichever table it is listed in, so that the
// struct's type is written once, on the table.
template <class Make>
struct Declared {
  Make make;
  template <class S>
  operator Key<S>() const {  // NOLINT: converting is the point
    return make.template operator()<S>();
  }
};
template <class Make>
Declared<Make> Declare(Make make) {
  return {std::move(make)};
}

// A key whose value parses on its own: parse gives the value or nothing; show prints a default.
template <class S, class Field, class Parse, class ShowValue>
Key<S> Leaf(const std::string& name, Field field, const std::string& accepts, Parse parse, ShowValue show) {
  Key<S> key{name, accepts, {}, {}};
  key.apply = [name, field, accepts, parse, show](const nlohmann::json& value, S& s, const Report& report) {
    auto& target = std::invoke(field, s);
    if (auto parsed = parse(value))
      target = *parsed;
    else
      report.Add(name, "expected " + accepts + ", not " + Show(value) + "; the default " + show(target) + " is used");
  };
  return key;
}
}  // namespace detail

// Marks a key that every record must have: Required(Number("maxCounter", ...)).
template <class Make>
auto Required(detail::Declared<Make> declared) {
  return detail::Declare([declared]<class S>() {
    Key<S> key = declared;
    key.required = true;
    return key;
  });
}

// A number: a whole number for an integer field, any finite number for a float field.
template <class Field>
auto Number(std::string name, Field field, Range range = {}) {
  return detail::Declare([=]<class S>() {
    using T = detail::FieldType<S, Field>;
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "Number() fills a number; Flag() a bool");
    const std::string rangeText = range.Text();
    std::string accepts = std::is_integral_v<T> ? "a whole number" : "a number";
    if (!rangeText.empty()) accepts += " " + rangeText;
    auto parse = [range](const nlohmann::json& v) -> std::optional<T> {
      if constexpr (std::is_integral_v<T>) {
        if (!v.is_number_integer()) return std::nullopt;
        if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
          return std::nullopt;
        const auto n = v.get<long long>();
        if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
            n > static_cast<long long>(std::numeric_limits<T>::max()) || !range.Holds(static_cast<double>(n)))
          return std::nullopt;
        return static_cast<T>(n);
      } else {
        if (!v.is_number()) return std::nullopt;
        const double d = v.get<double>();
        if (!std::isfinite(d) || !range.Holds(d)) return std::nullopt;
        return static_cast<T>(d);
      }
    };
    return detail::Leaf<S>(name, field, accepts, parse, [](const T& t) { return ShowNumber(static_cast<double>(t)); });
  });
}

template <class Field>
auto Flag(std::string name, Field field) {
  return detail::Declare([=]<class S>() {
    auto parse = [](const nlohmann::json& v) -> std::optional<bool> {
      return v.is_boolean() ? std::optional(v.get<bool>()) : std::nullopt;
    };
    return detail::Leaf<S>(name, field, "true or false", parse,
                           [](bool b) { return std::string(b ? "true" : "false"); });
  });
}

// A text; an empty one is refused unless allowEmpty.
template <class Field>
auto Text(std::string name, Field field, bool allowEmpty = false) {
  return detail::Declare([=]<class S>() {
    auto parse = [allowEmpty](const nlohmann::json& v) -> std::optional<std::string> {
      if (!v.is_string() || (!allowEmpty && v.get_ref<const std::string&>().empty())) return std::nullopt;
      return v.get<std::string>();
    };
    return detail::Leaf<S>(name, field, allowEmpty ? "a text" : "a text that is not empty", parse,
                           [](const std::string& t) { return "\"" + t + "\""; });
  });
}

// A colour as hex text: "#RRGGBB" or "#RRGGBBAA".
template <class Field>
auto Colour(std::string name, Field field) {
  return detail::Declare([=]<class S>() {
    return detail::Leaf<S>(name, field, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", ParseColour, ShowColour);
  });
}

// One of a set of names: parse gives the value of a name or nothing, show gives a value's name.
template <class Field, class Parse, class ShowValue>
auto Choice(std::string name, Field field, std::string accepts, Parse parse, ShowValue show) {
  return detail::Declare([=]<class S>() {
    using T = detail::FieldType<S, Field>;
    auto parseJson = [parse](const nlohmann::json& v) -> std::optional<T> {
      if (!v.is_string()) return std::nullopt;
      return parse(std::string_view(v.get_ref<const std::string&>()));
    };
    return detail::Leaf<S>(name, field, accepts, parseJson,
                           [show](const T& t) { return "\"" + std::string(show(t)) + "\""; });
  });
}

// An enumeration by name: names[i] is the name of the value i. The names live as long as the
// program (a constant array).
template <class Field, std::size_t N>
auto Enum(std::string name, Field field, const std::array<std::string_view, N>& names) {
  std::string accepts = "one of";
  for (std::size_t i = 0; i < N; ++i) accepts += std::string(i ? ", " : " ") + "\"" + std::string(names[i]) + "\"";
  const auto* table = &names;
  return detail::Declare([=]<class S>() {
    using T = detail::FieldType<S, Field>;
    auto parse = [table](std::string_view text) -> std::optional<T> {
      for (std::size_t i = 0; i < N; ++i)
        if ((*table)[i] == text) return static_cast<T>(i);
      return std::nullopt;
    };
    auto show = [table](const T& t) {
      const auto i = static_cast<std::size_t>(t);
      return i < N ? (*table)[i] : std::string_view("?");
    };
    Key<S> key = Choice(name, field, accepts, parse, show);
    return key;
  });
}

// Any JSON object, kept as it is (a generator's parameters, which the generator reads itself).
template <class Field>
auto JsonObject(std::string name, Field field) {
  auto parse = [](const nlohmann::json& v) -> std::optional<nlohmann::json> {
    return v.is_object() ? std::optional(v) : std::nullopt;
  };
  return detail::Declare([=]<class S>() {
    return detail::Leaf<S>(name, field, "an object", parse, [](const nlohmann::json& j) { return Show(j); });
  });
}

// A font family the font library knows ("DejaVuSans", "LiberationSerif", ...); bold is a flag of its
// own next to it.
template <class Field>
auto FontFamily(std::string name, Field field) {
  auto parse = [](std::string_view text) -> std::optional<std::string> {
    if (!IsFontFamily(text)) return std::nullopt;
    return std::string(text);
  };
  return Choice(std::move(name), field, "a font family such as \"DejaVuSans\" or \"LiberationSerif\"", parse,
                [](const std::string& family) { return family; });
}

// Two numbers [x, y], each in the range.
template <class Field>
auto Vector2(std::string name, Field field, Range range = {}) {
  return detail::Declare([=]<class S>() {
    const std::string rangeText = range.Text();
    auto parse = [range](const nlohmann::json& v) -> std::optional<eng::Vector2> {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
      const double x = v[0].get<double>(), y = v[1].get<double>();
      if (!std::isfinite(x) || !std::isfinite(y) || !range.Holds(x) || !range.Holds(y)) return std::nullopt;
      return eng::Vector2{static_cast<float>(x), static_cast<float>(y)};
    };
    return detail::Leaf<S>(name, field, "two numbers [x, y]" + (rangeText.empty() ? "" : " each " + rangeText),
                           parse, [](eng::Vector2 p) { return "[" + ShowNumber(p.x) + ", " + ShowNumber(p.y) + "]"; });
  });
}

// A list of at least minCount points [[x, y], ...].
template <class Field>
auto Points(std::string name, Field field, std::size_t minCount = 1) {
  return detail::Declare([=]<class S>() {
    auto parse = [minCount](const nlohmann::json& v) -> std::optional<std::vector<eng::Vector2>> {
      if (!v.is_array() || v.size() < minCount) return std::nullopt;
      std::vector<eng::Vector2> out;
      for (const auto& p : v) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return std::nullopt;
        if (!std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) return std::nullopt;
        out.push_back({p[0].get<float>(), p[1].get<float>()});
      }
      return out;
    };
    return detail::Leaf<S>(name, field, "a list of at least " + std::to_string(minCount) + " points [x, y]", parse,
                           [](const std::vector<eng::Vector2>& v) { return std::to_string(v.size()) + " points"; });
  });
}

// An object with keys of its own, read into a member (or a part) of the struct. The inner table
// lives as long as the program.
template <class Field, class Inner>
auto Nested(std::string name, Field field, const Table<Inner>& table) {
  const auto* inner = &table;
  return detail::Declare([=]<class S>() {
    Key<S> key{name, "an object", {}, {}};
    key.apply = [name, field, inner](const nlohmann::json& value, S& s, const Report& report) {
      inner->Apply(value, std::invoke(field, s), report.Nested(name));
    };
    key.innerKeys = [inner] { return inner->KeyNames(); };
    return key;
  });
}

// An object whose keys name entries (enumeration values: "Mission1", "ShopItem3") and whose values
// are records of the inner table, read into a map. parseKey gives the entry of a name or nothing;
// an unknown name or an entry that is not an object is reported and skipped. Each entry starts from
// the record's defaults. The inner table lives as long as the program.
template <class Field, class ParseKey, class Inner>
auto Dictionary(std::string name, Field field, std::string keyAccepts, ParseKey parseKey, const Table<Inner>& table) {
  const auto* inner = &table;
  return detail::Declare([=]<class S>() {
    Key<S> key{name, "an object of entries", {}, {}};
    key.apply = [name, field, keyAccepts, parseKey, inner](const nlohmann::json& value, S& s, const Report& report) {
      if (!value.is_object()) {
        report.Add(name, "expected an object of entries, not " + Show(value) + "; there are none");
        return;
      }
      auto& map = std::invoke(field, s);
      const Report entries = report.Nested(name);
      for (const auto& [entryName, entry] : value.items()) {
        auto entryKey = parseKey(std::string_view(entryName));
        if (!entryKey) {
          entries.Add(entryName, "unknown entry, skipped (expected " + keyAccepts + ")");
          continue;
        }
        if (!entry.is_object()) {
          entries.Add(entryName, "expected an object, not " + Show(entry) + "; skipped");
          continue;
        }
        map[*entryKey] = inner->Read(entry, entries.Nested(entryName));
      }
    };
    key.innerKeys = [inner] { return inner->KeyNames(); };
    return key;
  });
}

}  // namespace game::settings
