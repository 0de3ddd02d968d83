// The custom banner feed: GET /ad?d=...&p=u&size=320x50&type=0. The d parameter is Base64 of the
// device query encrypted with Rijndael-256 in CBC mode; the server decrypts it, records the five
// fields and answers a 320 x 50 banner page.
#include <sstream>

#include "platform/crypto/base64.h"
#include "platform/crypto/rijndael.h"
#include "server_state.h"

namespace devserver {
namespace {

// Empty fields are kept, because the caller checks the number of fields. "a||b" gives three, and
// empty text gives none.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) out.push_back(part);
  // getline reports no empty part after a final separator, so it is added here: "a|b|" gives three
  // fields, not two.
  if (!text.empty() && text.back() == sep) out.emplace_back();
  return out;
}

// The raw string lets the HTML keep its quotes. Only the link is filled in, from base, so a click
// on the banner comes back to this server's page route.
std::string BannerPage(const std::string& base) {
  return R"(<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=320,height=50,initial-scale=1">
<style>
html,body{margin:0;width:320px;height:50px;overflow:hidden;font-family:'DejaVu Sans',sans-serif}
a{display:flex;align-items:center;width:320px;height:50px;text-decoration:none;color:#fff;
  background:linear-gradient(90deg,#2B2F3A 0%,#36A19F 100%)}
.icon{width:34px;height:34px;margin:0 10px 0 8px;border-radius:9px;background:#F24152;
  box-shadow:inset 0 0 0 4px rgba(255,255,255,.85)}
.text{flex:1;line-height:1.15}.t{font-weight:bold;font-size:15px}.s{font-size:11px;opacity:.85}
.cta{margin-right:8px;padding:6px 10px;border-radius:12px;background:#FFC83D;color:#2B2F3A;font-weight:bold;font-size:12px}
</style></head><body>
<a href=")" + base + R"(/page/feed-offer"><div class="icon"></div>
<div class="text"><div class="t">Orbit Drift</div><div class="s">Slingshot round the planets</div></div>
<div class="cta">PLAY</div></a></body></html>)";
}

}  // namespace

void AddFeedRoutes(httplib::Server& server, DevServer::State& s) {
  server.Get("/ad", [&s](const httplib::Request& req, httplib::Response& res) {
    FeedRequest feed;
    // The parameters are stored before any decoding, so a request that cannot be read still shows
    // what was sent.
    feed.params = s.Params(req);
    feed.d = req.get_param_value("d");
    // Each step goes on only if the one before gave a value. A bad Base64 text, IV or decryption
    // leaves plain and fields empty instead of ending the request.
    if (auto cipher = eng::Base64Decode(feed.d)) {
      auto iv = eng::Base64Decode(s.options.aesIvBase64);
      if (auto plain = iv ? eng::DecryptRijndael256Cbc(s.options.aesKey, *iv, *cipher) : std::nullopt) {
        while (!plain->empty() && plain->back() == '\0') plain->pop_back();
        feed.plain = *plain;
        feed.fields = Split(feed.plain, '|');
      }
    }
    s.Log("  feed query: " + (feed.plain.empty() ? std::string("(undecryptable)") : feed.plain));
    // Exactly five fields are required, so a query that decrypts to something else is refused like
    // one that fails to decrypt.
    const bool readable = feed.fields.size() == 5;
    {
      // Recorded before any hostile answer, so tests can check the request even when the server
      // misbehaves. The lock ends with this block because a silent answer lasts until the server
      // stops, and Stop needs the same mutex.
      std::lock_guard lock(s.mutex);
      s.feeds.push_back(feed);
    }
    if (s.Hostile(res)) return;
    // Checked after the hostile modes, so those decide the answer even for an unreadable query.
    if (!readable) {
      res.status = 400;
      res.set_content("bad d", "text/plain");
      return;
    }
    res.set_content(BannerPage(s.baseUrl), "text/html; charset=utf-8");
  });

  // The pages that banners and tiles link to: a plain store page.
  server.Get(R"(/page/([A-Za-z0-9_-]+))", [&s](const httplib::Request& req, httplib::Response& res) {
    // Store pages follow the general behaviour too, so a link can fail just as the banner can.
    if (s.Hostile(res)) return;
    // The route pattern admits only letters, digits, underscore and hyphen, so the name goes into
    // the HTML without escaping. Widening the pattern would require escaping here.
    res.set_content("<!doctype html><title>Store</title><h1>Store page of " + req.matches[1].str() + "</h1>",
                    "text/html; charset=utf-8");
  });
}

}  // namespace devserver
