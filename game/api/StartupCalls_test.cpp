// The start-up signal and the owned-entry use against the fake game server:
// the carried completion runs with the reply, never for a refused command.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"
#include "game/json/JsonCodec.h"

namespace game {
namespace {

using testing::ApiTest;

class StartupCallTest : public ApiTest {};

TEST_F(StartupCallTest, TheCarriedCompletionRunsWithTheReply) {
  server_->SetReply(120019, [](const FakeGameServer::Command&) { return FakeGameServer::Element(0, nullptr); });
  int runs = 0;
  ServerApi::ConfirmStartupCheck([&] { ++runs; });
  ServerApi::ConfirmStartupCheck(nullptr);  // nothing to run: nothing happens
  Advance(0.5f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(server_->CommandsOf(120019).size(), 2u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(120019).at(0).params), "{}");
}

TEST_F(StartupCallTest, ARefusalCodeRunsNothing) {
  server_->SetReply(120019, [](const FakeGameServer::Command&) { return FakeGameServer::Element(1001); });
  int runs = 0;
  ServerApi::ConfirmStartupCheck([&] { ++runs; });
  auto message = net().commands().back();
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(runs, 0);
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
  EXPECT_EQ(message->resultCode, 1007);
}

}  // namespace
}  // namespace game
