// Feeds arbitrary bytes to the save file loader.
//
// Checks, besides the sanitizers: a text that parses serialises to a text that parses back to the
// same record, the same way every time; a text that loads as sealed re-serialises to exactly the
// text its hash covers; and after the controller has loaded the bytes as its file, a hacked file is
// left alone, a sealed one is loaded as it stands, and anything else is replaced by a new file
// whose hash matches.
//
//   build-fuzz/fuzz/fuzz_save_load -max_total_time=300 fuzz/corpus/save_load
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/storage/file_io.h"
#include "services/save/save_game_controller.h"
#include "save_file_checks.h"
#include "services/save/save_game_json.h"

namespace {

using save_fuzz::Check;

void CheckRoundTrip(std::string_view bytes) {
  game::SaveGameData parsed;
  std::string error;
  if (!game::ParseSaveGame(bytes, parsed, error)) return;
  std::string text = game::SerializeSaveGame(parsed);
  Check(text == game::SerializeSaveGame(parsed));
  game::SaveGameData again;
  Check(game::ParseSaveGame(text, again, error));
  Check(again == parsed);
  Check(game::HashedPart(text).size() <= text.size());
  save_fuzz::CheckSealedFileIsWhatWasHashed(bytes);
}

struct Game {
  Game() {
    // A memory-backed folder where there is one: the loader flushes what it writes to disk.
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = base / ("fuzz_save_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    eng::Application::persistentDataPath = folder.string();
    eng::Application::version = "1.0.0";
    engine = std::make_unique<eng::Engine>();
  }
  std::filesystem::path folder;
  std::unique_ptr<eng::Engine> engine;
};

void CheckControllerLoad(std::string_view bytes) {
  static Game game;
  for (const auto& entry : std::filesystem::directory_iterator(game.folder))
    if (entry.path().filename().string().starts_with("GameData.dat.broken")) std::filesystem::remove_all(entry.path());
  std::ofstream(game.folder / "GameData.dat", std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  auto* object = eng::GameObject::Create("SaveGameController");
  auto& save = object->AddComponent<game::SaveGameController>();
  save.FlushSaveFile();
  game::SaveFileState state = bytes.size() > game::SaveGameController::kMaxFileBytes
                                  ? game::SaveFileState::Broken
                                  : game::ReadSaveFile(bytes).state;
  eng::FileReadResult file = eng::ReadWholeFile(game::SaveGameController::FilePath(), 1 << 20);
  Check(file.status == eng::FileReadStatus::Ok);
  Check(save.Hacked() == (state == game::SaveFileState::Hacked));
  if (state == game::SaveFileState::Broken) {
    // The bytes are kept aside, and a new file replaces them.
    eng::FileReadResult kept = eng::ReadWholeFile((game.folder / "GameData.dat.broken-1").string(), 1 << 21);
    Check(kept.status == eng::FileReadStatus::Ok && kept.text == bytes);
    Check(game::ReadSaveFile(file.text).state == game::SaveFileState::Sealed);
    Check(game::ContentHash(file.text) == save.SaveGameData().HashOfContents);
  } else {
    Check(file.text == bytes);  // loading never rewrites a file it could read
  }
  eng::GameObject::Destroy(object);
  game.engine->RunFrames(1);
  Check(game::SaveGameController::Instance == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(bytes);
  CheckControllerLoad(bytes);
  return 0;
}
