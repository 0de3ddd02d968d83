// The house-ads catalogue the desktop ads service loads its banners, interstitials and rewarded
// videos from: GET /houseads?format=banner|interstitial|rewarded plus the request's privacy
// extras (child, max_ad_content_rating, tag_for_under_age_of_consent), which are recorded.
#include <nlohmann/json.hpp>

#include "server_state.h"

namespace devserver {

void AddHouseAdRoutes(httplib::Server& server, DevServer::State& s) {
  server.Get("/houseads", [&s](const httplib::Request& req, httplib::Response& res) {
    AdRequest record{req.get_param_value("format"), s.Params(req)};
    s.Log("  ad request: format=" + record.format + " child=" + req.get_param_value("child") +
          " rating=" + req.get_param_value("max_ad_content_rating") +
          " under_age=" + req.get_param_value("tag_for_under_age_of_consent"));
    {
      std::lock_guard lock(s.mutex);
      s.ads.push_back(record);
    }
    if (s.Hostile(res)) return;
    const std::string rating = req.get_param_value("max_ad_content_rating");
    const bool child = req.get_param_value("child") == "1" || rating == "PG";
    nlohmann::json ads = nlohmann::json::array();
    for (const auto& g : PromotedGames()) {
      // Every house ad is rated PG except the serpent, which is for teens and up.
      const char* adRating = g.pid == 103 ? "T" : "PG";
      if (child && std::string(adRating) != "PG") continue;
      char colour[8];
      std::snprintf(colour, sizeof colour, "#%06X", g.colour);
      ads.push_back({{"id", g.pid},
                     {"title", g.name},
                     {"body", g.tagline},
                     {"cta", "PLAY FREE"},
                     {"colour", colour},
                     {"rating", adRating},
                     {"url", s.baseUrl + "/page/" + std::to_string(g.pid)},
                     {"iconURL", s.baseUrl + "/icons/" + std::to_string(g.pid) + ".png"}});
    }
    res.set_content(nlohmann::json{{"format", record.format}, {"rewardSeconds", 5}, {"ads", ads}}.dump(),
                    "application/json");
  });
}

}  // namespace devserver
