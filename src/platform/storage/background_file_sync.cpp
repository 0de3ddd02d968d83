#include "platform/storage/background_file_sync.h"

#include <algorithm>
#include <utility>

#include "platform/storage/file_io.h"

namespace eng {

BackgroundFileSync::BackgroundFileSync() : _thread([this] { Run(); }) {}

BackgroundFileSync::~BackgroundFileSync() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  _thread.join();
}

void BackgroundFileSync::Sync(const std::string& path) {
  {
    std::lock_guard lock(_mutex);
    const auto queuedEnd = _paths.begin() + static_cast<std::ptrdiff_t>(_queued);
    if (std::find(_paths.begin(), queuedEnd, path) != queuedEnd) {
      ++_coalesced;
      return;
    }
    if (_queued < _paths.size()) {
      // A kept path, best the same one, goes back into the queue.
      auto kept = std::find(queuedEnd, _paths.end(), path);
      if (kept == _paths.end()) kept = queuedEnd;
      std::iter_swap(queuedEnd, kept);
      _paths[_queued].assign(path);
    } else {
      _paths.push_back(path);
    }
    ++_queued;
  }
  _wake.notify_one();
}

void BackgroundFileSync::Flush() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _queued == 0 && !_running; });
}

bool BackgroundFileSync::busy() const {
  std::lock_guard lock(_mutex);
  return _queued > 0 || _running;
}

std::vector<std::string> BackgroundFileSync::TakeErrors() {
  std::lock_guard lock(_mutex);
  return std::exchange(_errors, {});
}

std::uint64_t BackgroundFileSync::completedSyncs() const {
  std::lock_guard lock(_mutex);
  return _completed;
}

std::uint64_t BackgroundFileSync::coalescedSyncs() const {
  std::lock_guard lock(_mutex);
  return _coalesced;
}

void BackgroundFileSync::Run() {
  std::unique_lock lock(_mutex);
  std::string path;  // the path being flushed, copied out of the queue (the thread's own buffer)
  for (;;) {
    _wake.wait(lock, [this] { return _stop || _queued > 0; });
    if (_queued == 0) return;  // stop requested and nothing left to flush
    path.assign(_paths.front());
    // The first entry moves behind the queue, where it is kept for its capacity.
    std::rotate(_paths.begin(), _paths.begin() + 1, _paths.begin() + static_cast<std::ptrdiff_t>(_queued));
    --_queued;
    constexpr std::size_t kPathsKept = 8;  // a game flushes a few files over and over
    if (_paths.size() > _queued + kPathsKept) _paths.pop_back();
    _running = true;
    lock.unlock();
    FileWriteResult result = SyncFileToDisk(path);
    lock.lock();
    _running = false;
    if (result.ok)
      ++_completed;
    else
      _errors.push_back(std::move(result.error));
    if (_queued == 0) _idle.notify_all();
  }
}

}  // namespace eng
