#pragma once
// Whole-file reads and crash-safe whole-file replacement in the persistent data folder.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// Replaces the file at path the same way, but without flushing anything to the device: the bytes
// are in the file system when it returns (they survive the process being killed, not yet a power
// loss). Follow it with SyncFileToDisk, which may run on another thread.
FileWriteResult ReplaceFile(const std::string& path, std::string_view bytes);
// Flushes the file at path and its folder to the device.
FileWriteResult SyncFileToDisk(const std::string& path);

enum class MoveResult { Moved, TargetExists, Failed };
// Renames from to to (same folder) unless something already has that name, which is left alone.
MoveResult MoveFileNoReplace(const std::string& from, const std::string& to);
// The names of the entries of a folder (none when it cannot be read).
std::vector<std::string> FileNamesIn(const std::string& folder);
// Removes a file, or a folder with everything in it; false when it could not.
bool RemovePath(const std::string& path);

}  // namespace eng
