#pragma once
// The development server: one HTTPS (or HTTP) server on loopback that speaks every protocol the
// game's marketing services talk to — the custom banner feed (it decrypts the query and answers a
// banner page), the cross-promotion list and its icons, the house-ads catalogue and a
// Matomo-compatible collector — and remembers what it received so that tests can check it.
// It can also play a hostile peer (garbage, errors, silence, oversized or fake images, loops).
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

// How the server answers.
enum class Behaviour {
  Normal,
  Garbage,  // status 200 with bytes that are no JSON, no image, no page
  Error,    // status 500
  Silent,   // accepts and never answers (until the server stops)
};

// Extra hostility for the cross-promotion list and icons.
enum class CrossPromotionMode {
  Normal,
  NotJson,        // the list is an HTML page
  TenThousand,    // a list of ten thousand games
  IconNotImage,   // icons are text
  IconHuge,       // icons claim 20000 x 20000 pixels
  IconFiftyMB,    // icons are 50 MB long
  IconUnavailable,  // icons answer 503: the server is busy for now
  RedirectLoop,   // the list redirects to itself
  Silent,         // the list never answers
};
bool ParseCrossPromotionMode(const std::string& name, CrossPromotionMode& out);
bool ParseBehaviour(const std::string& name, Behaviour& out);

struct Options {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  bool https = true;
  std::string workDir;  // where the certificate goes; a fresh temporary folder when empty
  std::string aesKey;       // the feed's key (32 characters) and IV (Base64 of 32 bytes)
  std::string aesIvBase64;
  Behaviour behaviour = Behaviour::Normal;
  CrossPromotionMode crossPromotion = CrossPromotionMode::Normal;
  std::function<void(const std::string&)> log;  // one line per request received
};

struct FeedRequest {
  std::string d;                    // the parameter as received (after URL decoding)
  std::string plain;                // its decryption without the zero padding; empty when it failed
  std::vector<std::string> fields;  // plain split at "|"
  std::map<std::string, std::string> params;
};

struct AdRequest {
  std::string format;  // banner, interstitial, rewarded
  std::map<std::string, std::string> params;
};

struct CollectedEvent {
  std::string siteId, visitorId, category, action;
};

class DevServer {
 public:
  explicit DevServer(Options options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds and starts serving on a background thread. False with a reason in error.
  bool Start(std::string& error);
  // Stops serving; silent requests are let go first.
  void Stop();

  int port() const { return _port; }
  std::string baseUrl() const;
  // The certificate to trust (empty for plain HTTP).
  const std::string& caFile() const { return _caFile; }

  void SetBehaviour(Behaviour b);
  void SetCrossPromotionMode(CrossPromotionMode mode);

  std::vector<FeedRequest> feedRequests() const;
  std::vector<AdRequest> adRequests() const;
  std::vector<CollectedEvent> events() const;
  // Requests received whose path starts with prefix.
  int requestCount(const std::string& prefix) const;

  struct State;  // shared with the route handlers (internal)

 private:
  Options _options;
  std::shared_ptr<State> _state;
  std::string _caFile;
  int _port = 0;
};

}  // namespace devserver
