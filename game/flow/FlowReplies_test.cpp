// The flow's battle-report and opponent replies end to end against the test
// server through the real transport: what each reply writes into the battle
// record and the wallet, and what it leaves alone.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/log/Debug.h"
#include "game/api/NetTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerCall.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FriendBattleList.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/json/JsonData.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/FriendListService.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/board/BoardBattleReportRequest.h"
#include "game/net/messages/clan_war/ClanWarAttackResultRequest.h"
#include "game/net/messages/clan_war/ClanWarAttackStartRequest.h"
#include "game/net/messages/lobby/LobbyBattleReportRequest.h"
#include "game/net/messages/battles/MarkedBattleResultRequest.h"
#include "game/net/messages/battles/PlayerBattlePhaseRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"

namespace game {
namespace {

class FlowRepliesTest : public NetTest {
 protected:
  void SetUp() override {
    extraTexts_ = {3221, 3241, 3242, 3243, 3244, 3246, 3247, 3248, 4517, 4678};
    ClientSession::Restart();
    NetTest::SetUp();
    PlayerData::SetCapacity1(100000);
    PlayerData::SetCapacity2(100000);
    PlayerData::SetCapacity3(100000);
    DebugLog::SetEnabled(true);
  }
  void TearDown() override {
    ClientSession::Restart();
    NetTest::TearDown();
  }

  void Reply(int32_t command, const std::string& payload) {
    server_->SetReply(command, [payload](const FakeGameServer::Command&) {
      return FakeGameServer::Element(0, JsonCodec::Deserialize(payload));
    });
  }

  static GameFlowController& flow() { return GameFlowController::Instance(); }
  static const ResourceBundle& wallet() { return MainSceneController::GetWallet(); }
  static int32_t counter(size_t index) { return flow().GetBattleRecord().counters[index]; }

  // Sends one report the way the phase steps do and waits for its callback.
  template <auto Handler, class Fill>
  bool Report(Fill fill) {
    using M = std::remove_pointer_t<decltype(MessageOf(Handler))>;
    reportAnswered = false;
    ServerCall<"TestFlowReport", M, CallTraits{.urgent = true},
               call::Reply<call::Apply<&AnswerReport<Handler, M>>>>::Send(fill);
    return PumpUntil([] { return reportAnswered; });
  }
  template <class M>
  static M* MessageOf(void (*)(M&));
  template <auto Handler, class M>
  static void AnswerReport(M& m) {
    reportAnswered = true;
    Handler(m);
  }
  static inline bool reportAnswered = false;

  static void OnBoard(BoardBattleReportRequest& m) { flow().OnBoardBattleReport(m); }
  static void OnPlayer(PlayerBattlePhaseRequest& m) { flow().OnPlayerBattleReport(m); }
  static void OnLobby(LobbyBattleReportRequest& m) { flow().OnLobbyBattleReport(m); }
  static void OnWarOpponent(ClanWarAttackStartRequest& m) { flow().OnClanWarOpponentFound(m); }
  static void OnWarReport(ClanWarAttackResultRequest& m) { flow().OnClanWarBattleReport(m); }
  static void OnMarked(MarkedBattleResultRequest& m) { flow().OnMarkedBattleReport(m); }
};

TEST_F(FlowRepliesTest, BoardRefusalsShowTheirTextAndNeverFinishTheReport) {
  const std::pair<int32_t, const char*> cases[] = {{-1, "#3241"}, {-2, "#3242"}, {-3, "#3243"}, {-4, "#3244"},
                                                   {-5, "#3246"}, {-6, "#3247"}, {-7, "#3248"}, {-8, "#3243"}};
  for (const auto& [status, text] : cases) {
    SCOPED_TRACE(status);
    boxes().clear();
    flow().AwaitReply();
    Reply(430005, R"({"status":)" + std::to_string(status) + "}");
    ASSERT_TRUE(Report<&OnBoard>([](BoardBattleReportRequest& m) { m.phase = 3; }));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "#3221");
    EXPECT_EQ(boxes()[0].text, text);
    EXPECT_FALSE(flow().IsReplyReceived());
    boxes()[0].onButton();  // no scene to return to: closing is all
  }
}

// Only the answer to phase 3 carries results; phase 1 changes nothing at all.
TEST_F(FlowRepliesTest, BoardResultsApplyOnlyAtPhaseThree) {
  Reply(430005, R"({"status":0,"res1":"11","res2":"12","res3":"13","amount4":"14"})");
  flow().AwaitReply();
  ASSERT_TRUE(Report<&OnBoard>([](BoardBattleReportRequest& m) { m.phase = 1; }));
  EXPECT_EQ(counter(BattleRecord::kResultAmount1), 0);
  EXPECT_FALSE(flow().IsReplyReceived());
  EXPECT_TRUE(server_->CommandsOf(130001).empty());

  ASSERT_TRUE(Report<&OnBoard>([](BoardBattleReportRequest& m) { m.phase = 3; }));
  EXPECT_EQ(counter(BattleRecord::kResultAmount1), 11);
  EXPECT_EQ(counter(BattleRecord::kResultAmount2), 12);
  EXPECT_EQ(counter(BattleRecord::kResultAmount3), 13);
  EXPECT_EQ(counter(BattleRecord::kFourthAmount), 14);
  EXPECT_TRUE(flow().IsReplyReceived());
  // The player data is asked for again.
  ASSERT_TRUE(PumpUntil([this] { return !server_->CommandsOf(130001).empty(); }));
}

// Loot and bonus are credited together; a wallet that then agrees with the
// server's amounts is not rewritten, one that differs becomes the server's.
TEST_F(FlowRepliesTest, AttackResultCreditsLootWithBonusAndSyncsTheWallet) {
  struct Case {
    const char* name;
    const char* status;
    const char* serverWallet;  // res1, res2, res3, premium
    std::array<int32_t, 4> after;
    bool logged;
  };
  const Case cases[] = {
      {"phase 1 sets only the capped points", "1", R"("res1":"9","res2":"9","res3":"9","premium":"9")",
       {1000, 200, 300, 5}, false},
      {"server agrees", "3", R"("res1":"1150","res2":"200","res3":"300","premium":"5")", {1150, 200, 300, 5}, false},
      {"server differs", "3", R"("res1":"1100","res2":"200","res3":"301","premium":"5")", {1100, 200, 301, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    MainSceneController::ReplaceAmounts({1000, 200, 300, 5});
    PlayerData::SetCappedPoints(0);
    Reply(210004, std::string(R"({"status":")") + c.status + R"(","capped_points":"77",)" + c.serverWallet +
                      R"(,"group_a":{"res1":"5"},"group_b":{"res1":"100","group_value2":"41"},
                         "group_c":{"res1":"50"},"sub_values":{"reward_value6":"12"}})");
    engine::LogCapture log;
    ASSERT_TRUE(Report<&OnPlayer>([](PlayerBattlePhaseRequest& m) { m.phase = 3; }));
    EXPECT_EQ(PlayerData::GetCappedPoints(), 77);
    EXPECT_EQ(wallet().GetResource1(), c.after[0]);
    EXPECT_EQ(wallet().GetResource2(), c.after[1]);
    EXPECT_EQ(wallet().GetResource3(), c.after[2]);
    EXPECT_EQ(wallet().GetPremium(), c.after[3]);
    EXPECT_EQ(log.Contains("wallet: server"), c.logged);
    const bool result = std::string(c.status) == "3";
    EXPECT_EQ(flow().IsReplyReceived(), true);  // the search's initial value, or the result's
    EXPECT_EQ(counter(BattleRecord::kLootTaken1), result ? 100 : 0);
    EXPECT_EQ(counter(BattleRecord::kBonusLoot1), result ? 50 : 0);
    EXPECT_EQ(counter(BattleRecord::kResultAmount1), result ? 5 : 0);
    EXPECT_EQ(counter(BattleRecord::kPointsChange), result ? 12 : 0);
    EXPECT_EQ(counter(BattleRecord::kResultCounters[0]), result ? 41 : 0);
  }
  // The result asks for the board value afterwards.
  ASSERT_TRUE(PumpUntil([this] { return !server_->CommandsOf(120014).empty(); }));
}

// The result's rank points go to the player data, which takes the rank
// they reach in the rank table as the player's rank tier.
TEST_F(FlowRepliesTest, AttackResultSetsTheRankTierFromItsRankPoints) {
  // Ranks 1 to 5 from 100, 200, ..., 500 points.
  TableGrid ranks;
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    ranks.push_back({n, "0", "0", "rank_" + n, std::to_string(100 * i), "0", "0", "0", "0", "0", "0", "end"});
  }
  WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kRankTable), ranks)});
  const struct {
    int32_t points;
    int32_t tier;
  } cases[] = {{450, 4}, {99, 0}, {500, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    Reply(210004, R"({"status":"3","sub_values":{"sub_value1":")" + std::to_string(c.points) +
                      R"(","reward_value6":"12"}})");
    ASSERT_TRUE(Report<&OnPlayer>([](PlayerBattlePhaseRequest& m) { m.phase = 3; }));
    EXPECT_EQ(counter(BattleRecord::kPointsChange), 12);
    EXPECT_EQ(PlayerData::GetRankPoints(), c.points);
    EXPECT_EQ(PlayerData::GetRankTier(), c.tier);
  }
}

TEST_F(FlowRepliesTest, LobbyResultSetsRewardsAndCreditsLoot) {
  MainSceneController::ReplaceAmounts({0, 0, 0, 0});
  Reply(410007, R"({"status":"3","res1":"7","res2":"0","res3":"0","premium":"0",
                    "battle_rewards":{"res1":"10","res2":"20","res3":"30"},"extra_amounts":{"res1":"7"}})");
  flow().AwaitReply();
  ASSERT_TRUE(Report<&OnLobby>([](LobbyBattleReportRequest& m) { m.phase = 3; }));
  EXPECT_EQ(counter(BattleRecord::kResultAmount1), 10);
  EXPECT_EQ(counter(BattleRecord::kResultAmount2), 20);
  EXPECT_EQ(counter(BattleRecord::kResultAmount3), 30);
  EXPECT_EQ(counter(BattleRecord::kLootTaken1), 7);
  EXPECT_EQ(wallet().GetResource1(), 7);
  EXPECT_TRUE(flow().IsReplyReceived());
}

// The search's reply brings resource 1, resource 2 and premium to the
// server's one at a time, never resource 3; a friendly battle keeps the
// wallet as it is.
TEST_F(FlowRepliesTest, OpponentReplySyncsPartOfTheWallet) {
  const char* found = R"({"battle_id":"5","opponent_id":"opp","name":"Rook","avatar":"a","level":"3",
      "flow_value":"180","clan_badge":"b7","res1":"150","res2":"200","res3":"999","premium":"9",
      "opponent_type":"3","opponent_variant":"2","opponent_value":"1"})";
  for (const bool friendly : {false, true}) {
    SCOPED_TRACE(friendly);
    RestartSession();
    BattleStatsModel::Instance().hasWon = true;
    flow().SetFriendly(friendly);
    MainSceneController::ReplaceAmounts({100, 200, 300, 5});
    Reply(210002, found);
    engine::LogCapture log;
    flow().RequestOpponent();
    Advance(1.0f);
    ASSERT_TRUE(PumpUntil([] { return flow().IsReplyReceived(); }));
    EXPECT_TRUE(flow().GetOpponent().opponentFound);
    EXPECT_EQ(flow().GetEnvironmentIndex(), 6);
    EXPECT_EQ(flow().GetOpponentMarker(), 1);
    EXPECT_EQ(flow().GetTimers().recordedTimeLimit, 180);
    EXPECT_EQ(flow().GetTimers().battleTimeLimit, 180);
    const PlayerSummary* opponent = FriendListService::Instance().GetTargetProfile();
    ASSERT_NE(opponent, nullptr);
    EXPECT_FALSE(opponent->inClan);  // a badge without a clan name
    EXPECT_EQ(wallet().GetResource1(), friendly ? 100 : 150);
    EXPECT_EQ(wallet().GetResource2(), 200);
    EXPECT_EQ(wallet().GetResource3(), 300);
    EXPECT_EQ(wallet().GetPremium(), friendly ? 5 : 9);
    EXPECT_EQ(log.Contains("wallet resource 1"), !friendly);
    EXPECT_FALSE(log.Contains("wallet resource 2"));
    EXPECT_EQ(log.Contains("wallet premium"), !friendly);
  }
}

// No clan war opponent tells the player, whose confirmation ends the battle
// early; the search counts as answered.
TEST_F(FlowRepliesTest, ClanWarWithoutOpponentTellsThePlayer) {
  Reply(320013, R"("none")");
  flow().AwaitReply();
  ASSERT_TRUE(Report<&OnWarOpponent>([](ClanWarAttackStartRequest& m) { m.targetUserId = "u-9"; }));
  EXPECT_FALSE(flow().GetOpponent().opponentFound);
  EXPECT_TRUE(flow().IsReplyReceived());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "#4517");
  EXPECT_EQ(boxes()[0].text, "#4678");
  EXPECT_FALSE(flow().GetResultAndHome().endedEarly);
  ASSERT_NE(PopupManager::Instance().GetMessageBox(), nullptr);
  PopupManager::Instance().GetMessageBox()->singleButton->Raise(UiEventKind::Click);
  EXPECT_TRUE(flow().GetResultAndHome().endedEarly);
}

// The clan war's result credits the loot the battle left in the record and
// records the battle; a marked battle's result records its battle at once.
TEST_F(FlowRepliesTest, ClanWarAndMarkedResultsRecordTheirBattles) {
  FriendBattleList::Instance().active = true;
  MainSceneController::ReplaceAmounts({0, 0, 0, 0});
  flow().SetCounter(BattleRecord::kLootTaken2, 25);
  Reply(320014, R"({"result":"3","res1":"0","res2":"25","res3":"0","premium":"0",
                    "loot_block":{"res1":"4","res2":"5","res3":"6"},"battle_entry":{"battle_id":"31","won":"yes"}})");
  flow().AwaitReply();
  ASSERT_TRUE(Report<&OnWarReport>([](ClanWarAttackResultRequest& m) { m.phase = 3; }));
  EXPECT_EQ(counter(BattleRecord::kResultAmount1), 4);
  EXPECT_EQ(counter(BattleRecord::kResultAmount3), 6);
  EXPECT_EQ(wallet().GetResource2(), 25);
  EXPECT_TRUE(flow().IsReplyReceived());
  ASSERT_EQ(FriendBattleList::Instance().entriesB.size(), 1u);
  EXPECT_EQ(FriendBattleList::Instance().summaryB.battlesA, 1);

  Reply(210019, R"({"battle_id":"32","won":"no"})");
  flow().AwaitReply();
  ASSERT_TRUE(Report<&OnMarked>([](MarkedBattleResultRequest&) {}));
  EXPECT_TRUE(flow().IsReplyReceived());
  ASSERT_EQ(FriendBattleList::Instance().entriesB.size(), 2u);
  EXPECT_EQ(FriendBattleList::Instance().entriesB[0].battleId, 32);
}

// The statistics come with the signed-in player's id, the other player's
// with the selected profile's; the own reply merges into the held table (a
// statistic it leaves out stays), the other player's replaces its table.
TEST_F(FlowRepliesTest, StatisticsLoadsFillTheirTables) {
  BattleStatsModel& stats = BattleStatsModel::Instance();
  stats.values.insert_or_assign("stat2", "old");
  server_->SetReply(120011, [](const FakeGameServer::Command& c) {
    const std::string user = c.params.Get<JsonObject>().at(std::string(ProtocolKeys::kPlayerId)).Get<std::string>();
    return FakeGameServer::Element(0, JsonObject{{"stat3", JsonData(user == "user-1" ? "5" : "9")}});
  });
  ServerApi::RequestBattleStats();
  EXPECT_FALSE(stats.loaded);
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return stats.loaded; }));
  EXPECT_TRUE(stats.values.contains("stat2")) << "left out by the reply, kept";
  EXPECT_EQ(stats.GetValue("stat3"), 5);

  PlayerSummary other;
  other.userId = "user-2";
  FriendListService::Instance().selectedPlayer = other;
  ServerApi::RequestProfileBattleStats();
  Advance(1.0f);
  ASSERT_TRUE(PumpUntil([&] { return stats.otherLoaded; }));
  ASSERT_NE(stats.otherValues.find("stat3"), nullptr);
  EXPECT_EQ(*stats.otherValues.find("stat3"), "9");
  EXPECT_EQ(stats.GetValue("stat3"), 5);
}

}  // namespace
}  // namespace game
