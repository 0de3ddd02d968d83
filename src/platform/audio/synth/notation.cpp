/*
 * Reads note names, chord symbols and lines of timed tokens. PitchClass strips a letter and its
 * accidental off the front of the view it is given, and ParseNote and ParseChord then judge what
 * is left. ParseLine only splits a line into tokens and leaves their meaning to its caller.
 */
#include "platform/audio/synth/notation.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace eng::synth {
namespace {
std::optional<int> PitchClass(std::string_view& s) {
  if (s.empty()) return std::nullopt;
  static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char c = s[0];
  if (c < 'A' || c > 'G') return std::nullopt;
  int pc = kNatural[c - 'A'];
  s.remove_prefix(1);
  if (!s.empty() && s[0] == '#') {
    ++pc;
    s.remove_prefix(1);
  } else if (!s.empty() && s[0] == 'b') {
    --pc;
    s.remove_prefix(1);
  }
  // Wraps both ways: Cb is 0 - 1 and becomes 11, B# is 12 and becomes 0.
  return (pc + 12) % 12;
}
}  // namespace

std::optional<int> ParseNote(std::string_view name) {
  auto pc = PitchClass(name);
  if (!pc || name.empty()) return std::nullopt;
  int octave = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), octave);
  if (ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9) return std::nullopt;
  // C4 is (4 + 1) * 12 + 0 = 60, and A4 is 69, the number NoteHz maps to 440.
  return (octave + 1) * 12 + *pc;
}

float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

std::optional<Chord> ParseChord(std::string_view symbol) {
  std::string_view bassPart;
  if (auto slash = symbol.find('/'); slash != std::string_view::npos) {
    bassPart = symbol.substr(slash + 1);
    symbol = symbol.substr(0, slash);
  }
  auto root = PitchClass(symbol);
  if (!root) return std::nullopt;
  struct Quality {
    std::string_view name;
    std::vector<int> intervals;
  };
  static const Quality kQualities[] = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},   {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},   {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},    {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"dim", {0, 3, 6}},      {"+", {0, 4, 8}},       {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}}};
  // The quality must match whole: Am7 leaves "m7" and finds that entry, while an unlisted ending
  // fails.
  for (const auto& q : kQualities)
    if (q.name == symbol) {
      Chord chord{*root, q.intervals, *root};
      if (!bassPart.empty()) {
        auto bass = PitchClass(bassPart);
        // Text left over after the bass note makes the symbol malformed.
        if (!bass || !bassPart.empty()) return std::nullopt;
        chord.bass = *bass;
      }
      return chord;
    }
  return std::nullopt;
}

std::vector<LineToken> ParseLine(std::string_view line, std::string& error) {
  std::vector<LineToken> tokens;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) {
    auto colon = word.rfind(':');
    float beats = 0;
    bool ok = colon != std::string::npos && colon > 0;
    if (ok) {
      const char* b = word.data() + colon + 1;
      auto [end, ec] = std::from_chars(b, word.data() + word.size(), beats);
      // Beats must be above 0 because callers repeat a line until a section is full, and a line of
      // zeros would never get them there.
      ok = ec == std::errc() && end == word.data() + word.size() && beats > 0 && beats <= 64;
    }
    if (!ok) {
      error = "bad token \"" + word + "\" (expected WHAT:BEATS)";
      return {};
    }
    tokens.push_back({word.substr(0, colon), beats});
  }
  // A blank line also gives no tokens but leaves `error` as it was, so callers can tell the two
  // cases apart.
  return tokens;
}

}  // namespace eng::synth
