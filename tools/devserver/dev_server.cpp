/*
 * Sets up the HTTP or HTTPS server, runs it on its own thread and hands out copies of what it
 * recorded. Start fills the shared State, creates the server, registers the routes, binds the port
 * and only then starts the thread. The route handlers write to State from the server's threads
 * while callers read it and change the modes, so the recordings and modes are guarded by State's
 * mutex. Stop undoes this in a fixed order and also runs from the destructor.
 */
#include "dev_server.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "self_signed_cert.h"
#include "server_state.h"

namespace devserver {

// An unknown name returns false and leaves out as it was, so a caller's default survives.
bool ParseBehaviour(const std::string& name, Behaviour& out) {
  static const std::map<std::string, Behaviour> names = {
      {"normal", Behaviour::Normal}, {"garbage", Behaviour::Garbage}, {"error", Behaviour::Error}, {"silent", Behaviour::Silent}};
  auto it = names.find(name);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

bool ParseCrossPromotionMode(const std::string& name, CrossPromotionMode& out) {
  static const std::map<std::string, CrossPromotionMode> names = {
      {"normal", CrossPromotionMode::Normal},           {"not-json", CrossPromotionMode::NotJson},
      {"ten-thousand", CrossPromotionMode::TenThousand}, {"icon-not-image", CrossPromotionMode::IconNotImage},
      {"icon-huge", CrossPromotionMode::IconHuge},       {"icon-50mb", CrossPromotionMode::IconFiftyMB},
      {"icon-unavailable", CrossPromotionMode::IconUnavailable},
      {"redirect-loop", CrossPromotionMode::RedirectLoop}, {"silent", CrossPromotionMode::Silent}};
  auto it = names.find(name);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

// State exists from here on, so the modes and recordings can be used before Start and still read
// after Stop.
DevServer::DevServer(Options options) : _options(std::move(options)), _state(std::make_shared<State>()) {}

// The thread must be joined before it is destroyed, since destroying a joinable std::thread ends
// the process.
DevServer::~DevServer() { Stop(); }

bool DevServer::Start(std::string& error) {
  State& s = *_state;
  // The handlers see only State, so the options are copied into it. Start also resets both modes
  // to the options, overriding any mode set before it.
  s.options = _options;
  s.behaviour = _options.behaviour;
  s.crossPromotion = _options.crossPromotion;
  if (_options.https) {
    std::string dir = _options.workDir;
    std::error_code ec;
    if (dir.empty()) {
      // The clock value gives each run its own folder name.
      const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
      dir = (std::filesystem::temp_directory_path(ec) / ("circle-devserver-" + std::to_string(stamp))).string();
    }
    std::filesystem::create_directories(dir, ec);
    _caFile = (std::filesystem::path(dir) / "devserver-ca.pem").string();
    Certificate certificate;
    if (!MakeSelfSignedCertificate(certificate, _caFile, error)) return false;
    s.server = std::make_unique<httplib::SSLServer>(certificate.cert, certificate.key);
    // The cast is valid because this branch has just created an SSLServer.
    if (!static_cast<httplib::SSLServer&>(*s.server).is_valid()) {
      error = "the TLS context refused the certificate";
      return false;
    }
  } else {
    s.server = std::make_unique<httplib::Server>();
  }
  httplib::Server& server = *s.server;
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_max_count(20);
  server.set_keep_alive_timeout(1);  // so that stopping does not wait long on idle connections
  // Runs before routing, so requests that match no route are counted too. Unhandled lets the
  // normal routes go on to answer.
  server.set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response&) {
    {
      // The inner block ends the lock before the log callback runs, so slow logging does not hold
      // up the other handlers.
      std::lock_guard lock(s.mutex);
      s.paths.push_back(req.path);
    }
    s.Log(req.method + " " + req.path);
    return httplib::Server::HandlerResponse::Unhandled;
  });
  AddFeedRoutes(server, s);
  AddCrossPromotionRoutes(server, s);
  AddHouseAdRoutes(server, s);
  AddCollectorRoutes(server, s);
  server.Get("/_log", [&s](const httplib::Request&, httplib::Response& res) {
    // Held for the whole answer so that the counts and the event list belong to the same moment.
    // Two events give, for example, {"feeds":1,"ads":0,"events":["open","close"]}.
    std::lock_guard lock(s.mutex);
    std::string out = "{\"feeds\":" + std::to_string(s.feeds.size()) + ",\"ads\":" + std::to_string(s.ads.size()) +
                      ",\"events\":[";
    for (std::size_t i = 0; i < s.events.size(); ++i)
      out += (i ? ",\"" : "\"") + s.events[i].action + "\"";
    res.set_content(out + "]}", "application/json");
  });

  // Binding happens on the caller's thread, so a port in use is reported as an error and the
  // chosen port is known before serving starts.
  if (_options.port > 0) {
    if (!server.bind_to_port(_options.host, _options.port)) {
      error = "cannot listen on " + _options.host + ":" + std::to_string(_options.port);
      return false;
    }
    _port = _options.port;
  } else {
    _port = server.bind_to_any_port(_options.host);
    if (_port <= 0) {
      error = "cannot listen on " + _options.host;
      return false;
    }
  }
  // Handlers read baseUrl without the mutex, so it must be complete before the thread starts.
  s.baseUrl = std::string(_options.https ? "https://" : "http://") + _options.host + ":" + std::to_string(_port);
  s.thread = std::thread([&server] { server.listen_after_bind(); });
  // Waits up to about one second, 500 steps of 2 ms, for the thread to begin listening, so that a
  // caller can connect straight after Start.
  for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return true;
}

void DevServer::Stop() {
  State& s = *_state;
  // Nothing was started or it is already stopped, which lets the destructor follow an explicit
  // Stop.
  if (!s.server) return;
  {
    std::lock_guard lock(s.mutex);
    // Set under the mutex so that a waiting handler cannot check the flag, miss the notification
    // and sleep on.
    s.stopped = true;
  }
  // Silent requests are woken before the join, because the listening thread cannot finish while a
  // handler is still waiting.
  s.stopping.notify_all();
  s.server->stop();
  // After a failed bind there is a server but no thread, hence the check.
  if (s.thread.joinable()) s.thread.join();
  // Released last, as the thread uses the server by reference until it is joined.
  s.server.reset();
}

// Empty until Start has bound a port.
std::string DevServer::baseUrl() const { return _state->baseUrl; }

void DevServer::SetBehaviour(Behaviour b) {
  std::lock_guard lock(_state->mutex);
  _state->behaviour = b;
}
void DevServer::SetCrossPromotionMode(CrossPromotionMode mode) {
  std::lock_guard lock(_state->mutex);
  _state->crossPromotion = mode;
}
std::vector<FeedRequest> DevServer::feedRequests() const {
  // The vector is copied under the lock, so the caller gets a snapshot that later requests do not
  // change.
  std::lock_guard lock(_state->mutex);
  return _state->feeds;
}
std::vector<AdRequest> DevServer::adRequests() const {
  std::lock_guard lock(_state->mutex);
  return _state->ads;
}
std::vector<CollectedEvent> DevServer::events() const {
  std::lock_guard lock(_state->mutex);
  return _state->events;
}
int DevServer::requestCount(const std::string& prefix) const {
  std::lock_guard lock(_state->mutex);
  int n = 0;
  // rfind with position 0 can match only at the start of the path, so "/icons" counts
  // "/icons/101.png", and an empty prefix counts every request.
  for (const auto& p : _state->paths) n += p.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

}  // namespace devserver
