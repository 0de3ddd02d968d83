#pragma once
// Flushes files to the storage device on a single background thread, so that the slow part of a
// crash-safe save never blocks a frame. The bytes are already in the file system when a path is
// handed over (ReplaceFile), which is all a killed process needs; the flush makes them survive a
// power loss too. A path asked for again while its flush is still waiting is flushed once (the
// flush takes whatever the file holds by then), so a burst of saves costs at most two flushes.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class BackgroundFileSync {
 public:
  BackgroundFileSync();
  // Finishes every queued flush, then stops the thread.
  ~BackgroundFileSync();
  BackgroundFileSync(const BackgroundFileSync&) = delete;
  BackgroundFileSync& operator=(const BackgroundFileSync&) = delete;

  // Queues a flush of the file at path and of its folder (SyncFileToDisk) and returns at once.
  void Sync(const std::string& path);
  // Blocks until every flush queued so far has finished (or failed).
  void Flush();
  // Whether flushes are queued or running.
  bool busy() const;
  // Messages of the flushes that failed since the last call, oldest first.
  std::vector<std::string> TakeErrors();
  // Flushes that finished, and requests folded into a flush that was already waiting.
  std::uint64_t completedSyncs() const;
  std::uint64_t coalescedSyncs() const;

 private:
  void Run();

  mutable std::mutex _mutex;
  std::condition_variable _wake;    // a path was queued, or stop
  std::condition_variable _idle;    // the queue ran empty
  // The first _queued paths wait for their flush, each at most once, in first-asked order. The
  // rest are paths already flushed, kept for their capacity: asking again for a path the game
  // keeps saving takes nothing from the heap.
  std::vector<std::string> _paths;
  std::size_t _queued = 0;
  bool _running = false;            // the thread is flushing a path taken from _pending
  bool _stop = false;
  std::vector<std::string> _errors;
  std::uint64_t _completed = 0;
  std::uint64_t _coalesced = 0;
  std::thread _thread;              // last: starts after the fields above exist
};

}  // namespace eng
