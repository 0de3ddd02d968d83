/*
 * Queues analytics events as Matomo query strings and posts them in batches, one request at a
 * time. CustomEvent appends an event and writes the queue to disk; Update, called each frame,
 * sends the oldest entries, and OnAnswer removes them once the collector confirms. Entries stay in
 * memory and on disk until then, so a restart before the confirmation sends them again.
 */
#include "platform/analytics/matomo_client.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <random>

#include "platform/net/url_escape.h"
#include "platform/storage/file_io.h"

namespace eng::analytics {
namespace {

// A steady clock, so that setting the system time does not shift the retries. Its values mean
// nothing after a restart and are not stored.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

bool IsVisitorId(const std::string& id) {
  if (id.size() != 16) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string NewVisitorId() {
  std::random_device device;
  std::mt19937_64 rng((static_cast<std::uint64_t>(device()) << 32) ^ device());
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  std::uint64_t bits = rng();
  // Sixteen steps of four bits use up the 64 random bits, one hex digit each.
  for (int i = 0; i < 16; ++i, bits >>= 4) id.push_back(kHex[bits & 15]);
  return id;
}

}  // namespace

MatomoClient::MatomoClient(HttpClient& http, MatomoConfig config) : _http(http), _config(std::move(config)) {
  const std::string visitorPath = _config.dataDir + kVisitorFile;
  auto stored = ReadWholeFile(visitorPath, 64);
  std::string id = stored.status == FileReadStatus::Ok ? stored.text.substr(0, 16) : std::string();
  if (!IsVisitorId(id)) {
    id = NewVisitorId();
    Store(visitorPath, id);
  }
  _visitorId = id;
  LoadQueue();
}

// The answer callback captures this, so a request under way is cancelled before the object goes.
MatomoClient::~MatomoClient() { _sending.Cancel(); }

void MatomoClient::LoadQueue() {
  auto stored = ReadWholeFile(_config.dataDir + kQueueFile, 4 << 20);
  if (stored.status != FileReadStatus::Ok) return;
  auto json = nlohmann::json::parse(stored.text, nullptr, false);
  if (!json.is_array()) return;  // a broken queue file is dropped, not a reason to stop
  for (const auto& entry : json)
    if (entry.is_string() && entry.get_ref<const std::string&>().rfind("?idsite=", 0) == 0) _queue.push_back(entry);
  while (_queue.size() > _config.maxQueued) _queue.pop_front();
}

void MatomoClient::Store(const std::string& path, const std::string& bytes) {
  if (ReplaceFile(path, bytes).ok) _sync.Sync(path);
}

void MatomoClient::SaveQueue() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& q : _queue) list.push_back(q);
  Store(_config.dataDir + kQueueFile, list.dump());
}

void MatomoClient::CustomEvent(const std::string& eventName) {
  // The local time is taken now, since delivery may come much later.
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  static std::mt19937 rng{std::random_device{}()};
  std::string q = "?idsite=" + std::to_string(_config.siteId) + "&rec=1&apiv=1&_id=" + _visitorId +
                  "&e_c=" + EscapeURL(_config.category) + "&e_a=" + EscapeURL(eventName) + "&url=" + EscapeURL(_config.appURL) +
                  "&h=" + std::to_string(local.tm_hour) + "&m=" + std::to_string(local.tm_min) +
                  "&s=" + std::to_string(local.tm_sec) + "&rand=" + std::to_string(rng() % 1000000);
  _queue.push_back(std::move(q));
  while (_queue.size() > _config.maxQueued) {  // offline for long: the oldest go
    _queue.pop_front();
    // With three entries in flight and the oldest dropped, the count falls to two, so OnAnswer
    // does not remove an event that was never sent.
    if (_inFlight > 0) --_inFlight;  // that one was on its way already
  }
  SaveQueue();
  // A new event cuts short a retry wait, but _retry keeps its value, so another failure still
  // lengthens the delay.
  if (!_sending.pending()) _nextAttempt = std::min(_nextAttempt, Now());
}

void MatomoClient::Update() {
  if (_queue.empty() || _sending.pending() || Now() < _nextAttempt || _config.trackerURL.empty()) return;
  const std::size_t count = std::min(_queue.size(), _config.batchSize);
  nlohmann::json requests = nlohmann::json::array();
  for (std::size_t i = 0; i < count; ++i) requests.push_back(_queue[i]);
  HttpRequest r;
  r.url = _config.trackerURL;
  r.method = HttpRequest::Method::Post;
  r.body = nlohmann::json{{"requests", requests}}.dump();
  r.caFile = _config.caFile;
  r.timeoutSeconds = _config.timeoutSeconds;
  r.maxBytes = 64 << 10;
  _inFlight = count;
  _sending = _http.Send(std::move(r), [this](const HttpResponse& response) { OnAnswer(response); });
}

void MatomoClient::OnAnswer(const HttpResponse& response) {
  // The count is taken and reset together, so that a failed batch leaves nothing marked as in
  // flight.
  const std::size_t count = std::exchange(_inFlight, 0);
  // Only the collector's own answer counts as delivery: a page of garbage keeps the events queued.
  auto json = response.ok() ? nlohmann::json::parse(response.body, nullptr, false) : nlohmann::json();
  const bool delivered = json.is_object() && json.value("status", "") == "success";
  if (!delivered) {
    // The wait doubles up to the limit: a first delay of 10 and a limit of 60 would give 10, 20,
    // 40, 60.
    _retry = _retry <= 0 ? _config.firstRetrySeconds : std::min(_retry * 2, _config.maxRetrySeconds);
    _nextAttempt = Now() + _retry;
    return;
  }
  _retry = 0;
  _nextAttempt = 0;
  // Events queued during the request sit behind the batch and remain: two delivered out of five
  // leave three, which the next Update can send.
  for (std::size_t i = 0; i < count && !_queue.empty(); ++i) _queue.pop_front();
  SaveQueue();
}

}  // namespace eng::analytics
