// The HTTP client against the development server on loopback: answers, errors, limits, TLS,
// cancellation and delivery on the polling thread.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "dev_server_fixture.h"
#include "platform/net/http_image.h"

namespace {

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using Clock = std::chrono::steady_clock;

// The base class starts a fresh server for each test and stops it in TearDown, before the client
// member is destroyed.
class HttpClientTest : public testing_net::DevServerTest {
 protected:
  // Names the server's own certificate file as the one to trust; without it the TLS handshake is
  // refused, as one of the tests shows.
  HttpRequest Request(const std::string& path, float timeout = 5) {
    HttpRequest r;
    r.url = Url(path);
    r.caFile = server->caFile();
    r.timeoutSeconds = timeout;
    return r;
  }
  // Sends and polls until the answer arrives; the calling thread is the one callbacks run on.
  HttpResponse Fetch(HttpRequest request) {
    HttpResponse out;
    bool done = false;
    const auto caller = std::this_thread::get_id();
    // The callback writes to locals of this function through references. The handle has to stay in
    // scope while polling, because dropping it cancels the request.
    auto handle = client.Send(std::move(request), [&](const HttpResponse& r) {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      out = r;
      done = true;
    });
    // Longer than the timeouts the requests carry, so a lost answer fails the test instead of
    // hanging it.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!done && Clock::now() < deadline) {
      // Callbacks are delivered from inside Poll, which is why the answer arrives on the calling
      // thread.
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(handle.pending());
    return out;
  }
  HttpClient client;
};

TEST_F(HttpClientTest, GetsAPageOverVerifiedTls) {
  auto r = Fetch(Request("/page/101"));
  EXPECT_TRUE(r.ok()) << r.errorText;
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("Store page of 101"), std::string::npos);
}

TEST_F(HttpClientTest, RefusesAPeerWhoseCertificateIsNotTrusted) {
  auto request = Request("/page/101");
  request.caFile.clear();  // the system's roots do not know the development certificate
  auto r = Fetch(request);
  EXPECT_TRUE(r.isNetworkError());
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, ReportsEachKindOfFailure) {
  server->SetBehaviour(devserver::Behaviour::Error);
  auto http = Fetch(Request("/page/101"));
  EXPECT_TRUE(http.isHttpError());
  EXPECT_EQ(http.status, 500);

  // Back to normal first: the next cases need a server that answers, with only the cross promotion
  // misbehaving.
  server->SetBehaviour(devserver::Behaviour::Normal);
  server->SetCrossPromotionMode(devserver::CrossPromotionMode::RedirectLoop);
  auto loop = Fetch(Request("/crosspromotion?pid=7"));
  EXPECT_EQ(loop.error, HttpResponse::Error::Network);

  server->SetCrossPromotionMode(devserver::CrossPromotionMode::IconFiftyMB);
  auto big = Request("/icons/101.png");
  // 256 << 10 is 262144 bytes, far below the icon the server now sends. The body must come back
  // empty, not cut off at the limit.
  big.maxBytes = 256 << 10;
  auto tooLarge = Fetch(big);
  EXPECT_EQ(tooLarge.error, HttpResponse::Error::TooLarge);
  EXPECT_TRUE(tooLarge.body.empty());

  server->SetBehaviour(devserver::Behaviour::Silent);
  const auto start = Clock::now();
  // Half a second replaces the default of 5. The bound below is loose enough for a slow machine
  // but still shows that the request's own timeout was applied.
  auto silent = Fetch(Request("/page/101", 0.5f));
  EXPECT_EQ(silent.error, HttpResponse::Error::Timeout);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpClientTest, ReportsAClosedPortAsANetworkError) {
  // The address is copied before the server goes away. Resetting the pointer again in TearDown is
  // harmless, as it is null by then.
  const std::string url = server->baseUrl();
  server.reset();
  HttpRequest r;
  r.url = url + "/page/1";
  EXPECT_EQ(Fetch(r).error, HttpResponse::Error::Network);
}

// A file URL must fail like an unreachable host, with nothing of the file in the body.
TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  HttpRequest r;
  r.url = "file:///etc/passwd";
  auto answer = Fetch(r);
  EXPECT_EQ(answer.error, HttpResponse::Error::Network);
  EXPECT_TRUE(answer.body.empty());
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
  // A silent server cannot answer before the handle is dropped, so the cancellation is what ends
  // the request.
  server->SetBehaviour(devserver::Behaviour::Silent);
  bool called = false;
  {
    auto handle = client.Send(Request("/page/1"), [&](const HttpResponse&) { called = true; });
    EXPECT_TRUE(handle.pending());
  }  // dropped: cancelled
  // Cancelling does not have to finish at once: polling gets about half a second to bring the
  // count of running requests to zero, and the callback must stay quiet throughout.
  for (int i = 0; i < 50 && client.inFlight() > 0; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(client.inFlight(), 0);
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, PostsABody) {
  auto r = Request("/matomo.php");
  r.method = HttpRequest::Method::Post;
  // A batch holding one tracking request, which the server should log as a single event with e_a
  // as its action.
  r.body = R"({"requests":["?idsite=1&rec=1&_id=0123456789abcdef&e_c=Game&e_a=Hello"]})";
  auto answer = Fetch(r);
  EXPECT_TRUE(answer.ok()) << answer.errorText;
  ASSERT_EQ(server->events().size(), 1u);
  EXPECT_EQ(server->events()[0].action, "Hello");
}

TEST_F(HttpClientTest, ImagesDecodeIntoTexturesAndHostileOnesAreRefused) {
  // Works like Fetch, but through SendImageRequest, whose callback delivers the response and the
  // decoded texture together.
  auto fetchImage = [&](devserver::CrossPromotionMode mode) {
    server->SetCrossPromotionMode(mode);
    eng::TexturePtr texture;
    HttpResponse response;
    bool done = false;
    auto request = Request("/icons/101.png");
    request.maxBytes = 2 << 20;
    auto handle = eng::SendImageRequest(client, request, {}, [&](const HttpResponse& r, eng::TexturePtr t) {
      response = r;
      texture = std::move(t);
      done = true;
    });
    // At most 2000 turns of 5 ms, so roughly ten seconds before the test gives up.
    for (int i = 0; i < 2000 && !done; ++i) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(done);
    return std::make_pair(response, texture);
  };
  auto [ok, icon] = fetchImage(devserver::CrossPromotionMode::Normal);
  ASSERT_TRUE(icon) << ok.errorText;
  EXPECT_EQ(icon->width(), 128);
  EXPECT_EQ(icon->height(), 128);
  // A refused image must clear both results: no texture, and a response that is no longer ok, so
  // callers may check either one.
  for (auto mode : {devserver::CrossPromotionMode::IconNotImage, devserver::CrossPromotionMode::IconHuge,
                    devserver::CrossPromotionMode::IconFiftyMB}) {
    auto [r, t] = fetchImage(mode);
    EXPECT_FALSE(t);
    EXPECT_FALSE(r.ok());
  }
}

}  // namespace
