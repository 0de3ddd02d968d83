// Feeds arbitrary bytes to the save file's parser and hash rule alone, many times faster than the
// whole load (no files, no engine), to explore the JSON reader deeply.
//
// Checks: a text that parses serialises to one that parses back to the same record, the same way
// every time, and the serialised text hashes the way the loader checks it; and a text that loads as
// sealed (not hacked) re-serialises to exactly the hashed text it was sealed with, so nothing the
// loader read can lie outside what the hash covers.
//
//   build-fuzz/fuzz/fuzz_save_parse -max_total_time=300 -dict=fuzz/save_load.dict fuzz/corpus/save_load
#include <cstdint>
#include <string>
#include <string_view>

#include "save_file_checks.h"
#include "services/save/save_game_json.h"

using save_fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string hash = game::ContentHash(bytes);
  Check(hash.size() == 64);
  save_fuzz::CheckSealedFileIsWhatWasHashed(bytes);
  game::SaveGameData parsed;
  std::string error;
  if (!game::ParseSaveGame(bytes, parsed, error)) return 0;
  std::string text = game::SealedSaveText(parsed);
  Check(text == game::SerializeSaveGame(parsed));
  game::SaveGameData again;
  Check(game::ParseSaveGame(text, again, error));
  Check(again == parsed);
  Check(game::ContentHash(text) == again.HashOfContents);
  return 0;
}
