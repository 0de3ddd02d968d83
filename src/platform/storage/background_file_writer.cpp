/*
 * Hands file contents from callers to one worker thread through a job list guarded by a mutex.
 * Write adds or updates a job and wakes Run, which takes the front job, writes it with the lock
 * released, then records a count or an error. Flush sleeps until the list is empty and no write is
 * in progress.
 */
#include "platform/storage/background_file_writer.h"

#include <utility>

#include "platform/storage/file_io.h"

namespace eng {

BackgroundFileWriter::BackgroundFileWriter() : _thread([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_one();
  _thread.join();
}

void BackgroundFileWriter::Write(std::string path, std::string bytes) {
  {
    std::lock_guard lock(_mutex);
    for (Job& job : _pending) {
      // The job being written has already left the list, so a write to its path queues a new job
      // instead of changing bytes in use.
      if (job.path == path) {
        job.bytes = std::move(bytes);
        ++_coalesced;
        return;
      }
    }
    _pending.push_back({std::move(path), std::move(bytes)});
  }
  _wake.notify_one();
}

void BackgroundFileWriter::Flush() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _pending.empty() && !_running; });
}

bool BackgroundFileWriter::busy() const {
  std::lock_guard lock(_mutex);
  return !_pending.empty() || _running;
}

std::vector<std::string> BackgroundFileWriter::TakeErrors() {
  std::lock_guard lock(_mutex);
  return std::exchange(_errors, {});
}

std::uint64_t BackgroundFileWriter::completedWrites() const {
  std::lock_guard lock(_mutex);
  return _completed;
}

std::uint64_t BackgroundFileWriter::coalescedWrites() const {
  std::lock_guard lock(_mutex);
  return _coalesced;
}

void BackgroundFileWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_pending.empty(); });
    if (_pending.empty()) return;  // stop requested and nothing left to write
    Job job = std::move(_pending.front());
    _pending.erase(_pending.begin());
    // Set before unlocking, so that Flush and busy still see work while the list is empty but the
    // file is unfinished.
    _running = true;
    lock.unlock();
    FileWriteResult result = WriteFileAtomically(job.path, job.bytes);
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
