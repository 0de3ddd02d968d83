#pragma once
// Music written as text, as the game's tunes are authored:
//   notes   "C4", "F#5", "Bb3" (scientific pitch; C4 is middle C, A4 is 440 Hz); "r" is a rest
//   chords  a root and a quality: "C", "Am", "G7", "Fmaj7", "Dm7", "Csus4", "Csus2", "Cadd9",
//           "Bdim", "E+"; a slash names the bass: "C/E"
//   lines   tokens "WHAT:BEATS" separated by spaces, e.g. "E5:1 D5:0.5 C5:0.5 r:2" or "C:4 G:4"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::synth {

// MIDI note number of a note name; nothing for a malformed name.
std::optional<int> ParseNote(std::string_view name);
float NoteHz(float midi);

struct Chord {
  int root = 0;                  // pitch class 0..11 (C = 0)
  std::vector<int> intervals;    // semitones above the root, root first
  int bass = 0;                  // pitch class of the lowest note
};
std::optional<Chord> ParseChord(std::string_view symbol);

struct LineToken {
  std::string what;
  float beats = 0;
};
// A line's tokens; `error` names the first bad token (and the result is empty).
std::vector<LineToken> ParseLine(std::string_view line, std::string& error);

}  // namespace eng::synth
