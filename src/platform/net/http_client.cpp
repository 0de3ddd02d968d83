/*
 * Runs HTTP transfers on one worker thread and returns the results to the thread that calls Poll.
 * A Job has one owner at a time: Send puts it in incoming, Run moves it to its own running map and
 * then to completed, and Poll takes it from there. The mutex guards the two vectors, while
 * cancellation and the in-flight count are atomics. Callbacks stay behind in the client, keyed by
 * job id, so the worker does not touch them.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <chrono>
#include <thread>
#include <vector>
#include <unordered_map>

#include "platform/core/engine.h"

namespace eng {

// The source is left without a token, so its destructor cancels nothing.
HttpHandle::HttpHandle(HttpHandle&& o) noexcept : _token(std::move(o._token)) {}
HttpHandle& HttpHandle::operator=(HttpHandle&& o) noexcept {
  // Without this check, self-assignment would cancel the handle's own request.
  if (this != &o) {
    Cancel();
    _token = std::move(o._token);
  }
  return *this;
}
void HttpHandle::Cancel() {
  // Only sets a flag, which the worker and Poll read later. The job shares the token, so it
  // outlives the handle.
  if (_token) _token->cancelled = true;
  _token.reset();
}
bool HttpHandle::pending() const { return _token && !_token->cancelled && !_token->done; }

struct HttpClient::Job {
  std::uint64_t id = 0;
  HttpRequest request;
  Transform transform;
  std::shared_ptr<HttpHandle::Token> token;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  std::chrono::steady_clock::time_point started;
};

struct HttpClient::Shared {
  std::mutex mutex;
  // Swapped out whole by the side that takes them: an empty vector (unlike a deque) owns no memory,
  // so neither thread allocates while nothing is sent.
  std::vector<std::unique_ptr<Job>> incoming;   // main -> worker
  std::vector<std::unique_ptr<Job>> completed;  // worker -> main
  bool stop = false;
  CURLM* multi = nullptr;  // owned by the worker; wakeup is safe from any thread
  std::atomic<int> inFlight{0};
};

namespace {
std::once_flag curlInit;

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<HttpClient::Job*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending, so the body stays within the cap: with a cap of 1048576 and 1040000
  // bytes held, a chunk of 16384 is refused whole.
  if (job->response.body.size() + bytes > job->request.maxBytes) {
    job->tooLarge = true;
    return 0;  // curl aborts the transfer with a write error
  }
  job->response.body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* job = static_cast<HttpClient::Job*>(user);
  // Nonzero makes curl abort the transfer.
  return job->token->cancelled ? 1 : 0;
}
}  // namespace

HttpClient::HttpClient() : _shared(std::make_shared<Shared>()) {
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // Must exist before the worker starts, because Run uses it at once.
  _shared->multi = curl_multi_init();
  _worker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(_shared->mutex);
    _shared->stop = true;
  }
  // Ends the worker's wait early. The multi handle is freed only after the join, since Run still
  // removes its transfers from it on the way out.
  curl_multi_wakeup(_shared->multi);
  _worker.join();
  curl_multi_cleanup(_shared->multi);
}

HttpHandle HttpClient::Send(HttpRequest request, Callback callback) { return Send(std::move(request), {}, std::move(callback)); }

HttpHandle HttpClient::Send(HttpRequest request, Transform transform, Callback callback) {
  static std::atomic<std::uint64_t> nextId{1};
  auto job = std::make_unique<Job>();
  job->id = nextId++;
  job->request = std::move(request);
  job->transform = std::move(transform);
  job->token = std::make_shared<HttpHandle::Token>();
  HttpHandle handle(job->token);
  // Registered and counted before the worker can see the job, so WaitForAnswers cannot miss a
  // queued request.
  _callbacks.emplace(job->id, std::move(callback));
  ++_shared->inFlight;
  {
    std::lock_guard lock(_shared->mutex);
    _shared->incoming.push_back(std::move(job));
  }
  curl_multi_wakeup(_shared->multi);
  return handle;
}

int HttpClient::inFlight() const { return _shared->inFlight; }

bool HttpClient::WaitForAnswers(double seconds) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    {
      std::lock_guard lock(_shared->mutex);
      // inFlight falls only in Poll, so it includes finished jobs waiting there. With 3 in flight
      // and 2 completed, one is still with the worker; at 3 and 3 the wait is over.
      if (static_cast<std::size_t>(_shared->inFlight.load()) <= _shared->completed.size()) return true;
    }
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void HttpClient::Poll() {
  std::vector<std::unique_ptr<Job>> done;
  {
    std::lock_guard lock(_shared->mutex);
    // Taking the whole batch lets callbacks run outside the lock; they may call Send, which locks
    // the same mutex.
    done.swap(_shared->completed);
  }
  for (auto& job : done) {
    auto it = _callbacks.find(job->id);
    Callback callback;
    if (it != _callbacks.end()) {
      // Taken out of the map first, because the callback may call Send and change the map.
      callback = std::move(it->second);
      _callbacks.erase(it);
    }
    --_shared->inFlight;
    // Tested just before each delivery, so a callback that drops another handle also stops that
    // one's completion in the same batch.
    if (job->token->cancelled || !callback) continue;
    // Set before the call, so pending() is already false inside the callback.
    job->token->done = true;
    try {
      callback(job->response);
    } catch (const std::exception& e) {
      Engine::ReportException(nullptr, "HttpCompletion", e.what());
    } catch (...) {
      Engine::ReportException(nullptr, "HttpCompletion", "unknown exception");
    }
  }
}

void HttpClient::Run() {
  Shared& s = *_shared;
  std::unordered_map<CURL*, std::unique_ptr<Job>> running;

  auto finish = [&](std::unique_ptr<Job> job) {
    job->response.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - job->started).count();
    // Runs before the lock is taken, so slow work does not block Send or Poll, though other
    // transfers wait for it. The measured seconds leave it out.
    if (job->response.ok() && job->transform) job->transform(job->response);
    std::lock_guard lock(s.mutex);
    s.completed.push_back(std::move(job));
  };
  auto start = [&](std::unique_ptr<Job> job) {
    job->started = std::chrono::steady_clock::now();
    CURL* e = curl_easy_init();
    const HttpRequest& r = job->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects 0, a 302 is not followed and comes back as a successful answer with status
    // 302.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r.maxRedirects));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeoutSeconds * 1000));
    // Refuses an answer whose announced length is over the cap; WriteBody also catches those that
    // announce none or grow when decoded.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) {
      // The extra anchor joins the system's roots (which curl then reads from their folder).
      curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
      curl_easy_setopt(e, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // what curl can decode; the cap counts decoded bytes
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, job.get());
    // curl calls Progress only when this is 0.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "CircleGame/1.0");
    if (r.method == HttpRequest::Method::Post) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // curl keeps this pointer without copying the data. It stays valid because the job lives on
      // the heap and only its unique_ptr moves.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      job->headers = curl_slist_append(nullptr, ("Content-Type: " + r.contentType).c_str());
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headers);
    }
    job->easy = e;
    curl_multi_add_handle(s.multi, e);
    running.emplace(e, std::move(job));
  };
  auto release = [&](Job& job) {
    // The easy handle leaves the multi handle before it is destroyed, and the header list goes
    // last because the easy handle refers to it.
    curl_multi_remove_handle(s.multi, job.easy);
    curl_easy_cleanup(job.easy);
    curl_slist_free_all(job.headers);
    job.easy = nullptr;
    job.headers = nullptr;
  };

  for (;;) {
    std::vector<std::unique_ptr<Job>> fresh;
    bool stop;
    {
      std::lock_guard lock(s.mutex);
      fresh.swap(s.incoming);
      stop = s.stop;
    }
    // Jobs just taken are dropped with fresh; they have no curl handles yet.
    if (stop) break;
    for (auto& job : fresh) {
      if (job->token->cancelled) {
        job->response.error = HttpResponse::Error::Cancelled;
        finish(std::move(job));
      } else {
        start(std::move(job));
      }
    }
    int active = 0;
    curl_multi_perform(s.multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = running.find(msg->easy_handle);
      if (it == running.end()) continue;
      std::unique_ptr<Job> job = std::move(it->second);
      running.erase(it);
      HttpResponse& out = job->response;
      curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &out.status);
      // Copied now, because removing the handle in release invalidates msg.
      const CURLcode code = msg->data.result;
      // The order of the cases matters: a refusal by WriteBody or Progress also arrives as a curl
      // error, so both are tested before the general network case. A 404 is a completed transfer
      // with CURLE_OK, so it is told by its status and keeps its body.
      if (job->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        out.error = HttpResponse::Error::TooLarge;
        out.errorText = "answer larger than " + std::to_string(job->request.maxBytes) + " bytes";
      } else if (code == CURLE_OPERATION_TIMEDOUT) {
        out.error = HttpResponse::Error::Timeout;
        out.errorText = curl_easy_strerror(code);
      } else if (job->token->cancelled) {
        out.error = HttpResponse::Error::Cancelled;
      } else if (code != CURLE_OK) {
        out.error = HttpResponse::Error::Network;
        out.errorText = curl_easy_strerror(code);
      } else if (out.status >= 400) {
        out.error = HttpResponse::Error::Http;
        out.errorText = "HTTP " + std::to_string(out.status);
      }
      if (out.error == HttpResponse::Error::TooLarge || out.error == HttpResponse::Error::Timeout) out.body.clear();
      release(*job);
      finish(std::move(job));
    }
    // Cancelled transfers stop through the progress callback; this also frees them if the
    // transfer is stuck before any progress call.
    for (auto it = running.begin(); it != running.end();) {
      if (it->second->token->cancelled) {
        std::unique_ptr<Job> job = std::move(it->second);
        it = running.erase(it);
        release(*job);
        job->response.error = HttpResponse::Error::Cancelled;
        finish(std::move(job));
      } else {
        ++it;
      }
    }
    // Returns early on socket activity or a wakeup. Cancel sends no wakeup, so 100 ms bounds how
    // long this wait can delay noticing it.
    curl_multi_poll(s.multi, nullptr, 0, 100, nullptr);
  }
  // These jobs never reach completed, so their callbacks do not run.
  for (auto& [easy, job] : running) release(*job);
}

}  // namespace eng
