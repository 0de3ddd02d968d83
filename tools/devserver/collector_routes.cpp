// A collector that speaks the Matomo HTTP tracking API: GET or POST /matomo.php with one tracking
// request in the query or the form body, or a bulk POST of {"requests": ["?idsite=..&..", ...]}.
// It keeps the events (e_c, e_a) with their visitor and site ids, in the order they arrived.
#include <nlohmann/json.hpp>

#include "server_state.h"

namespace devserver {
namespace {

std::map<std::string, std::string> ParseQuery(std::string query) {
  if (!query.empty() && query.front() == '?') query.erase(0, 1);
  httplib::Params params;
  httplib::detail::parse_query_text(query, params);
  return {params.begin(), params.end()};
}

bool Record(DevServer::State& s, const std::map<std::string, std::string>& p) {
  auto get = [&](const char* key) {
    auto it = p.find(key);
    return it == p.end() ? std::string() : it->second;
  };
  if (get("rec") != "1" || get("idsite").empty()) return false;
  CollectedEvent e{get("idsite"), get("_id"), get("e_c"), get("e_a")};
  s.Log("  event: " + e.category + " / " + e.action + " (visitor " + e.visitorId + ")");
  std::lock_guard lock(s.mutex);
  s.events.push_back(std::move(e));
  return true;
}

}  // namespace

void AddCollectorRoutes(httplib::Server& server, DevServer::State& s) {
  auto handle = [&s](const httplib::Request& req, httplib::Response& res) {
    if (s.Hostile(res)) return;
    if (req.method == "POST" && req.get_header_value("Content-Type").find("json") != std::string::npos) {
      auto body = nlohmann::json::parse(req.body, nullptr, false);
      if (!body.is_object() || !body.contains("requests") || !body["requests"].is_array()) {
        res.status = 400;
        res.set_content(R"({"status":"error","message":"no requests"})", "application/json");
        return;
      }
      int tracked = 0, invalid = 0;
      for (const auto& r : body["requests"]) (r.is_string() && Record(s, ParseQuery(r.get<std::string>())) ? tracked : invalid)++;
      res.set_content(nlohmann::json{{"status", "success"}, {"tracked", tracked}, {"invalid", invalid}}.dump(),
                      "application/json");
      return;
    }
    const bool ok = Record(s, req.method == "POST" ? ParseQuery(req.body) : s.Params(req));
    res.status = ok ? 204 : 400;
  };
  server.Get("/matomo.php", handle);
  server.Post("/matomo.php", handle);
}

}  // namespace devserver
