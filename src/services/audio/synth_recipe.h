#pragma once
// The synthesiser's recipes as the data files write them: a sound effect's parameters inline in
// audio.json, and a tune in its own score file (assets/audio/NAME.json). Both are read through the
// declared key tables, so a misspelt or out-of-range key is reported with its file and key and the
// default stands; assets/README.md describes every key.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/synth/score.h"
#include "settings/key_table.h"

namespace game::synth_recipe {

// Every key of a sound's parameters,
//   {"peak": 0.7, "layers": [{"instrument": {...}, "notes": [{"at": 0, "seconds": 0.1, "note": "C5"}]}]}
// and of a score file, {"tempo": 120, "beatsPerBar": 4, "instruments": {...}, "sections": {...}, "form": [...]},
// nested ones as dotted paths.
std::vector<std::string> SoundKeyNames();
std::vector<std::string> ScoreKeyNames();

// The sound of an effect's parameters; false with `error` when it has nothing to play.
bool ReadSound(const nlohmann::json& parameters, eng::synth::Sound& out, std::string& error,
               const settings::Report& report = {});
// The tune of a score file's JSON; false with `error` when it cannot be played.
bool ReadScore(const nlohmann::json& root, eng::synth::Score& out, std::string& error,
               const settings::Report& report = {});

}  // namespace game::synth_recipe
