#pragma once
// The save file's text form: the record as pretty-printed JSON, members in record order.
#include <string>
#include <string_view>

#include "services/save/save_game_data.h"

namespace game {

// The key whose text ends the hashed part of the file.
inline constexpr std::string_view kHashKey = "HashOfContents";

// The record as JSON: 4-space indentation, one member or array element per line, "key": value,
// no trailing newline. Floats print as the shortest decimal that reads back as the same float
// (always with a fraction or exponent, e.g. 1.0, 0.75); a non-finite float is written as 0.0.
// Deterministic: the same record always gives the same text.
std::string SerializeSaveGame(const SaveGameData& data);
// The same text written into out, whose capacity is kept (a buffer reused from save to save).
void WriteSaveGame(const SaveGameData& data, std::string& out);

// Hashes the record and returns the text to write: the text SerializeSaveGame gives once the hash
// of its own hashed part is stored in HashOfContents. It is written once: the members up to the
// hash key, the hash of that, then the hash value. The old hash value is cleared first: were it to
// contain the key's text itself, the hashed part would end inside it and the written file would
// not match its own hash.
std::string SealedSaveText(SaveGameData& data);
// The same text written into out, whose capacity is kept.
void WriteSealedSaveGame(SaveGameData& data, std::string& out);

// Reads a save file's text into a record that starts from the defaults. Members that are missing
// keep their defaults, unknown members are ignored, and an array longer than 50 elements keeps its
// first 50 (a shorter one fills the rest with defaults). An enumeration value outside its range
// keeps the default. Fails (false, with a reason) when the text is not a JSON object or a known
// member has the wrong JSON type or a number that does not fit its field. A member given twice in
// one object takes its last value and sets *repeatedMember (when asked for).
bool ParseSaveGame(std::string_view text, SaveGameData& out, std::string& error, bool* repeatedMember = nullptr);

// What loading a save file's text finds.
enum class SaveFileState {
  Sealed,  // the hash matches and everything read lies inside the hashed text
  Hacked,  // it reads, but was edited: see SaveFileRead::reason
  Broken,  // it is not a save file at all: see SaveFileRead::reason
};

struct SaveFileRead {
  SaveFileState state = SaveFileState::Broken;
  SaveGameData data;   // the values read (kept even when hacked: the game runs on them)
  std::string reason;  // why it is hacked or broken
};

// Reads and checks a save file's text. It is sealed only when its hash matches and nothing outside
// the hashed text can change what is read: the hash member is the last one, followed by nothing but
// white space and the closing brace, and no member appears twice (the reader keeps the last copy,
// which could otherwise sit after the hash).
SaveFileRead ReadSaveFile(std::string_view text);

// The text the hash covers: up to and including the last occurrence of the hash key; the whole text
// when the key does not occur.
std::string_view HashedPart(std::string_view text);
// Lower-case hex SHA-256 of HashedPart(text).
std::string ContentHash(std::string_view text);

}  // namespace game
