#pragma once
// Counts how often a file is replaced, as the file system sees it: every crash-safe write renames a
// finished temporary file over the old one, and the kernel reports each rename into the folder.
//
//   FileReplacements writes(folder, "GameData.dat");
//   ... play a frame ...
//   EXPECT_EQ(writes.Count(), 1);  // the renames since the last Count()
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace testing_support {

class FileReplacements {
 public:
  FileReplacements(const std::string& folder, std::string fileName) : _fileName(std::move(fileName)) {
    _fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(_fd, 0) << std::strerror(errno);
    if (_fd >= 0) {
      // Both halves of each rename: the kernel folds an event into an identical one queued just
      // before it, which back-to-back renames onto the same name would otherwise be.
      EXPECT_GE(::inotify_add_watch(_fd, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO), 0) << folder << ": " << std::strerror(errno);
    }
  }
  ~FileReplacements() {
    if (_fd >= 0) ::close(_fd);
  }
  FileReplacements(const FileReplacements&) = delete;
  FileReplacements& operator=(const FileReplacements&) = delete;

  // The renames onto the file since the last call. Events are queued by the kernel as the rename
  // happens, so a rename that has returned is counted.
  int Count() {
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(_fd, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_MOVED_TO) && event->len > 0 && _fileName == event->name) ++count;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count;
  }

 private:
  std::string _fileName;
  int _fd = -1;
};

}  // namespace testing_support
