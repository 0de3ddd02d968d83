#pragma once
// Replaces files on a single background thread so that flushing them to disk never blocks a frame.
// Each write is crash-safe (WriteFileAtomically). Writes run one after another in the order they
// were asked for; while one is running, a newer write to the same path replaces the one still
// waiting (newest wins), so the file always ends up holding the latest bytes and a burst of saves
// costs at most two disk flushes.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class BackgroundFileWriter {
 public:
  BackgroundFileWriter();
  // Finishes every queued write, then stops the thread.
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  // Queues bytes to replace the file at path and returns at once.
  void Write(std::string path, std::string bytes);
  // Blocks until every write queued so far has finished (on disk, or failed).
  void Flush();
  // Whether writes are queued or running.
  bool busy() const;
  // Messages of the writes that failed since the last call, oldest first. A failed write leaves the
  // previous file in place.
  std::vector<std::string> TakeErrors();
  // Writes that reached the disk, and writes dropped because a newer one replaced them.
  std::uint64_t completedWrites() const;
  std::uint64_t coalescedWrites() const;

 private:
  struct Job {
    std::string path;
    std::string bytes;
  };
  void Run();

  mutable std::mutex _mutex;
  std::condition_variable _wake;   // a job was queued, or stop
  std::condition_variable _idle;   // the queue ran empty
  std::vector<Job> _pending;       // at most one job per path, in first-asked order
  bool _running = false;           // the thread is writing a job taken from _pending
  bool _stop = false;
  std::vector<std::string> _errors;
  std::uint64_t _completed = 0;
  std::uint64_t _coalesced = 0;
  std::thread _thread;             // last: starts after the fields above exist
};

}  // namespace eng
