// Feeds arbitrary bytes to the save file's parser and hash rule alone, many times faster than the
// whole load (no files, no engine), to explore the JSON reader deeply.
//
// Checks: a text that parses serialises to one that parses back to the same record, the same way
// every time, and the serialised text hashes the way the loader checks it.
//
//   build-fuzz/fuzz/fuzz_save_parse -max_total_time=300 -dict=fuzz/save_load.dict fuzz/corpus/save_load
#include <cstdint>
#include <string>
#include <string_view>

#include "services/save/save_game_json.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string hash = game::ContentHash(bytes);
  Check(hash.size() == 64);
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
