// The start-up signal and the owned-entry use against the fake game server:
// the carried completion runs with the reply, never for a refused command.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/TimedList.h"
#include "game/json/JsonCodec.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using testing::ApiTest;

// Sends single commands through the transport and checks what their replies set off. Each test
// scripts a reply for one command number, issues the ServerApi call, advances by half a second and
// then flushes, or runs until the error box when the reply is a refusal code. A callback given to
// the call runs once the reply is in, while a refused command is marked dropped and its callback
// stays unrun. Other tests look at the model a reply fills or at the parameters sent.
class StartupCallTest : public ApiTest {};

TEST_F(StartupCallTest, TheCarriedCompletionRunsWithTheReply) {
  server_->SetReply(120019, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, nullptr); });
  int runs = 0;
  ServerApi::ConfirmStartupCheck([&] { ++runs; });
  ServerApi::ConfirmStartupCheck(nullptr);  // nothing to run: nothing happens
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(runs, 1);
  // The call without a callback is still sent, so two commands arrive although only one callback
  // ran.
  ASSERT_EQ(server_->CommandsOf(120019).size(), 2u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(120019).at(0).params), "{}");
}

TEST_F(StartupCallTest, ARefusalCodeRunsNothing) {
  server_->SetReply(120019, [](const FakeGameServer::Command&) { return FakeGameServer::Element(1001); });
  int runs = 0;
  ServerApi::ConfirmStartupCheck([&] { ++runs; });
  // Taken before the transport runs, while the command is the last one queued, so that its final
  // state can still be read after the error box.
  auto message = net().commands().back();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(runs, 0);
}

TEST_F(StartupCallTest, TheTermsQueryHandsItsStatusToTheCarriedCallback) {
  const std::pair<const char*, int32_t> cases[] = {{R"({"status":1})", 1}, {R"({})", 0}};
  for (const auto& [payload, expected] : cases) {
    SCOPED_TRACE(payload);
    // A plain local for the lambda to copy, because structured bindings such as payload cannot be
    // captured before C++20.
    const std::string text = payload;
    server_->SetReply(120018, [text](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonCodec::Deserialize(text));
    });
    // -1 is neither of the expected values, so a callback that never ran would be noticed. A reply
    // without a status hands over 0.
    int32_t status = -1;
    ServerApi::RequestStartupCheck([&](int32_t s) { status = s; });
    Advance(0.5f);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(status, expected);
  }
}

TEST_F(StartupCallTest, TheTimedOfferReplyFillsTheTimedList) {
  // The numbers and flags arrive as text: "3600" is read as the integer 3600, "1" as true and "0"
  // as false. The pair's first and second become the elements of a two-number array, in that
  // order.
  server_->SetReply(250010, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(
        0, JsonCodec::Deserialize(
               R"({"state":"1","seconds_left":"3600","value1":"2","value2":"7","value3":"9","store_text":"Pack",)"
               R"("store_flag1":"1","store_flag2":"0","pairs":[{"first":"4","second":"10"}]})"));
  });
  ServerApi::RequestTimedList();
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  const TimedList& list = TimedList::Instance();
  EXPECT_TRUE(list.offerClaimed);
  EXPECT_EQ(list.offerSecondsLeft, 3600);
  EXPECT_EQ(list.offerCount, 2);
  EXPECT_EQ(list.offerValue1, 7);
  EXPECT_EQ(list.offerValue2, 9);
  EXPECT_EQ(list.offerLabel, "Pack");
  EXPECT_TRUE(list.offerFlagA);
  EXPECT_FALSE(list.offerFlagB);
  EXPECT_EQ(list.offerPairs, (std::vector<std::array<int32_t, 2>>{{4, 10}}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class ItemUseCallTest : public testing::ApiTest {};

TEST_F(ItemUseCallTest, AnEntrysUseTravelsWithTheUserIdAndTheAmountAsText) {
  server_->SetReply(340005, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, nullptr); });
  ServerApi::ReportItemCount("potion_2", 7);
  auto message = net().commands().back();
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(message->answered);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(340005).at(0).params),
            R"({"user_id":"user-1","item_key":"potion_2","item_count":"7"})");
}

TEST_F(ItemUseCallTest, ARefusalCodeDropsIt) {
  server_->SetReply(340005, [](const FakeGameServer::Command&) { return FakeGameServer::Element(1007); });
  ServerApi::ReportItemCount("potion_2", 1);
  auto message = net().commands().back();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  // The message keeps the server's own refusal code, so a caller holding it can tell why it was
  // dropped.
  EXPECT_EQ(message->resultCode, 1007);
}

}  // namespace
}  // namespace game
