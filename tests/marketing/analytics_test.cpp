// Analytics through the Matomo client to the development server's collector: order, the visitor
// id, the privacy rule, and the offline queue.
#include "marketing/analytics/analytics_controller.h"

#include <gtest/gtest.h>

#include <fstream>

#include "marketing_fixture.h"
#include "platform/analytics/matomo_client.h"
#include "platform/net/http_system.h"

namespace {

using game::AgeRangeType;
using game::AnalyticsController;

// Fixture for analytics. Launch starts a player's session, Client looks into the sending queue,
// and Actions reads what reached the collector, so a test can compare both ends.
class AnalyticsTest : public marketing_test::MarketingTest {
 protected:
  // The age and the opt-out are written before the controller exists, so it never sees a
  // half-filled record.
  AnalyticsController& Launch(AgeRangeType age, bool optedOut = false) {
    auto& record = StartEngine();
    record.AgeRangeType = age;
    record.CCPAComplianceEnabled = optedOut;
    return eng::GameObject::Create("Analytics")->AddComponent<AnalyticsController>(settings);
  }
  // The cast is unchecked: it holds only while the controller's service is a MatomoClient.
  eng::analytics::MatomoClient& Client(AnalyticsController& a) {
    return static_cast<eng::analytics::MatomoClient&>(*a.Service());
  }
  // Keeps the order in which the server lists its events, which the tests compare with the order
  // of sending.
  std::vector<std::string> Actions() {
    std::vector<std::string> out;
    for (const auto& e : server->events()) out.push_back(e.action);
    return out;
  }
};

TEST_F(AnalyticsTest, EventsArriveInTheOrderTheyWereSentWithOneVisitorId) {
  StartServer();
  auto& analytics = Launch(AgeRangeType::EighteenAndOlder);
  const std::vector<std::string> sent = {"GameFirstPlay", "UIGame", "UIGameOver", "UIShop", "UIShopItemBought", "UIGame"};
  for (std::size_t i = 0; i < sent.size(); ++i) {
    analytics.CustomEvent(sent[i]);
    // No frame runs after an even index and three run after an odd one, so the six events are
    // handed over in pairs.
    RunFrames(i % 2 ? 3 : 0);  // some leave alone, some together in one bulk request
  }
  ASSERT_TRUE(RunUntil([&] { return server->events().size() == sent.size(); }));
  EXPECT_EQ(Actions(), sent);
  const std::string visitor = Client(analytics).visitorId();
  EXPECT_EQ(visitor.size(), 16u);
  for (const auto& e : server->events()) {
    EXPECT_EQ(e.visitorId, visitor);
    EXPECT_EQ(e.siteId, "1");
    EXPECT_EQ(e.category, "Circle Game");
  }
  // The server can have an event before the client has read the answer, so the queue may empty a
  // few frames later. The result is ignored because the next line makes the check.
  RunUntil([&] { return Client(analytics).queued() == 0; });
  EXPECT_EQ(Client(analytics).queued(), 0u);

  // The visitor id is kept in the data folder: the next launch is the same visitor.
  Client(analytics).FlushQueueFile();
  engine.reset();
  auto& again = Launch(AgeRangeType::EighteenAndOlder);
  EXPECT_EQ(Client(again).visitorId(), visitor);
}

// Tries age alone, opt-out alone and both together, so that each is shown to be enough by itself.
TEST_F(AnalyticsTest, ChildrenAndPlayersWhoOptedOutSendNothing) {
  StartServer();
  for (auto [age, optedOut] : {std::pair{AgeRangeType::YoungerThanThirteen, false}, std::pair{AgeRangeType::EighteenAndOlder, true},
                               std::pair{AgeRangeType::YoungerThanThirteen, true}}) {
    auto& analytics = Launch(age, optedOut);
    for (const char* name : {"GameFirstPlay", "UIGame", "UIMarketingCrossPromotionSaw"}) analytics.CustomEvent(name);
    RunFrames(30);
    // An empty queue means the events were dropped, not held back to be sent later.
    EXPECT_EQ(Client(analytics).queued(), 0u);
    engine.reset();
  }
  EXPECT_EQ(server->requestCount("/matomo.php"), 0);
  // Before the gate is answered the events are sent.
  auto& unanswered = Launch(AgeRangeType::None);
  unanswered.CustomEvent("GameFirstPlay");
  EXPECT_TRUE(RunUntil([&] { return server->events().size() == 1; }));
}

TEST_F(AnalyticsTest, OfflineEventsWaitInTheDataFolderAndGoOutWhenTheCollectorAnswers) {
  StartServer().SetBehaviour(devserver::Behaviour::Garbage);  // answers that are not the collector's
  auto& analytics = Launch(AgeRangeType::ThirteenToSeventeen);
  analytics.CustomEvent("UIGame");
  analytics.CustomEvent("UIGameOver");
  // Waiting for sending() to end as well makes sure the bad answer has been handled before the
  // queue is counted.
  ASSERT_TRUE(RunUntil([&] { return server->requestCount("/matomo.php") >= 1 && !Client(analytics).sending(); }));
  EXPECT_EQ(Client(analytics).queued(), 2u);
  Client(analytics).FlushQueueFile();
  engine.reset();
  server.reset();

  // The next launch finds the queue on disk and delivers it, then the new events after it.
  StartServer();
  auto& next = Launch(AgeRangeType::ThirteenToSeventeen);
  // Both old events are back before the new one is added, which is what puts UIShop last in the
  // order checked below.
  EXPECT_EQ(Client(next).queued(), 2u);
  next.CustomEvent("UIShop");
  ASSERT_TRUE(RunUntil([&] { return server->events().size() == 3; }));
  EXPECT_EQ(Actions(), (std::vector<std::string>{"UIGame", "UIGameOver", "UIShop"}));
}

// Builds clients directly, without the controller, to give them a small cap. No frames run after
// the first event, so only the queue and its file are at work.
TEST_F(AnalyticsTest, TheQueueHasACapAndABrokenQueueFileIsDropped) {
  StartEngine();
  eng::analytics::MatomoConfig config;
  config.trackerURL = "https://127.0.0.1:9/matomo.php";
  config.dataDir = dir.string();
  config.maxQueued = 5;
  {
    eng::analytics::MatomoClient client(eng::Http(), config);
    // Twelve events against a cap of five leave five queued. The test does not say which five are
    // kept.
    for (int i = 0; i < 12; ++i) client.CustomEvent("E" + std::to_string(i));
    EXPECT_EQ(client.queued(), 5u);
    client.FlushQueueFile();
  }
  {
    // A second client on the same folder stands for the next launch and must read all five back
    // from the file.
    eng::analytics::MatomoClient client(eng::Http(), config);
    EXPECT_EQ(client.queued(), 5u);
  }
  // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
  // before the next client reads it.
  std::ofstream(dir / "Analytics.queue") << "{not json";
  eng::analytics::MatomoClient broken(eng::Http(), config);
  EXPECT_EQ(broken.queued(), 0u);
}

}  // namespace
