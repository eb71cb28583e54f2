// The transport shows nothing itself: with no window in the program, each
// failure, notice and wait it would show arrives as the event the client's
// screens put up, in the order the transport raised them.

#include "game/net/TransportEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "game/net/TransportTestFixture_test.h"
#include "game/net/keys/AccountKeys.h"

namespace game {
namespace {

using Kind = TransportEvent::Kind;
using Style = TransportEvent::BoxStyle;

class TransportEventsTest : public TransportTest {
 protected:
  void SetUp() override {
    TransportTest::SetUp();
    listener_ = TransportEvents::AddListener([this](const TransportEvent& event) { events_.push_back(event); });
  }
  void TearDown() override {
    TransportEvents::RemoveListener(listener_);
    TransportEvents::CurrentScene = nullptr;
    TransportTest::TearDown();
  }

  // The events as "kind style title text" lines.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const TransportEvent& e : events_) {
      std::string line = std::to_string(static_cast<int>(e.kind));
      if (e.kind == Kind::Box) line += e.style == Style::Notice ? " notice" : " one-button";
      if (!e.title.empty()) line += " " + e.title;
      if (!e.text.empty()) line += " " + e.text.substr(0, e.text.find('\n'));
      lines.push_back(line);
    }
    return lines;
  }
  static std::string Box(const char* style, const char* title, const char* text) {
    return std::to_string(static_cast<int>(Kind::Box)) + " " + style + " " + title + " " + text;
  }
  static std::string WaitHidden() { return std::to_string(static_cast<int>(Kind::WaitHidden)); }

  int64_t listener_ = 0;
  std::vector<TransportEvent> events_;
};

TEST_F(TransportEventsTest, EachServerCodeRaisesItsBoxAfterTheWaitEnds) {
  struct Case {
    int64_t code;
    std::string box;
    bool errorState;  // the queue waits for the box's button
  };
  const Case cases[] = {
      {1009012, Box("notice", "#3", "#84"), true},
      {69000001, Box("notice", "#1230", "#1219"), true},
      {10001007, Box("notice", "#1230", "#1238"), true},  // the general text
      {10001004, Box("one-button", "#3", "#5020"), false},  // the player data is asked again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    events_.clear();
    const int64_t code = c.code;
    server_->SetReply(200001, [code](const FakeGameServer::Command&) { return FakeGameServer::Element(code); });
    net().Enqueue(Command(200001), true);
    if (c.errorState) {
      ASSERT_TRUE(RunUntilErrorBox());
    } else {
      Frame();
      ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(Lines(), (std::vector<std::string>{WaitHidden(), c.box}));
    // What the boot scene does after the box's button.
    Frame();
    ASSERT_TRUE(Settle());
    net().Reset();
  }
}

TEST_F(TransportEventsTest, KeepaliveRepliesRaiseTheSessionBoxOrANoticeAndAskTheScene) {
  std::atomic<int> result{1};
  server_->ServeSigned("/session/keepalive", kSessionSuffix, [&result](const FakeGameServer::Signed&) {
    return "{\"data\":{\"result\":\"" + std::to_string(result.load()) + "\"}}";
  });
  // The client's answer decides the scene state a full keepalive reports.
  TransportEvents::CurrentScene = [] { return 2; };
  net().MarkLoggedIn();
  ASSERT_TRUE(Flush());
  const auto requests = server_->signedRequests();
  ASSERT_FALSE(requests.empty());
  std::string sceneState;
  for (const auto& [key, value] : requests.back().params) {
    if (key == ProtocolKeys::kSceneState) sceneState = value;
  }
  EXPECT_EQ(sceneState, "2");
  EXPECT_TRUE(events_.empty());

  result = 8;
  ServerCallParams::Instance().SendKeepalive();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::to_string(static_cast<int>(Kind::Notice)) + " #3915"}));

  events_.clear();
  result = 2;
  ServerCallParams::Instance().SendKeepalive();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(Lines(), (std::vector<std::string>{Box("notice", "#1237", "#1218")}));
  EXPECT_FALSE(net().IsEnabled()) << "a lost session stops the queue";

  events_.clear();
  ServerCallParams::RestartFromBoot();
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::to_string(static_cast<int>(Kind::RestartFromBoot))}));
}

}  // namespace
}  // namespace game
