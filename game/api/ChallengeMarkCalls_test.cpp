// The chat challenges' marks call against the fake game server: the reply
// replaces the chat model's tables, each mark stamped with the real time of
// its arrival; a reply that does not read leaves the tables empty, and one
// without a payload leaves them as they were.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiBattle.h"
#include "game/net/messages/battle_log/ChatCountersRequest.h"
#include "game/models/ChatModel.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

class ChallengeMarkCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Chat().Reset();
  }
  void TearDown() override {
    Chat().Reset();
    ApiTest::TearDown();
  }
  static ChatModel& Chat() { return ChatModel::Instance(); }
};

TEST_F(ChallengeMarkCallTest, TheMarksRefillTheChatModelStampedWithTheirArrival) {
  Chat().challengeMarks.insert_or_assign(1, 1);
  Advance(2.0f);
  ScriptReply(ChatCountersRequest::kCommand, JsonCodec::Deserialize(R"({"9000000000":"3","12":"-1"})"));
  ServerApi::RequestChallengeMarks();
  Exchange();
  EXPECT_EQ(Chat().challengeMarks.keys(), (std::vector<int64_t>{9000000000, 12}));
  EXPECT_EQ(*Chat().challengeMarks.find(9000000000), 3);
  EXPECT_EQ(*Chat().challengeMarks.find(12), -1);
  EXPECT_GE(*Chat().challengeMarkTimes.find(12), 2.0f);
}

TEST_F(ChallengeMarkCallTest, WhatEachReplyLeavesInTheTables) {
  struct Case {
    const char* name;
    const char* payload;
    bool answered;
    size_t marks;
  };
  const Case cases[] = {
      {"marks", R"({"5":"1"})", true, 1},
      {"empty", "{}", true, 0},
      {"not an object", "[1]", true, 0},
      {"none", "null", false, 1},  // left as it was: the reader stops before emptying
      {"id not a number", R"({"5":"1","x":"2"})", false, 0},
      {"same id twice", R"({"5":"1","05":"2"})", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chat().Reset();
    Chat().challengeMarks.insert_or_assign(1, 1);
    ScriptReply(ChatCountersRequest::kCommand, JsonCodec::Deserialize(c.payload));
    ServerApi::RequestChallengeMarks();
    const auto message = Last();
    if (c.answered) {
      Exchange();
      EXPECT_TRUE(message->answered);
    } else {
      ASSERT_TRUE(RunUntilErrorBox());
      EXPECT_EQ(message->resultCode, 401);
      for (auto& box : boxes()) box.onButton();
      ASSERT_TRUE(Flush());
    }
    EXPECT_EQ(Chat().challengeMarks.size(), c.marks);
    EXPECT_EQ(Chat().challengeMarkTimes.size(), c.answered ? c.marks : 0u);
  }
}

}  // namespace
}  // namespace game
