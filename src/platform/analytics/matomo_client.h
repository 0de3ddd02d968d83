#pragma once
// A client of the Matomo HTTP tracking API. Each event becomes a tracking request (event category
// and action, the site id, a stable visitor id kept in the data folder); requests wait in a queue
// that is mirrored to a file in the data folder, and go out as bulk POSTs of up to a batch, one at
// a time, in order. While the collector cannot be reached the queue keeps them (up to a cap: the
// oldest go first) and retries with a growing pause; they survive a restart.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "platform/analytics/analytics_service.h"
#include "platform/net/http_client.h"
#include "platform/storage/background_file_sync.h"

namespace eng::analytics {

struct MatomoConfig {
  std::string trackerURL;   // …/matomo.php
  int siteId = 1;
  std::string category = "Game";  // the event category of every event
  std::string appURL = "app://circle-game/";
  std::string dataDir;      // where the queue and the visitor id live
  std::string caFile;
  float timeoutSeconds = 10;
  std::size_t maxQueued = 1000;
  std::size_t batchSize = 50;
  float firstRetrySeconds = 5, maxRetrySeconds = 300;
};

class MatomoClient : public AnalyticsService {
 public:
  static constexpr const char* kQueueFile = "/Analytics.queue";
  static constexpr const char* kVisitorFile = "/Analytics.visitor";

  MatomoClient(HttpClient& http, MatomoConfig config);
  ~MatomoClient() override;

  void CustomEvent(const std::string& eventName) override;
  void Update() override;

  const std::string& visitorId() const { return _visitorId; }
  std::size_t queued() const { return _queue.size(); }
  bool sending() const { return _sending.pending(); }
  // Waits for the queue file to reach the storage device (tests, shutdown).
  void FlushQueueFile() { _sync.Flush(); }

 private:
  void LoadQueue();
  void SaveQueue();
  void OnAnswer(const HttpResponse& response);

  HttpClient& _http;
  MatomoConfig _config;
  std::string _visitorId;
  std::deque<std::string> _queue;  // tracking queries, "?idsite=…", oldest first
  HttpHandle _sending;
  std::size_t _inFlight = 0;  // how many of the oldest queued requests the pending POST carries
  double _nextAttempt = 0;
  float _retry = 0;
  void Store(const std::string& path, const std::string& bytes);
  BackgroundFileSync _sync;  // the files are replaced at once; only the flush to the device waits
};

}  // namespace eng::analytics
