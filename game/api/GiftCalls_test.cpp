// The popups' calls against the fake game server through the real
// transport: the timed gift chain (status 240001, claim 240002), the
// all-production finish (150010), the gift code (290006), the board flag
// (430011) and the removal of a counted entry (190002), each with a
// refusal.

#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiStore.h"
#include "game/base/PlayerProfile.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/DemoTables_test.h"
#include "game/data/TablePacker.h"
#include "game/scene/MainSceneController.h"
#include "game/core/GameClock.h"
#include "game/models/EntryCountModel.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/ServiceStatusRequest.h"
#include "game/models/PlayerStateModel.h"
#include "game/scene/TimedGiftModel.h"
#include "game/screens/shared/BoardSignUpPopup.h"
#include "game/screens/shared/DailyGiftPopup.h"
#include "game/screens/shared/GiftCodePopup.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"

namespace game {
namespace {

using testing::ApiTest;
using Amounts = WalletAmounts;

class GiftCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    TimedGiftModel::ResetForTesting();
    DailyGiftPopup::RegisterWindow();
    // The main building at level 1, whose row caps the capped points at 100.
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
    GameDataRegistry::DropLevelTables();
    WriteDataTables({TablePacker::Pack("building_types", DemoTable("building_types")),
                     TablePacker::Pack("levels_headquarters", DemoTable("levels_headquarters"))});
    GameDataRegistry::Instance().PreloadBattleTables();  // the building types; the battle's own are not needed
    PlayerProfile::Instance().SetValue(MainSceneController::kMainBuildingType, 1);
  }
  void TearDown() override {
    GameDataRegistry::DropLevelTables();
    PlayerProfile::Instance().Reset();
    GameDataRegistry::ResetForTesting();
    AssetBundleManager::ResetForTesting();
    TimedGiftModel::ResetForTesting();
    ApiTest::TearDown();
  }
  static JsonData Refusal() { return FakeGameServer::Element(2403); }
};

TEST_F(GiftCallTest, AnEndedPeriodAsksForTheStatusOnceAndTheReplyFillsTheChain) {
  // An end an hour ahead, so the redrawn popup asks no more.
  const int64_t end = GameClock::NowMilliseconds() / 1000 + 3600;
  server_->SetReply(240001, [end](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"code", "3"}, {"status", "2"}, {"time", std::to_string(end)},
                                                 {"step", "2"}, {"time2", "4000"}});
  });
  PlayerData::GetTimedGift().endTime = 0;  // long over
  auto* popup = WindowManager::Instance().GetOrCreate<DailyGiftPopup>();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  EXPECT_TRUE(WaitShown());
  for (int i = 0; i < 3; ++i) Frame(0.0f);  // the frame step sends no second request meanwhile
  ASSERT_TRUE(Flush());
  Frame(0.0f);
  EXPECT_EQ(server_->CommandsOf(240001).size(), 1u);
  const PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  EXPECT_EQ(gift.statusCode, 3);
  EXPECT_TRUE(gift.active);
  EXPECT_EQ(gift.endTime, end * 1000);
  EXPECT_EQ(gift.claimedCount, 2);
  EXPECT_EQ(gift.timerStart, 4000000);
  EXPECT_FLOAT_EQ(TimedGiftModel::Instance().lastNoticeTime, -60.0f);
  EXPECT_FALSE(TimedGiftModel::Instance().refreshPending) << "the next frame step applied the reply";
  EXPECT_FALSE(WaitShown());
}

TEST_F(GiftCallTest, AStatusWithoutAnEndTimeRunsOneDayAndARefusalChangesNothing) {
  server_->SetReply(240001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"step", "1"}});
  });
  bool replied = false;
  auto message = std::make_shared<ServiceStatusRequest>(
      std::make_shared<ServerRequestCallback>([&](ServerRequest&) { replied = true; }));
  net().Enqueue(message, true);
  ASSERT_TRUE(Flush());
  ASSERT_TRUE(replied);
  EXPECT_FALSE(message->flag);
  EXPECT_EQ(message->count, 1);
  EXPECT_NEAR(static_cast<double>(message->endTime - GameClock::NowMilliseconds()), 86400000.0, 5000.0);

  server_->SetReply(240001, [](const FakeGameServer::Command&) { return Refusal(); });
  auto refused = std::make_shared<ServiceStatusRequest>(std::make_shared<ServerRequestCallback>());
  net().Enqueue(refused, true);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(refused->dropped);
  EXPECT_EQ(refused->resultCode, 2403);
}

TEST_F(GiftCallTest, TwoClaimTapsWithinAMinuteSendOneClaimAndItsReplySettlesTheChain) {
  const int64_t end = GameClock::NowMilliseconds() / 1000 + 7200;
  server_->SetReply(240002, [end](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"res1", "110"},
                                                 {"res2", "200"},
                                                 {"res3", "300"},
                                                 {"premium", "45"},
                                                 {"time", std::to_string(end)},
                                                 {"capped_points", "3"}});
  });
  SetWallet(100, 200, 300, 40);
  PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  gift.claimedCount = 1;
  gift.endTime = GameClock::NowMilliseconds() + 3600000;
  auto* popup = WindowManager::Instance().GetOrCreate<DailyGiftPopup>();
  popup->Open();
  TimedGiftModel::Instance().lastNoticeTime = engine::Time::realtimeSinceStartup() - 61.0f;
  popup->ClaimIndex(2);
  popup->ClaimIndex(2);  // within 60 s: dropped
  EXPECT_TRUE(WaitShown());
  ASSERT_TRUE(Flush());
  Frame(0.0f);
  ASSERT_EQ(server_->CommandsOf(240002).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(240002).at(0).params), R"({"step":"2"})");
  EXPECT_EQ(Sounds(), (std::vector<int32_t>{87}));
  EXPECT_EQ(Wallet(), (Amounts{110, 200, 300, 45}));
  EXPECT_EQ(PlayerData::GetCappedPoints(), 3);
  EXPECT_EQ(gift.claimedCount, 2);
  EXPECT_EQ(gift.endTime, end * 1000);
  EXPECT_TRUE(gift.active);
  EXPECT_FALSE(WaitShown());

  // A refused claim leaves the chain and the wallet alone and hides the wait.
  server_->SetReply(240002, [](const FakeGameServer::Command&) { return Refusal(); });
  TimedGiftModel::Instance().lastNoticeTime = -60.0f;
  popup->ClaimIndex(3);
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 2403);
  EXPECT_EQ(gift.claimedCount, 2);
  EXPECT_EQ(Wallet(), (Amounts{110, 200, 300, 45}));
  EXPECT_FALSE(WaitShown());
}

TEST_F(GiftCallTest, FinishingAllProductionSendsCostAndUnitsAndSetsTheWallet) {
  server_->SetReply(150010, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"number", "1"}, {"res1", "100"}, {"res2", "200"}, {"res3", "300"},
                                                 {"premium", "12"}});
  });
  SetWallet(100, 200, 300, 40);
  ServerApi::FinishAllProductionNow(28, {{17, 3}, {18, 1}});
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->CommandsOf(150010).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(150010).at(0).params),
            R"({"premium":"28","units":[{"unit_id":17,"unit_count":3},{"unit_id":18,"unit_count":1}]})");
  EXPECT_EQ(Wallet(), (Amounts{100, 200, 300, 12}));

  server_->SetReply(150010, [](const FakeGameServer::Command&) { return Refusal(); });
  ServerApi::FinishAllProductionNow(5, {});
  auto message = net().commands().back();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(message->dropped);
  EXPECT_EQ(message->resultCode, 2403);
  EXPECT_EQ(Wallet(), (Amounts{100, 200, 300, 12}));
}

TEST_F(GiftCallTest, TheBoardSignUpInWithdrawModeOnlyTurnsTheOwnFlagOff) {
  server_->SetReply(430011, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"status", "1"}});
  });
  BoardSignUpPopup::RegisterWindow();
  PlayerStateModel::ResetForTesting();
  PlayerStateModel::Instance().switches[1] = true;
  auto* popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>();
  popup->Open();
  popup->SetWithdrawMode();
  popup->SignUp();  // withdraw mode for the player: signing up only closes
  Frame(0.0f);
  EXPECT_TRUE(net().commands().empty());
  EXPECT_TRUE(PlayerStateModel::Instance().switches[1]);

  popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>();
  popup->Open();
  popup->SetWithdrawMode();
  popup->Withdraw();
  EXPECT_FALSE(PlayerStateModel::Instance().switches[1]);
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->CommandsOf(430011).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(430011).at(0).params),
            R"({"uid":")" + AccountSession::Instance().GetUserId() + R"(","registration":2})");

  // A refusal status shows its box; another player's id is sent as it is.
  server_->SetReply(430011, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"status", "-2"}});
  });
  popup = WindowManager::Instance().GetOrCreate<BoardSignUpPopup>();
  popup->Open();
  popup->userId = "4711";
  popup->SignUp();
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(430011).at(1).params), R"({"uid":"4711","registration":1})");
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), LocalizedStringTable::Instance().GetText(3235));
  PlayerStateModel::ResetForTesting();
}

TEST_F(GiftCallTest, AGiftCodeIsSentTrimmedAndItsResultReachesThePopup) {
  server_->SetReply(290006, [](const FakeGameServer::Command& c) {
    if (JsonCodec::Serialize(c.params) == R"({"redeem_code":"SPRING"})") {
      return FakeGameServer::Element(0, JsonObject{{"status", "0"}, {"res1", "500"}, {"res2", "200"},
                                                   {"redeem_res3", "300"}, {"premium", "40"}, {"grant1", "200"},
                                                   {"grant7", "6"}});
    }
    return FakeGameServer::Element(0, JsonObject{{"status", "-6"}});
  });
  SetWallet(100, 200, 300, 40);
  GiftCodePopup::RegisterWindow();
  auto* popup = WindowManager::Instance().GetOrCreate<GiftCodePopup>();
  popup->Open();
  popup->SubmitCode("   ");
  Frame(0.0f);
  EXPECT_TRUE(net().commands().empty()) << "only spaces: nothing is sent";
  EXPECT_FALSE(WaitShown());

  popup->codeField->SetText("  SPRING ");
  popup->submitButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(WaitShown());
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_FALSE(WaitShown());
  EXPECT_EQ(Wallet(), (Amounts{500, 200, 300, 40}));
  EXPECT_EQ(popup->rewards().size(), 2u);
  EXPECT_TRUE(popup->resultPanel->IsVisible());

  popup->SubmitCode("WINTER");
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  EXPECT_TRUE(popup->errorLabel->IsVisible());
  EXPECT_EQ(popup->errorLabel->GetText(), LocalizedStringTable::Instance().GetText(4477));
  EXPECT_EQ(Wallet(), (Amounts{500, 200, 300, 40}));
}

TEST_F(GiftCallTest, RemovingACountedEntrySendsItsIdAndTheServersWalletWins) {
  server_->SetReply(190002, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{"res1", "90"}, {"res2", "200"}, {"res3", "300"}, {"premium", "40"}});
  });
  SetWallet(100, 200, 300, 40);
  ServerApi::RemoveCountedEntry(42);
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
  EntryCountModel::Instance().AddEntry(42, EntryRecord::kUnlinked, 7, 1);
  EntryCountModel::Instance().AddEntry(43, EntryRecord::kUnlinked, 8, 1);
  EntryCountModel::Instance().RemoveAndReport(42);
  EXPECT_EQ(EntryCountModel::Instance().GetEntry(42), nullptr);
  EXPECT_EQ(EntryCountModel::Instance().GetCount(), 1);
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->CommandsOf(190002).size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(server_->CommandsOf(190002).at(0).params), R"({"entry_id":"42"})");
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
  ASSERT_EQ(MainSceneController::GetCappedPointsLimit(), 100);
  PlayerData::SetCappedPoints(20);
  ServerApi::ClaimDailyReward();
  Exchange();
  EXPECT_EQ(PlayerData::GetCappedPoints(), 100);
}

}  // namespace
}  // namespace game
