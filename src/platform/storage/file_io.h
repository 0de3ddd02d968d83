#pragma once
// Whole-file reads and crash-safe whole-file replacement in the persistent data folder.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

enum class FileReadStatus { Ok, Missing, TooLarge, Failed };

struct FileReadResult {
  FileReadStatus status = FileReadStatus::Failed;
  std::string text;   // the whole file when status is Ok
  std::string error;  // why, when it is not
};

// Reads a regular file whole. A file longer than maxBytes is not read (TooLarge); anything that is
// not a regular file (a folder, a pipe) is Failed. Never blocks on special files.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

bool FileExists(const std::string& path);

struct FileWriteResult {
  bool ok = false;
  std::string error;
};

// Replaces the file at path with bytes so that, whatever happens (crash, power loss, full disk),
// the path afterwards holds either the old content or the new one, never a mix or a truncation:
// the bytes go to path + ".tmp" beside it, which is flushed to disk, renamed over path, and then
// the folder itself is flushed so that the rename is durable. On failure the old file is untouched
// and the temporary file is removed.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Renames from over to (same folder); false when it could not.
bool RenameFile(const std::string& from, const std::string& to);

}  // namespace eng
