// Cross promotion: GET /crosspromotion?pid=N answers the list of games to promote (the asking game
// among them, and one game twice, as the real list does); GET /icons/<pid>.png their icons.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "png_writer.h"
#include "server_state.h"

namespace devserver {

// The list is built on first use and never changes, so handlers on several threads can share the
// reference without a lock. Colours are written as 0xRRGGBB.
const std::vector<PromotedGame>& PromotedGames() {
  static const std::vector<PromotedGame> games = {
      {101, "Orbit Drift", "Slingshot round the planets", 0xF24152},
      {102, "Stack Tiles", "How high can you go?", 0x36A19F},
      {103, "Neon Serpent", "The snake, lit up", 0x7B5CFF},
      {104, "Bubble Bay", "Pop the whole bay", 0xFFC83D},
  };
  return games;
}

// Each pixel is worked out from its distance to the shapes. The shapes decide how far the colour
// is mixed towards white, and the rounded tile decides only the alpha.
std::string IconPng(unsigned colour) {
  // A rounded tile in the game's colour with a white planet and a small moon in orbit.
  constexpr int n = 128;
  std::vector<std::uint8_t> px(n * n * 4);
  const float r = 28, c = (n - 1) / 2.0f;
  // Turns a signed distance in pixels into a soft edge one pixel wide: 0.5 inside is full, on the
  // edge is half, and 0.5 outside is nothing.
  auto coverage = [](float distanceInside) { return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f); };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Distance past an inner square that reaches c - r = 35.5 from the centre. At pixel (0, 0)
      // both parts are 28, about 39.6 together, which is beyond the radius of 28, so the corner is
      // transparent.
      const float dx = std::max(0.0f, std::abs(fx - c) - (c - r)), dy = std::max(0.0f, std::abs(fy - c) - (c - r));
      const float tile = coverage(r - std::sqrt(dx * dx + dy * dy));
      const float planet = coverage(30 - std::hypot(fx - c + 6, fy - c - 6));
      // A ring of radius 44 around the planet's centre, 2.2 to each side of the line and at most
      // 55 percent white.
      const float orbit = coverage(2.2f - std::abs(std::hypot(fx - c + 6, fy - c - 6) - 44)) * 0.55f;
      const float moon = coverage(11 - std::hypot(fx - c - 30, fy - c + 30));
      // The strongest shape wins. Adding them could go above 1 where they overlap and overflow the
      // channel.
      const float white = std::max({planet, orbit, moon});
      auto channel = [&](int shift) {
        // For example, 0xF2 is 242, and a white share of 0.55 gives 242 + 13 * 0.55, stored as
        // 249.
        const float base = static_cast<float>((colour >> shift) & 0xff);
        return static_cast<std::uint8_t>(base + (255 - base) * white);
      };
      std::uint8_t* p = &px[static_cast<std::size_t>(y * n + x) * 4];
      p[0] = channel(16);
      p[1] = channel(8);
      p[2] = channel(0);
      p[3] = static_cast<std::uint8_t>(tile * 255);
    }
  return EncodePng(n, n, px);
}

void AddCrossPromotionRoutes(httplib::Server& server, DevServer::State& s) {
  server.Get("/crosspromotion", [&s](const httplib::Request& req, httplib::Response& res) {
    // When this returns true the answer has been dealt with already, so the handler must not touch
    // it again.
    if (s.Hostile(res)) return;
    const std::string asking = req.get_param_value("pid");
    switch (s.CurrentCrossPromotion()) {
      case CrossPromotionMode::NotJson:
        res.set_content("<html><body>Service temporarily moved</body></html>", "text/html");
        return;
      case CrossPromotionMode::RedirectLoop:
        // The target is the same route with the same pid, so a client that follows redirects
        // without a limit never gets a list.
        res.set_redirect("/crosspromotion?pid=" + asking);
        return;
      case CrossPromotionMode::Silent:
        // The request is held here until the server stops. The 503 only matters once that wait is
        // over.
        s.WaitForStop();
        res.status = 503;
        return;
      default:
        break;
    }
    nlohmann::json list = nlohmann::json::array();
    // The addresses are built on baseUrl, so icons and pages are fetched from this same server.
    auto entry = [&](int pid) {
      return nlohmann::json{{"Pid", pid},
                            {"ImageURL", s.baseUrl + "/icons/" + std::to_string(pid) + ".png"},
                            {"RedirectURL", s.baseUrl + "/page/" + std::to_string(pid)}};
    };
    if (s.CurrentCrossPromotion() == CrossPromotionMode::TenThousand) {
      // Pids 1000 to 10999 make exactly ten thousand entries and stay clear of the real games'
      // numbers.
      for (int pid = 1000; pid < 11000; ++pid) list.push_back(entry(pid));
    } else {
      // std::stoi throws on text that is no number or is out of range. The asking game is then
      // left out and the rest is still answered. With pid=7 the order is 7, 101 to 104, then 101
      // again.
      try {
        if (!asking.empty()) list.push_back(entry(std::stoi(asking)));
      } catch (...) {
      }
      for (const auto& g : PromotedGames()) list.push_back(entry(g.pid));
      auto repeated = entry(PromotedGames().front().pid);
      repeated["RedirectURL"] = s.baseUrl + "/page/duplicate";  // a repeated Pid: the first entry wins
      list.push_back(repeated);
    }
    res.set_content(nlohmann::json{{"CrossPromotionGameDataList", list}}.dump(), "application/json");
  });

  server.Get(R"(/icons/(\d+)\.png)", [&s](const httplib::Request& req, httplib::Response& res) {
    if (s.Hostile(res)) return;
    switch (s.CurrentCrossPromotion()) {
      case CrossPromotionMode::IconNotImage:
        res.set_content("this is not an image", "image/png");
        return;
      case CrossPromotionMode::IconUnavailable:
        res.status = 503;
        res.set_content("busy", "text/plain");
        return;
      case CrossPromotionMode::IconHuge:
        // The header promises 20000 x 20000 pixels while the body is only a few kilobytes, so a
        // client that allocates from the header would ask for about 1.6 GB at four bytes a pixel.
        res.set_content(PngHeaderOnly(20000, 20000) + std::string(4096, '\0'), "image/png");
        return;
      case CrossPromotionMode::IconFiftyMB: {
        constexpr std::size_t kTotal = 50u << 20;
        // The body is produced in pieces as the connection takes them, so the 50 MB never sit in
        // memory at once.
        res.set_content_provider(kTotal, "image/png", [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          static const std::string chunk(64 << 10, 'x');
          std::string block = offset == 0 ? EncodePng(1, 1, {0, 0, 0, 255}) : std::string();
          // The first piece starts with a real 1 x 1 PNG and is filled up with x to the same size
          // as the others. Each piece is 64 KiB or what is left, so 52428800 bytes take 800 full
          // pieces.
          block += chunk.substr(0, std::min(length, chunk.size()) - std::min(block.size(), std::min(length, chunk.size())));
          return sink.write(block.data(), block.size());
        });
        return;
      }
      default:
        break;
    }
    unsigned colour = 0x8A94A6;
    const int pid = std::stoi(req.matches[1].str());
    for (const auto& g : PromotedGames())
      if (g.pid == pid) colour = g.colour;
    // The product wraps in unsigned arithmetic, so a pid always gets the same colour. The
    // remainder is below 0xA0A0A0, which keeps the sum within 24 bits.
    if (pid >= 1000) colour = 0x204060u + static_cast<unsigned>(pid * 2654435761u) % 0xA0A0A0u;
    res.set_content(IconPng(colour), "image/png");
  });
}

}  // namespace devserver
