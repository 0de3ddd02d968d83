#pragma once
// Checks both save fuzzers make.
#include <string>
#include <string_view>

#include "services/save/save_game_json.h"

namespace save_fuzz {

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// A file that loads as sealed was written by the game: re-serialising what was read gives back,
// byte for byte, the text its hash covers. (Only a file sealed by this writer can load as sealed
// here: the fuzzer cannot forge a hash over a text of its own.) A member appended after the hash,
// or one given twice, reads a value the hash does not cover, and this fails.
inline void CheckSealedFileIsWhatWasHashed(std::string_view bytes) {
  game::SaveFileRead read = game::ReadSaveFile(bytes);
  if (read.state != game::SaveFileState::Sealed) return;
  Check(game::HashedPart(game::SerializeSaveGame(read.data)) == game::HashedPart(bytes));
}

}  // namespace save_fuzz
