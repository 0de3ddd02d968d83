#include "platform/storage/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

std::string ErrorText(const char* what, std::string_view path, int error) {
  return std::string(what) + " " + std::string(path) + ": " + std::strerror(error);
}

// Closes on scope exit unless released.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return _fd; }
  // Closes now and reports the result: a delayed write error can surface only here.
  int Close() {
    int result = ::close(_fd);
    _fd = -1;
    return result;
  }

 private:
  int _fd;
};

bool WriteAll(int fd, std::string_view bytes, int& error) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  // Non-blocking open so that a pipe placed at the path cannot hang the frame.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    int error = errno;
    result.status = (error == ENOENT || error == ENOTDIR) ? FileReadStatus::Missing : FileReadStatus::Failed;
    result.error = ErrorText("cannot open", path, error);
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.error = ErrorText("cannot inspect", path, errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = "not a regular file: " + path;
    return result;
  }
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    result.status = FileReadStatus::TooLarge;
    result.error = "file too large: " + path;
    return result;
  }
  // Read until end of file, but never more than the cap (the file may grow while we read).
  std::string text;
  text.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      if (text.size() > maxBytes) break;
      text.resize(std::min(text.size() * 2, maxBytes + 1));
    }
    ssize_t got = ::read(fd.get(), text.data() + used, text.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = ErrorText("cannot read", path, errno);
      return result;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > maxBytes) {
    result.status = FileReadStatus::TooLarge;
    result.error = "file too large: " + path;
    return result;
  }
  text.resize(used);
  result.status = FileReadStatus::Ok;
  result.text = std::move(text);
  return result;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

namespace {

// Writes bytes to path + ".tmp" and renames it over path; with syncFirst, flushes the temporary
// file to the device before the rename.
// The temporary file's name beside a path, held on the stack: a save during play takes nothing from
// the heap. A name longer than the system takes is refused here rather than by the system.
class TemporaryName {
 public:
  explicit TemporaryName(const std::string& path) {
    static constexpr std::string_view kSuffix = ".tmp";
    if (path.size() + kSuffix.size() >= sizeof _text) return;
    std::memcpy(_text, path.data(), path.size());
    std::memcpy(_text + path.size(), kSuffix.data(), kSuffix.size());
    _size = path.size() + kSuffix.size();
    _text[_size] = '\0';
  }
  bool fits() const { return _size > 0; }
  const char* c_str() const { return _text; }
  operator std::string_view() const { return {_text, _size}; }

 private:
  char _text[PATH_MAX];
  std::size_t _size = 0;
};

FileWriteResult WriteTemporaryAndRename(const std::string& path, std::string_view bytes, bool syncFirst) {
  FileWriteResult result;
  const TemporaryName temporary(path);
  if (!temporary.fits()) {
    result.error = ErrorText("cannot create a file beside", path, ENAMETOOLONG);
    return result;
  }
  // Whatever is left at the temporary name (an interrupted write, or a pipe that an open for writing
  // would wait on) goes first, so that the open makes a fresh regular file and never blocks.
  ::unlink(temporary.c_str());
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) {
    result.error = ErrorText("cannot create", temporary, errno);
    return result;
  }
  int error = 0;
  bool written = WriteAll(fd.get(), bytes, error);
  if (written && syncFirst && ::fsync(fd.get()) != 0) {
    written = false;
    error = errno;
  }
  if (fd.Close() != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    result.error = ErrorText("cannot write", temporary, error);
    return result;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    result.error = ErrorText("cannot replace", path, error);
    return result;
  }
  result.ok = true;
  return result;
}

FileWriteResult SyncFolder(const std::string& path) {
  FileWriteResult result;
  const std::string folder = FolderOf(path);
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
    result.error = ErrorText("cannot flush folder", folder, errno);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
  FileWriteResult result = WriteTemporaryAndRename(path, bytes, true);
  // The new content is in place; flushing the folder makes the rename itself survive power loss.
  return result.ok ? SyncFolder(path) : result;
}

FileWriteResult ReplaceFile(const std::string& path, std::string_view bytes) {
  return WriteTemporaryAndRename(path, bytes, false);
}

FileWriteResult SyncFileToDisk(const std::string& path) {
  FileWriteResult result;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    result.error = ErrorText("cannot open", path, errno);
    return result;
  }
  if (::fsync(fd.get()) != 0) {
    result.error = ErrorText("cannot flush", path, errno);
    return result;
  }
  return SyncFolder(path);
}

MoveResult MoveFileNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return MoveResult::Moved;
  if (errno == EEXIST) return MoveResult::TargetExists;
  if (errno != EINVAL && errno != ENOSYS) return MoveResult::Failed;
  // A file system without the no-replace rename: a hard link also refuses an existing name.
  if (::link(from.c_str(), to.c_str()) != 0) return errno == EEXIST ? MoveResult::TargetExists : MoveResult::Failed;
  ::unlink(from.c_str());
  return MoveResult::Moved;
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}

bool RemovePath(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  return !error;
}

}  // namespace eng
