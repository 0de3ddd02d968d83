#pragma once
// What the route handlers share: the options, the records of what arrived, the hostile modes.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dev_server.h"

namespace devserver {

struct DevServer::State {
  Options options;
  std::string baseUrl;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;

  mutable std::mutex mutex;
  std::condition_variable stopping;
  bool stopped = false;
  Behaviour behaviour = Behaviour::Normal;
  CrossPromotionMode crossPromotion = CrossPromotionMode::Normal;
  std::vector<FeedRequest> feeds;
  std::vector<AdRequest> ads;
  std::vector<CollectedEvent> events;
  std::vector<std::string> paths;

  void Log(const std::string& line) const {
    if (options.log) options.log(line);
  }
  Behaviour CurrentBehaviour() const {
    std::lock_guard lock(mutex);
    return behaviour;
  }
  CrossPromotionMode CurrentCrossPromotion() const {
    std::lock_guard lock(mutex);
    return crossPromotion;
  }
  // Holds a request until the server stops: a peer that never answers.
  void WaitForStop() {
    std::unique_lock lock(mutex);
    stopping.wait(lock, [&] { return stopped; });
  }
  // Applies Garbage, Error and Silent; true when the request has been answered that way.
  bool Hostile(httplib::Response& res) {
    switch (CurrentBehaviour()) {
      case Behaviour::Normal:
        return false;
      case Behaviour::Garbage:
        res.set_content(std::string("\x00\xff{{garbage<<", 12) + std::string(200, '#'), "application/octet-stream");
        return true;
      case Behaviour::Error:
        res.status = 500;
        res.set_content("internal error", "text/plain");
        return true;
      case Behaviour::Silent:
        WaitForStop();
        res.status = 503;
        return true;
    }
    return false;
  }
  std::map<std::string, std::string> Params(const httplib::Request& req) const {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : req.params) out.emplace(k, v);
    return out;
  }
};

void AddFeedRoutes(httplib::Server& server, DevServer::State& state);
void AddCrossPromotionRoutes(httplib::Server& server, DevServer::State& state);
void AddHouseAdRoutes(httplib::Server& server, DevServer::State& state);
void AddCollectorRoutes(httplib::Server& server, DevServer::State& state);

// The promoted games the server knows.
struct PromotedGame {
  int pid;
  const char* name;
  const char* tagline;
  unsigned colour;  // 0xRRGGBB
};
const std::vector<PromotedGame>& PromotedGames();
// A 128 x 128 icon for a game: a rounded tile in its colour with a white ring.
std::string IconPng(unsigned colour);

}  // namespace devserver
