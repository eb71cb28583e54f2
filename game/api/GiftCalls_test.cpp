// The gift calls against the fake game server through the real transport:
// the timed gift chain (status 240001, claim 240002), the all-production
// finish (150010) and the removal of a counted entry (190002), each with a
// refusal.

#include <gtest/gtest.h>

#include "game/api/GiftCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/core/GameClock.h"
#include "game/json/JsonCodec.h"
#include "game/models/EntryCountModel.h"
#include "game/models/PlayerData.h"
#include "game/net/messages/service/ServiceStatusRequest.h"

namespace game {
namespace {

using Amounts = WalletAmounts;

// The claim sends the chain's next step; its reply sets the wallet and moves
// the chain, a refusal leaves both alone and hides the wait.
TEST_F(GiftCallTest, AClaimSendsTheNextStepAndItsReplySettlesTheChain) {
  // The reply gives its time in seconds while the model keeps milliseconds, so this value is sent
  // as it is and compared below as end * 1000.
  const int64_t end = GameClock::NowMilliseconds() / 1000 + 7200;
  server_->SetReply(240002, [end](const FakeGameServer::Command&) {
    // The amounts are new totals, not gains: res1 goes from 100 to 110, not to 210.
    return FakeGameServer::Element(0, JsonObject{{"res1", "110"},
                                                 {"res2", "200"},
                                                 {"res3", "300"},
                                                 {"premium", "45"},
                                                 {"time", std::to_string(end)},
                                                 {"capped_points", "3"}});
  });
  SetWallet(100, 200, 300, 40);
  PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  // One gift claimed makes the next step 2, which is sent as the text "2"; the reply then moves
  // the count to 2.
  gift.claimedCount = 1;
  // One hour ahead, against the two hours in the reply, so the check on the end time can tell
  // whether it was replaced.
  gift.endTime = GameClock::NowMilliseconds() + 3600000;
  ServerApi::ClaimDailyReward();
  Exchange();
  ASSERT_EQ(server_->CommandsOf(240002).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(240002).at(0).params), R"({"step":"2"})");
  EXPECT_EQ(Wallet(), (Amounts{110, 200, 300, 45}));
  EXPECT_EQ(PlayerData::GetCappedPoints(), 3);
  EXPECT_EQ(gift.claimedCount, 2);
  EXPECT_EQ(gift.endTime, end * 1000);
  EXPECT_TRUE(gift.active);
  EXPECT_FALSE(WaitShown());

  // Replaces the script for the same command. The state left by the first claim is the baseline
  // here: a refusal must not move the count on to 3 or touch the wallet.
  server_->SetReply(240002, [](const FakeGameServer::Command&) { return Refusal(); });
  ServerApi::ClaimDailyReward();
  // Taken while the claim is still the newest command, so that its outcome can be read once the
  // error box is up.
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 2403);
  EXPECT_EQ(gift.claimedCount, 2);
  EXPECT_EQ(Wallet(), (Amounts{110, 200, 300, 45}));
  EXPECT_FALSE(WaitShown());
}

TEST_F(GiftCallTest, AStatusWithoutAnEndTimeRunsOneDayAndARefusalChangesNothing) {
  server_->SetReply(240001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"step", "1"}});
  });
  bool replied = false;
  // The request is built and queued by hand instead of through ServerApi, which lets the test look
  // at the fields it read from the reply.
  auto message = std::make_shared<ServiceStatusRequest>(
      std::make_shared<ServerRequestCallback>([&](ServerRequest&) { replied = true; }));
  net().Enqueue(message, true);
  ASSERT_TRUE(Flush());
  ASSERT_TRUE(replied);
  EXPECT_FALSE(message->flag);
  EXPECT_EQ(message->count, 1);
  // With no time in the reply the end is set to now plus 24 hours, 86400000 ms. The 5000 ms of
  // slack covers the time that passes between reading the reply and this check.
  EXPECT_NEAR(static_cast<double>(message->endTime - GameClock::NowMilliseconds()), 86400000.0, 5000.0);

  server_->SetReply(240001, [](const FakeGameServer::Command&) { return Refusal(); });
  // The refused request needs a callback object but no action in it; the outcome is read from the
  // request itself.
  auto refused = std::make_shared<ServiceStatusRequest>(std::make_shared<ServerRequestCallback>());
  net().Enqueue(refused, true);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(refused->dropped);
  EXPECT_EQ(refused->resultCode, 2403);
}

TEST_F(GiftCallTest, FinishingAllProductionSendsCostAndUnitsAndSetsTheWallet) {
  server_->SetReply(150010, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"number", "1"}, {"res1", "100"}, {"res2", "200"}, {"res3", "300"},
                                                 {"premium", "12"}});
  });
  SetWallet(100, 200, 300, 40);
  // The cost is sent as the text "28", while unit ids and counts stay numbers: the pair {17, 3}
  // becomes unit_id 17 with unit_count 3, in the order given.
  ServerApi::FinishAllProductionNow(28, {{17, 3}, {18, 1}});
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->CommandsOf(150010).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(150010).at(0).params),
            R"({"premium":"28","units":[{"unit_id":17,"unit_count":3},{"unit_id":18,"unit_count":1}]})");
  // The 12 is the total from the reply, which here equals 40 - 28.
  EXPECT_EQ(Wallet(), (Amounts{100, 200, 300, 12}));

  server_->SetReply(150010, [](const FakeGameServer::Command&) { return Refusal(); });
  // An empty unit list is sent too. After the refusal the premium must still be 12, not 7, so no
  // cost may stay deducted on the client.
  ServerApi::FinishAllProductionNow(5, {});
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 2403);
  EXPECT_EQ(Wallet(), (Amounts{100, 200, 300, 12}));
}

TEST_F(GiftCallTest, RemovingACountedEntrySendsItsIdAndTheServersWalletWins) {
  server_->SetReply(190002, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"res1", "90"}, {"res2", "200"}, {"res3", "300"}, {"premium", "40"}});
  });
  SetWallet(100, 200, 300, 40);
  // Only the entry's id goes out, as text. The drop of res1 from 100 to 90 comes wholly from the
  // reply.
  ServerApi::RemoveCountedEntry(42);
  // The clock is moved on before the flush, a step the production finish above does without.
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->CommandsOf(190002).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(190002).at(0).params), R"({"entry_id":"42"})");
  EXPECT_EQ(Wallet(), (Amounts{90, 200, 300, 40}));
}

TEST_F(GiftCallTest, AnOwnedEntryRemovedAndReported) {
  server_->SetReply(190002, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"res1", "100"}, {"res2", "200"}, {"res3", "300"}, {"premium", "40"}});
  });
  SetWallet(100, 200, 300, 40);
  // Two entries are added so that the removal can be seen to take 42 alone and leave 43.
  EntryCountModel::Instance().AddEntry(42, EntryRecord::kUnlinked, 7, 1);
  EntryCountModel::Instance().AddEntry(43, EntryRecord::kUnlinked, 8, 1);
  // The entry leaves the model at once: the two checks below run before any exchange, so they
  // don't depend on the server's answer.
  EntryCountModel::Instance().RemoveAndReport(42);
  EXPECT_EQ(EntryCountModel::Instance().GetEntry(42), nullptr);
  EXPECT_EQ(EntryCountModel::Instance().GetCount(), 1);
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->CommandsOf(190002).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(190002).at(0).params), R"({"entry_id":"42"})");
  // Entry 43 is still in the shared model at this point and has to go before another test counts
  // entries.
  EntryCountModel::Instance().Clear();
}

// The claim's capped points are added as every gain of them is: capped by
// the main building's level row.
TEST_F(GiftCallTest, TheClaimsCappedPointsStopAtTheMainBuildingsCap) {
  const int64_t end = GameClock::NowMilliseconds() / 1000 + 7200;
  server_->SetReply(240002, [end](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"res1", "0"},
                                                 {"res2", "0"},
                                                 {"res3", "0"},
                                                 {"premium", "0"},
                                                 {"time", std::to_string(end)},
                                                 {"capped_points", "250"}});
  });
  // Guards the premise: the cap comes from the tables and building level set by the fixture, and
  // with another cap the final check would prove nothing.
  ASSERT_EQ(MainSceneController::GetCappedPointsLimit(), 100);
  // Starting at 20, the claim's 250 would make 270, which is cut to 100.
  PlayerData::SetCappedPoints(20);
  ServerApi::ClaimDailyReward();
  Exchange();
  EXPECT_EQ(PlayerData::GetCappedPoints(), 100);
}



}  // namespace
}  // namespace game
