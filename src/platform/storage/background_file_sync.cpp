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

void BackgroundFileSync::Sync(std::string path) {
  {
    std::lock_guard lock(_mutex);
    if (std::find(_pending.begin(), _pending.end(), path) != _pending.end()) {
      ++_coalesced;
      return;
    }
    _pending.push_back(std::move(path));
  }
  _wake.notify_one();
}

void BackgroundFileSync::Flush() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _pending.empty() && !_running; });
}

bool BackgroundFileSync::busy() const {
  std::lock_guard lock(_mutex);
  return !_pending.empty() || _running;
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
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_pending.empty(); });
    if (_pending.empty()) return;  // stop requested and nothing left to flush
    std::string path = std::move(_pending.front());
    _pending.erase(_pending.begin());
    _running = true;
    lock.unlock();
    FileWriteResult result = SyncFileToDisk(path);
    lock.lock();
    _running = false;
    if (result.ok)
      ++_completed;
    else
      _errors.push_back(std::move(result.error));
    if (_pending.empty()) _idle.notify_all();
  }
}

}  // namespace eng
