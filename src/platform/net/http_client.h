#pragma once
// HTTP GET and POST over libcurl's multi interface on one worker thread. Requests never block the
// caller; their completions are handed back on the thread that calls Poll (the main thread, through
// HttpSystem, once per frame). Every request has a timeout and a size cap, follows at most a few
// redirects, speaks only http and https, and verifies TLS peers (against the system's roots, or a
// CA file given with the request).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace eng {

struct HttpRequest {
  enum class Method { Get, Post };
  std::string url;
  Method method = Method::Get;
  std::string body;                        // Post
  std::string contentType = "application/json";
  float timeoutSeconds = 10;               // the whole exchange, connection included
  std::size_t maxBytes = 1 << 20;          // an answer longer than this is an error
  int maxRedirects = 3;
  std::string caFile;                      // extra trust anchor (a development server's); empty: system roots
};

struct HttpResponse {
  enum class Error { None, Network, Timeout, TooLarge, Http, Cancelled };
  Error error = Error::None;
  long status = 0;        // the last answer's status code; 0 when none arrived
  std::string body;
  std::string errorText;  // what went wrong, for the log
  double seconds = 0;     // how long the exchange took

  // A network error: no usable answer arrived (including timeouts and oversized answers).
  bool isNetworkError() const { return error == Error::Network || error == Error::Timeout || error == Error::TooLarge; }
  // The server answered with a status of 400 or above.
  bool isHttpError() const { return error == Error::Http; }
  bool ok() const { return error == Error::None; }
};

// Names a request in flight. Dropping the handle (or Cancel) cancels the request: its completion
// is never delivered, so a callback may safely refer to the handle's owner.
class HttpHandle {
 public:
  HttpHandle() = default;
  HttpHandle(HttpHandle&& o) noexcept;
  HttpHandle& operator=(HttpHandle&& o) noexcept;
  HttpHandle(const HttpHandle&) = delete;
  HttpHandle& operator=(const HttpHandle&) = delete;
  ~HttpHandle() { Cancel(); }

  void Cancel();
  // True from the request until its completion has been delivered (or it was cancelled).
  bool pending() const;

 private:
  friend class HttpClient;
  struct Token {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
  };
  explicit HttpHandle(std::shared_ptr<Token> token) : _token(std::move(token)) {}
  std::shared_ptr<Token> _token;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  // Cancels what is in flight and stops the worker; no callback runs afterwards.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request; callback runs in a later Poll. Keep the handle as long as the answer matters.
  [[nodiscard]] HttpHandle Send(HttpRequest request, Callback callback);
  // Delivers the completions that have arrived, on the calling thread. Never waits.
  void Poll();
  // Requests started and not yet delivered or cancelled.
  int inFlight() const;
  // Blocks until every request started has its answer (or error) waiting for the next Poll, or
  // `seconds` have passed; true when nothing is left on the wire. Headless runs end with it, so a
  // server hears every request the run's frames sent however fast those frames went.
  bool WaitForAnswers(double seconds) const;

  // Work the worker may do on an answer before it is handed over (image decoding), off the main
  // thread. Runs after a successful exchange; may turn it into an error.
  using Transform = std::function<void(HttpResponse&)>;
  [[nodiscard]] HttpHandle Send(HttpRequest request, Transform transform, Callback callback);

  struct Job;  // one request on the worker (internal)

 private:
  void Run();
  struct Shared;
  std::shared_ptr<Shared> _shared;
  std::unordered_map<std::uint64_t, Callback> _callbacks;  // main thread only
  std::thread _worker;
};


}  // namespace eng
