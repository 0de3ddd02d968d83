// The framing between the game and its page host: what a socket delivers in pieces is taken as
// whole messages, and what cannot be a message (from a broken or hostile peer) is refused rather
// than read past.
#include "platform/webview/web_page_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace protocol = eng::web_page_protocol;
using protocol::Message;

struct Taken {
  Message type;
  std::uint32_t page;
  std::string url;
};

TEST(WebPageProtocol, MessagesArrivingInPiecesAreTakenWholeAndInOrder) {
  protocol::Writer load(Message::Load, 7);
  load.PutText("https://127.0.0.1/ad?d=x");
  protocol::Writer destroy(Message::Destroy, 8);
  const std::string stream = load.bytes() + destroy.bytes();
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{10}, stream.size()}) {
    std::string received;
    std::vector<Taken> taken;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      received.append(stream.substr(at, piece));
      ASSERT_TRUE(protocol::TakeMessages(received, [&](Message type, std::uint32_t page, protocol::Reader fields) {
        Taken t{type, page, {}};
        if (type == Message::Load) {
          EXPECT_TRUE(fields.GetText(t.url));
        }
        taken.push_back(t);
      }));
    }
    ASSERT_EQ(taken.size(), 2u) << "pieces of " << piece;
    EXPECT_EQ(taken[0].type, Message::Load);
    EXPECT_EQ(taken[0].page, 7u);
    EXPECT_EQ(taken[0].url, "https://127.0.0.1/ad?d=x");
    EXPECT_EQ(taken[1].type, Message::Destroy);
    EXPECT_EQ(taken[1].page, 8u);
    EXPECT_TRUE(received.empty());
  }
}

TEST(WebPageProtocol, WhatCannotBeAMessageIsRefused) {
  for (std::uint32_t length : {protocol::kMaxMessageBytes + 1, std::uint32_t{0}, std::uint32_t{4}}) {
    std::string received(reinterpret_cast<const char*>(&length), sizeof length);
    received.append(16, '\0');
    bool called = false;
    EXPECT_FALSE(protocol::TakeMessages(received, [&](Message, std::uint32_t, protocol::Reader) { called = true; }))
        << length;
    EXPECT_FALSE(called);
  }
}

TEST(WebPageProtocol, FieldsAreNeverReadPastTheirMessage) {
  // A text that claims more bytes than its message holds, then a number cut short.
  protocol::Writer link(Message::LinkFollowed, 1);
  link.Put(std::uint32_t{1000}).PutBytes("abc", 3);
  protocol::Writer pixels(Message::Pixels, 1);
  pixels.Put(std::uint16_t{5});
  std::string received = link.bytes() + pixels.bytes();
  int messages = 0;
  ASSERT_TRUE(protocol::TakeMessages(received, [&](Message type, std::uint32_t, protocol::Reader fields) {
    ++messages;
    std::string url = "kept";
    std::int32_t width = 0;
    if (type == Message::LinkFollowed) {
      EXPECT_FALSE(fields.GetText(url));
      EXPECT_EQ(url, "kept");
    } else {
      EXPECT_FALSE(fields.Get(width));
    }
  }));
  EXPECT_EQ(messages, 2);
}

}  // namespace
