// The local server: its player file and campaign tables read or refused, the
// phase reports' order and shape checked, and the client against it through
// the real transport: the start-up from the first frame to the home scene, a
// campaign battle's three reports with the loot kept in the wallet, the
// command-log report, and the failure modes.

#include "tools/localserver/LocalServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <filesystem>
#include <functional>

#include "engine/io/Paths.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiBattle.h"
#include "game/base/BaseView.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/HangarBuilding.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/SquadSet.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/ServerConfig.h"
#include "game/flow/BootTestFixture_test.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonData.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/NetworkManager.h"
#include "game/platform/AccountSession.h"
#include "game/net/ServerCallParams.h"
#include "game/core/SessionCredentials.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/messages/state_flow/StateFlowStatusRequest.h"
#include "game/net/messages/battles/BattleReplayRequest.h"
#include "game/net/messages/battles/OpponentBaseRequest.h"
#include "game/net/messages/rewards/StoreBonusClaimRequest.h"
#include "game/net/messages/rewards/StoreBonusStateRequest.h"
#include "game/net/messages/player/PlayerDataRequest.h"
#include "game/net/messages/player/LoginSettingsRequest.h"
#include "game/net/messages/battles/DailyRewardClaimRequest.h"
#include "game/net/messages/battles/DailyRewardStateRequest.h"
#include "game/net/messages/home_battle/TimedEventStateRequest.h"
#include "game/net/messages/base/BuildingWorkStartRequest.h"
#include "game/net/messages/base/CatalogueObjectPlaceRequest.h"
#include "game/net/messages/board/BoardStateRequest.h"
#include "game/net/messages/board/BoardSyncRequest.h"
#include "game/net/messages/clan/ClanMemberDirectoryRequest.h"
#include "game/net/messages/clan_war/ClanWarSearchCancelRequest.h"
#include "game/net/messages/clan_war/ClanWarSearchRequest.h"
#include "game/net/messages/board/CommanderGrowthRequest.h"
#include "game/net/messages/commanders/CommanderTimeSkipRequest.h"
#include "game/net/messages/inbox/InboxSendTextRequest.h"
#include "game/net/messages/store/LocalizedNoticeRequest.h"
#include "game/net/messages/player/NicknameChangeRequest.h"
#include "game/net/messages/lobby/LobbyFlagRequest.h"
#include "game/net/messages/lobby/LobbyFullStateRequest.h"
#include "game/net/messages/lobby/LobbyKindEntriesRequest.h"
#include "game/net/messages/lobby/LobbyKindListRequest.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"
#include "game/net/messages/lobby/LobbyStateRequest.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/campaign/CampaignBattlePhaseRequest.h"
#include "game/net/messages/base/BuildingTaskStartRequest.h"
#include "game/net/messages/player/CounterPointsPurchaseRequest.h"
#include "game/net/messages/rewards/DailyUsageRequest.h"
#include "game/net/messages/rewards/DailyUsageSpendRequest.h"
#include "game/net/messages/player/PremiumPackPurchaseRequest.h"
#include "game/net/messages/rank/RankTimedEffectBuyRequest.h"
#include "game/net/messages/battles/TimedEffectBuyRequest.h"
#include "game/net/messages/campaign/CampaignProgressRequest.h"
#include "game/net/messages/home_battle/BattleResultChoiceRequest.h"
#include "game/net/messages/base/BuildingFinishNowRequest.h"
#include "game/net/messages/home_battle/HomeBattleAbilityUseRequest.h"
#include "game/net/messages/home_battle/HomeBattleEntryRequest.h"
#include "game/net/messages/home_battle/HomeBattleOwnRankRequest.h"
#include "game/net/messages/home_battle/HomeBattlePremiumCheckRequest.h"
#include "game/net/messages/home_battle/HomeBattlePremiumRequest.h"
#include "game/net/messages/home_battle/HomeBattleRankingRequest.h"
#include "game/net/messages/home_battle/HomeBattleResultRequest.h"
#include "game/net/messages/home_battle/HomeBattleRunPriceRequest.h"
#include "game/net/messages/home_battle/HomeBattleSelectRequest.h"
#include "game/net/messages/home_battle/HomeBattleSelectionRequest.h"
#include "game/net/messages/home_battle/HomeBattleStartRequest.h"
#include "game/net/messages/home_battle/HomeBattleStateRequest.h"
#include "game/net/messages/home_battle/HomeBattleUsedIdsRequest.h"
#include "game/net/messages/base/BaseLayoutListRequest.h"
#include "game/net/messages/player/BattleStatsRequest.h"
#include "game/net/messages/player/BoardValueRequest.h"
#include "game/net/messages/rewards/BonusClaimRequest.h"
#include "game/net/messages/clan/ClanSquadListRequest.h"
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"
#include "game/net/messages/player/ClanWarFlagRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/net/messages/base/EntryListRequest.h"
#include "game/net/messages/lobby/ClientSwitchRequest.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"
#include "game/net/messages/buffs/TimedBuffListRequest.h"
#include "game/net/messages/rewards/TimedRewardClaimRequest.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/scene/SceneBuilders.h"
#include "game/screens/MainSceneWindows.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

// The player file and campaign tables as the build copies them for the client.
const std::string kContentDir = LOCALSERVER_TEST_CONTENT_DIR;

using game::JsonData;
using game::JsonObject;
namespace K = game::ProtocolKeys;

class PlayerFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    const std::string path = ::testing::TempDir() + "/player_file_test.json";
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(PlayerFileTest, TheDemoPlayerReadsWithItsRepliesAndLayout) {
  std::string error;
  auto player = DemoPlayer::Load(engine::PathCombine(kContentDir, LocalServer::kPlayerFile), error);
  ASSERT_TRUE(player) << error;
  EXPECT_FALSE(player->nickname.empty());
  EXPECT_TRUE(player->replies.count(130001));
  EXPECT_GE(player->layout.size(), 5u);
  EXPECT_EQ(player->wallet, (Wallet{1500, 1200, 0, 250}));
  EXPECT_GT(player->starBonus[0], 0);
  EXPECT_TRUE(player->stageMode);
  EXPECT_FALSE(player->garrisons.empty()) << "the base starts with a garrison";
}

// An attack's opponent base (210003) brings one spawn entry bound to the
// base's first building, read by the client's own reader.
TEST_F(PlayerFileTest, TheDemoOpponentBaseCarriesAnEntryBoundToABuilding) {
  std::string error;
  auto player = DemoPlayer::Load(engine::PathCombine(kContentDir, LocalServer::kPlayerFile), error);
  ASSERT_TRUE(player) << error;
  const auto reply = player->replies.find(game::OpponentBaseRequest::kCommand);
  ASSERT_NE(reply, player->replies.end());
  game::OpponentBaseRequest base(nullptr);
  ASSERT_TRUE(base.ReadReply(&reply->second));
  ASSERT_EQ(base.pairListA.size(), 1u);
  EXPECT_EQ(base.pairListA[0].second, 1) << "bound to building 1";
}

TEST_F(PlayerFileTest, AFileOfAnotherShapeIsRefusedByName) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"replies": []})", "\"replies\" is not an object"},
      {R"({"replies": {"12a": {}}})", "\"12a\" is not a command number"},
      {R"({"replies": {"-4": {}}})", "\"-4\" is not a command number"},
      {R"({"layout": {}})", "\"layout\" is not a list"},
      {R"({"layout": [7]})", "a layout row is not a text"},
      {R"({"replies": {"130001": {"res1": "5", "res2": "x", "res3": "0", "premium": "0"}}})",
       "130001 reply's \"res2\" is not an amount"},
      {R"({"replies": {"130001": {"res1": "5", "res2": "1", "res3": "0"}}})", "\"premium\" is not an amount"},
      {R"({"star_bonus": {"res1": "10", "res2": "-1", "res3": "0"}})", "\"star_bonus\" needs \"res2\""},
      {R"({"star_bonus": 5})", "\"star_bonus\" needs \"res1\""},
      {R"({"stage_mode": []})", "\"stage_mode\" is not an object"},
      {R"({"stage_mode": {"entries": -1}})", "\"stage_mode\" needs \"entries\""},
      {R"({"stage_mode": {"owned_abilities": ["104"]}})", "needs \"owned_abilities\" as a list of ids"},
      {R"({"stage_mode": {"stage_rewards": {"x": {}}}})", "a reward of stage \"x\""},
      {R"({"lobby": []})", "\"lobby\" is not an object"},
      {R"({"lobby": {"troops": [[1, 2, 3, 4, 5]]}})", "\"lobby\" needs \"troops\""},
      {R"({"lobby": {"troops_required": "2"}})", "\"lobby\" needs \"troops_required\""},
      {R"({"rename_price": "600"})", "\"rename_price\" is not an amount"},
      {R"({"rename_price": -1})", "\"rename_price\" is not an amount"},
      {R"({"garrisons": [10]})", "\"garrisons\" is not an object"},
      {R"({"garrisons": {"10": [1, "3"]}})", "the garrison \"10\" is not a building id"},
      {R"({"garrisons": {"x": [1]}})", "the garrison \"x\" is not a building id"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DemoPlayer::Load(Write(c.text), error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  EXPECT_FALSE(DemoPlayer::Load("/nonexistent/player.json", error));
  EXPECT_NE(error.find("/nonexistent/player.json: cannot be read"), std::string::npos);
  EXPECT_THROW(LocalServer("/nonexistent"), std::runtime_error);
}

// The campaign tables beside the player file, and their faults named by
// file and line.
TEST(CampaignTablesTest, TheDemoTablesReadAndFaultyOnesAreRefusedByLine) {
  std::string error;
  auto demo = DemoCampaign::Load(kContentDir, error);
  ASSERT_TRUE(demo) << error;
  EXPECT_EQ(demo->stageCounts.size(), 2u);
  ASSERT_NE(demo->Find(1, 1), nullptr);
  EXPECT_EQ(demo->Find(3, 1), nullptr);

  const std::string chapters = "# c0,name,text,cost,count,id\n1,a,b,0,2,1\n";
  const struct {
    const char* name;
    std::string chapters;
    std::string stages;
    const char* says;
  } cases[] = {
      {"a chapter's count not a number", "1,a,b,0,two,1\n", "", "chapters.csv: line 1: column 4"},
      {"a chapter twice", "1,a,b,0,2,1\n1,a,b,0,2,1\n", "", "chapters.csv: line 2: chapter 1"},
      {"a stage's loot not a number", chapters, "1,1,,,m,0,1,5,x,0,1,0\n", "stages.csv: line 1: column 8"},
      {"a stage of an unknown chapter", chapters, "1,2,,,m,0,1,0,0,0,1,0\n", "stage 1 of chapter 2"},
      {"a stage past the chapter's count", chapters, "1,1,,,m,0,3,0,0,0,1,0\n", "stage 3 of chapter 1"},
      {"a stage twice", chapters, "1,1,,,m,0,1,0,0,0,1,0\n2,1,,,m,0,1,0,0,0,1,0\n", "stages.csv: line 2"},
      {"no stage at all", chapters, "# only a comment\n", "stages.csv: no stage"},
  };
  const std::string folder = ::testing::TempDir() + "/campaign_tables_test";
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder + "/chapters.csv") << c.chapters;
    std::ofstream(folder + "/stages.csv") << c.stages;
    EXPECT_FALSE(DemoCampaign::Load(folder, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::filesystem::remove(folder + "/stages.csv");
  EXPECT_FALSE(DemoCampaign::Load(folder, error));
  EXPECT_NE(error.find("stages.csv: cannot be read"), std::string::npos) << error;
  std::filesystem::remove_all(folder);
}

// The parameters of a phase report as the client's message writes them.
JsonData PhaseParams(int32_t phase, int32_t stars = 0, int32_t loot1 = 0, int64_t millis = 0, int32_t stage = 1) {
  game::CampaignBattlePhaseRequest m(nullptr);
  m.locationId = 1;
  m.missionId = stage;
  m.phase = phase;
  m.stars = stars;
  m.lootTaken[0] = loot1;
  m.unitsUsed.insert_or_assign(1, 3);
  m.battleMillis = millis;
  return *m.GetParams();
}

JsonData With(JsonData params, std::string_view key, JsonData value) {
  params.Get<JsonObject>().insert_or_assign(std::string(key), std::move(value));
  return params;
}

int64_t CodeOf(const JsonData& element) {
  const JsonData* code = element.Get<JsonObject>().find(K::kCode);
  return code != nullptr && code->If<int64_t>() != nullptr ? *code->If<int64_t>() : -1;
}

TEST(PhaseReportTest, ReportsOutOfOrderOrOfAnotherShapeAreRefusedWithTheirReason) {
  JsonData noKinds = PhaseParams(1);
  noKinds.Get<JsonObject>().erase(std::string(K::kKindTexts));
  const struct {
    const char* name;
    std::vector<JsonData> reports;  // all but the last are accepted
    const char* says;
  } cases[] = {
      {"a later phase first", {PhaseParams(2)}, "phase 2 without a battle begun by phase 1"},
      {"the final report of another stage", {PhaseParams(1), PhaseParams(3, 1, 0, 0, 2)}, "names stage 1-2"},
      {"the stars fall", {PhaseParams(1), PhaseParams(2, 2), PhaseParams(3, 1)}, "the stars fell from 2 to 1"},
      {"the time goes back", {PhaseParams(1, 0, 0, 5000), PhaseParams(3, 0, 0, 4000)}, "went back from 5000 ms"},
      {"a stage the campaign has not", {PhaseParams(1, 0, 0, 0, 9)}, "stage 9 of chapter 1 is not a stage"},
      {"a phase 4", {PhaseParams(4)}, "\"status\" is 4, outside 1..3"},
      {"four stars", {PhaseParams(1, 4)}, "\"stars\" is 4"},
      {"negative loot", {PhaseParams(1, 0, -5)}, "\"tally_a1\" is -5"},
      {"loot past the cap", {PhaseParams(1, 0, LocalServer::kMaxAmount + 1)}, "\"tally_a1\" is 10000001"},
      {"a count as text", {With(PhaseParams(1), K::kTallyB2, JsonData(std::string("7")))}, "\"tally_b2\" is not a whole"},
      {"no item list", {noKinds}, "\"kind_texts\" is not a list"},
      {"a unit count below 0",
       {With(PhaseParams(1), K::kUnitsUsed, JsonData(JsonObject{{"1", JsonData(-2)}}))},
       "\"units_used\" holds \"1\""},
      {"a commander id as text",
       {With(PhaseParams(1), K::kCommanderIds, JsonData(game::JsonList{JsonData(std::string("4"))}))},
       "\"commander_ids\" holds an id"},
      {"no parameters", {JsonData()}, "the parameters are not a dictionary"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalServer server(kContentDir);
    int32_t sequence = 1;
    for (size_t i = 0; i + 1 < c.reports.size(); ++i) {
      ASSERT_EQ(CodeOf(server.Reply(170002, sequence++, c.reports[i])), 0);
    }
    EXPECT_EQ(CodeOf(server.Reply(170002, sequence, c.reports.back())), LocalServer::kRefusedReport);
    const auto log = server.log();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(c.says), std::string::npos) << log.back();
    // A refused report changes nothing the player holds.
    EXPECT_EQ(server.wallet(), server.player().wallet);
    EXPECT_EQ(server.finishedBattles(), 0);
  }
}

TEST(PhaseReportTest, AStagesFirstBattleGrantsItsRewardCommanderInTheSecondReportOnce) {
  LocalServer server(kContentDir);
  const auto owns = [&server](int32_t id) {
    for (const auto& record : server.commanders().records()) {
      if (record.commanderId == id) return record.status == LocalCommander::kOwnedStatus;
    }
    return false;
  };
  // Stage 2 of chapter 2 (the proving yard) grants commander 2; stage 1-1 none.
  const auto second = [](int32_t chapter, int32_t stage) {
    JsonData p = PhaseParams(2, 0, 0, 3000, stage);
    p.Get<JsonObject>().insert_or_assign(std::string(K::kLocationId), JsonData(chapter));
    return p;
  };
  const auto first = [](int32_t chapter, int32_t stage) {
    JsonData p = PhaseParams(1, 0, 0, 0, stage);
    p.Get<JsonObject>().insert_or_assign(std::string(K::kLocationId), JsonData(chapter));
    return p;
  };
  const auto grantedIds = [](const JsonData& element) {
    game::CampaignBattlePhaseRequest reply(nullptr);
    EXPECT_TRUE(reply.ReadReply(element.Get<JsonObject>().find(K::kData)));
    EXPECT_EQ(reply.resultStatus, 2);
    return reply.resultIds.value_or(std::vector<int32_t>{});
  };
  ASSERT_FALSE(owns(2));
  int32_t sequence = 1;
  ASSERT_EQ(CodeOf(server.Reply(170002, sequence++, first(1, 1))), 0);
  EXPECT_TRUE(grantedIds(server.Reply(170002, sequence++, second(1, 1))).empty());
  ASSERT_EQ(CodeOf(server.Reply(170002, sequence++, first(2, 2))), 0);
  EXPECT_EQ(grantedIds(server.Reply(170002, sequence++, second(2, 2))), std::vector<int32_t>{2});
  EXPECT_TRUE(owns(2));
  // The next battle on the stage grants nothing more.
  ASSERT_EQ(CodeOf(server.Reply(170002, sequence++, first(2, 2))), 0);
  EXPECT_TRUE(grantedIds(server.Reply(170002, sequence++, second(2, 2))).empty());
}

TEST(PhaseReportTest, TheFinalReportSumsThePhasesAndTheProgressListsThePlayedStage) {
  LocalServer server(kContentDir);
  // A battle begun and never ended (the client went away) is abandoned by
  // the next one, its loot with it.
  ASSERT_EQ(CodeOf(server.Reply(170002, 1, PhaseParams(1, 0, 50, 0, 2))), 0);
  ASSERT_EQ(CodeOf(server.Reply(170002, 2, PhaseParams(1, 0, 10))), 0);
  ASSERT_EQ(server.log().size(), 1u);
  EXPECT_NE(server.log()[0].find("battle on stage 1-2 had no final report"), std::string::npos);
  ASSERT_EQ(CodeOf(server.Reply(170002, 3, PhaseParams(2, 1, 15, 3000))), 0);
  const JsonData final = server.Reply(170002, 4, With(PhaseParams(3, 2, 5, 9000), K::kTallyB4, JsonData(3)));
  ASSERT_EQ(CodeOf(final), 0);
  // Read by the client's own message.
  game::CampaignBattlePhaseRequest reply(nullptr);
  ASSERT_TRUE(reply.ReadReply(final.Get<JsonObject>().find(K::kData)));
  const Wallet start = server.player().wallet;
  const auto& bonus = server.player().starBonus;
  EXPECT_EQ(reply.resultStatus, 3);
  EXPECT_EQ(reply.resultValue1, 30);
  EXPECT_EQ(reply.rewardValue1, 2 * bonus[0]);
  EXPECT_EQ(reply.rewardValue2, 2 * bonus[1]);
  EXPECT_EQ(reply.serverWallet1, start[0] + 30 + 2 * bonus[0]);
  EXPECT_EQ(reply.serverWallet4, start[3] + 3);
  EXPECT_EQ(server.wallet()[0], reply.serverWallet1);
  EXPECT_EQ(server.finishedBattles(), 1);
  // A phase 2 after the final report belongs to no battle.
  EXPECT_EQ(CodeOf(server.Reply(170002, 5, PhaseParams(2))), LocalServer::kRefusedReport);
  EXPECT_FALSE(server.progressOf(1, 2));

  game::CampaignProgressRequest progress(nullptr);
  const JsonData list = server.Reply(170001, 6, JsonData());
  ASSERT_TRUE(progress.ReadReply(list.Get<JsonObject>().find(K::kData)));
  ASSERT_TRUE(progress.locations);
  ASSERT_EQ(progress.locations->size(), 1u);
  EXPECT_EQ(progress.locations->front().locationId, 1);
  ASSERT_EQ(progress.locations->front().missions.size(), 1u);
  EXPECT_EQ(progress.locations->front().missions.front().stars, 2);

  // The command-log report is kept as it came; one without its text is refused.
  game::JsonObject log{{std::string(K::kClientVersion), JsonData(std::string("3"))},
                       {std::string(K::kBattleId), JsonData(std::string("77"))},
                       {std::string(K::kReportText), JsonData(std::string("a\x01b"))}};
  EXPECT_EQ(CodeOf(server.Reply(210011, 7, JsonData(log))), 0);
  log.erase(std::string(K::kReportText));
  EXPECT_EQ(CodeOf(server.Reply(210011, 8, JsonData(log))), LocalServer::kRefusedReport);
  ASSERT_EQ(server.battleReports().size(), 1u);
  EXPECT_EQ(server.battleReports()[0].text, "a\x01b");
  EXPECT_EQ(server.battleReports()[0].battleId, "77");

  // A kept report is the replay of its battle, read by the client's own
  // message; a battle never reported has none (battle id 0).
  const struct {
    int64_t battleId;
    int64_t replyBattleId;
    const char* text;
  } replays[] = {{77, 77, "a\x01b"}, {78, 0, ""}};
  for (const auto& r : replays) {
    game::BattleReplayRequest replay(nullptr);
    replay.battleId = r.battleId;
    replay.clientVersion = 3;
    const JsonData element = server.Reply(replay.command, 9, replay.GetParams().value_or(JsonData()));
    ASSERT_EQ(CodeOf(element), 0);
    ASSERT_TRUE(replay.ReadReply(element.Get<game::JsonObject>().find(K::kData)));
    EXPECT_EQ(replay.replyBattleId, r.replyBattleId) << r.battleId;
    EXPECT_EQ(replay.reportText, r.text) << r.battleId;
  }
}

// The wave-defence mode's answers, read by the client's own messages, in
// the order a player meets them: the lobby, the loadout, a run with its
// drops and a won stage, an entry bought, the ranking and its reward. The
// wallet they change is the one the player data reports.
class StageModeAnswerTest : public ::testing::Test {
 protected:
  // The message's reply, from the parameters it writes itself; false when
  // the server refused them or the reply does not read.
  template <class M>
  bool Exchange(M& message, int64_t expectCode = 0) {
    const std::optional<JsonData> params = message.GetParams();
    const JsonData element = server_.Reply(message.command, sequence_++, params.value_or(JsonData()));
    if (CodeOf(element) != expectCode) return false;
    return expectCode != 0 || message.ReadReply(element.Get<JsonObject>().find(K::kData));
  }
  template <class M>
  std::unique_ptr<M> Ask() {
    auto message = std::make_unique<M>(nullptr);
    EXPECT_TRUE(Exchange(*message)) << message->command;
    return message;
  }
  LocalServer server_{kContentDir};
  int32_t sequence_ = 1;
};

// The commands the server-wait window and its neighbours send read the
// demo player's answers with the client's own messages.
TEST_F(StageModeAnswerTest, TheWaitsCommandsReadTheDemoPlayersAnswers) {
  const auto reads = [this](auto message, int32_t command) {
    SCOPED_TRACE(command);
    const auto it = server_.player().replies.find(command);
    ASSERT_NE(it, server_.player().replies.end());
    EXPECT_TRUE(message->ReadReply(&it->second));
  };
  reads(std::make_unique<game::BoardStateRequest>(nullptr), 430001);
  auto sync = std::make_unique<game::BoardSyncRequest>(nullptr);
  sync->mode = game::BoardSyncMode::Full;
  reads(std::move(sync), 430003);
  reads(std::make_unique<game::ClanWarSearchRequest>(nullptr), 320002);
  reads(std::make_unique<game::ClanWarSearchCancelRequest>(nullptr), 320003);
  reads(std::make_unique<game::InboxSendTextRequest>(nullptr), 420008);
  reads(std::make_unique<game::ClanMemberDirectoryRequest>(nullptr), 220029);
  reads(std::make_unique<game::LocalizedNoticeRequest>(nullptr), 270004);
  // The server feature switch is on.
  game::ClientSwitchRequest featureSwitch(nullptr);
  const auto it = server_.player().replies.find(game::ClientSwitchRequest::kCommand);
  ASSERT_NE(it, server_.player().replies.end());
  ASSERT_TRUE(featureSwitch.ReadReply(&it->second));
  EXPECT_EQ(featureSwitch.switchText.value_or(""), "1");
}

// What the HUD's refresh and handlers ask for reads with the client's own
// messages: the demo player's scripted answer where it has one, otherwise
// the answer the server gives every account (FakeGameServer::HudReply).
TEST_F(StageModeAnswerTest, TheHudsCommandsReadTheDemoPlayersAnswers) {
  const auto reads = [this](auto message) {
    SCOPED_TRACE(message->command);
    const auto it = server_.player().replies.find(message->command);
    if (it != server_.player().replies.end()) {
      EXPECT_TRUE(message->ReadReply(&it->second));
      return;
    }
    const std::optional<JsonData> element = game::FakeGameServer::HudReply(message->command);
    ASSERT_TRUE(element.has_value());
    EXPECT_EQ(CodeOf(*element), 0);
    EXPECT_TRUE(message->ReadReply(element->Get<JsonObject>().find(K::kData)));
  };
  reads(std::make_unique<game::BattleStatsRequest>(nullptr));
  reads(std::make_unique<game::EntryListRequest>(nullptr));
  reads(std::make_unique<game::TimedBuffListRequest>(nullptr));
  reads(std::make_unique<game::BaseLayoutListRequest>(nullptr));
  reads(std::make_unique<game::ExchangeStateRequest>(nullptr));
  reads(std::make_unique<game::ClanWarEntryStatusRequest>(nullptr));
  reads(std::make_unique<game::ClanWarSidesRequest>(nullptr));
  reads(std::make_unique<game::ClanWarFlagRequest>(nullptr));
  reads(std::make_unique<game::BoardValueRequest>(nullptr));
  reads(std::make_unique<game::ClanSquadListRequest>(nullptr));
  reads(std::make_unique<game::TimedRewardClaimRequest>(nullptr));
  reads(std::make_unique<game::BonusClaimRequest>(nullptr));
  // The local server's claims carry the run's premium.
  game::BonusClaimRequest claim(nullptr);
  const JsonData element = game::FakeGameServer::ClaimReply(250, 0);
  ASSERT_TRUE(claim.ReadReply(element.Get<JsonObject>().find(K::kData)));
  EXPECT_EQ(claim.premium, 250);
}

TEST_F(StageModeAnswerTest, TheLobbyTheLoadoutARunAndTheRankingAnswerFromTheDemoPlayer) {
  const Wallet start = server_.player().wallet;
  {
    SCOPED_TRACE("the lobby");
    const auto state = Ask<game::HomeBattleStateRequest>();
    EXPECT_EQ(state->attemptsLeft, 3);
    EXPECT_EQ(state->bestLevel, 0);
    EXPECT_EQ(state->startLevel, 1);
    EXPECT_EQ(Ask<game::HomeBattleRunPriceRequest>()->price, 30);
  }
  {
    SCOPED_TRACE("the loadout: a tap takes an ability out of its slot or into the first empty one");
    const auto loadout = Ask<game::HomeBattleSelectionRequest>();
    EXPECT_EQ(loadout->availableIds, (std::vector<int32_t>{104, 107, 127}));
    EXPECT_EQ(loadout->selectedIds, (std::vector<int32_t>{104, 107, 127}));
    EXPECT_EQ(loadout->selectionValue, 1700604800);
    game::BattleResultChoiceRequest buy(nullptr);
    buy.firstValue = 133;
    buy.kind = 50;
    ASSERT_TRUE(Exchange(buy));
    const struct {
      int32_t tapped;
      std::vector<int32_t> after;
    } taps[] = {{107, {104, 0, 127}}, {133, {104, 133, 127}}, {133, {104, 0, 127}}};
    for (const auto& tap : taps) {
      game::HomeBattleSelectRequest use(nullptr);
      use.itemId = tap.tapped;
      use.mode = 2;
      ASSERT_TRUE(Exchange(use));
      EXPECT_EQ(use.selectedIds, tap.after) << tap.tapped;
    }
    game::HomeBattleSelectRequest notOwned(nullptr);
    notOwned.itemId = 141;
    EXPECT_TRUE(Exchange(notOwned, game::FakeGameServer::StageMode::kRefused));
  }
  {
    SCOPED_TRACE("a run: its start takes an entry, a won stage pays its reward");
    const auto entry = Ask<game::HomeBattleEntryRequest>();
    EXPECT_EQ(entry->resource1, start[0]);
    EXPECT_EQ(entry->resource2, start[1]);
    game::HomeBattleStartRequest stage(nullptr);
    stage.level = 1;
    ASSERT_TRUE(Exchange(stage));
    EXPECT_EQ(stage.premium, start[3] - 50);
    EXPECT_EQ(stage.battleId, 1);
    game::HomeBattleUsedIdsRequest drops(nullptr);
    drops.idsKind1 = {10, 5};
    drops.idsKind2 = {7};
    drops.idsKind4 = {2};
    ASSERT_TRUE(Exchange(drops));
    EXPECT_EQ(drops.serverWallet1, start[0] + 15);
    EXPECT_EQ(drops.serverWallet4, start[3] - 48);
    game::HomeBattleResultRequest result(nullptr);
    result.won = 1;
    result.level = 1;
    result.battleId = 2;
    EXPECT_TRUE(Exchange(result, game::FakeGameServer::StageMode::kRefused)) << "not the stage's attempt";
    result.battleId = 1;
    ASSERT_TRUE(Exchange(result));
    EXPECT_EQ(result.resource1Gain, 300);
    EXPECT_EQ(result.resource2Gain, 200);
    EXPECT_EQ(result.counterGain, 5);
    EXPECT_EQ(result.serverWallet1, start[0] + 15 + 300);
    EXPECT_EQ(result.serverWallet2, start[1] + 7 + 200);
    EXPECT_EQ(result.counterPoints, 5);
    EXPECT_EQ(result.cappedPoints, 1);
    EXPECT_EQ(server_.wallet()[1], start[1] + 207);
    const auto after = Ask<game::HomeBattleStateRequest>();
    EXPECT_EQ(after->attemptsLeft, 2);
    EXPECT_EQ(after->bestLevel, 1);
  }
  {
    SCOPED_TRACE("an entry bought for its price");
    EXPECT_EQ(Ask<game::HomeBattlePremiumCheckRequest>()->premium, start[3] - 48 - 30);
    EXPECT_EQ(Ask<game::HomeBattleStateRequest>()->attemptsLeft, 3);
  }
  {
    SCOPED_TRACE("the ranking, and its reward claimed once");
    const auto ranking = Ask<game::HomeBattleRankingRequest>();
    ASSERT_EQ(ranking->entries.size(), 2u);
    EXPECT_EQ(ranking->entries[0].position, 1);
    EXPECT_EQ(ranking->entries[0].nickname, "Iron Warden");
    EXPECT_EQ(ranking->entries[0].GetStageValue(), 2);
    EXPECT_EQ(ranking->entries[1].position, 2);
    const auto own = Ask<game::HomeBattleOwnRankRequest>();
    EXPECT_EQ(own->position, 3);
    EXPECT_EQ(own->rewardPremium, 20);
    EXPECT_EQ(own->endTime, 1700604800);
    const int32_t premium = start[3] - 78;
    EXPECT_EQ(Ask<game::HomeBattlePremiumRequest>()->premium, premium + 20);
    EXPECT_EQ(Ask<game::HomeBattlePremiumRequest>()->premium, premium + 20);
    game::HomeBattleAbilityUseRequest closed(nullptr);
    closed.battleId = 1;
    EXPECT_TRUE(Exchange(closed));
  }
  // The player data reports the wallet the mode moved.
  const JsonData data = server_.Reply(130001, sequence_++, JsonData());
  const JsonObject& amounts = data.Get<JsonObject>().find(K::kData)->Get<JsonObject>();
  EXPECT_EQ(amounts.find(K::kPremium)->Get<std::string>(), std::to_string(start[3] - 58));
}

// Building work bought short is paid from the run's wallet; a premium the
// wallet does not hold is refused and takes nothing.
// The lobby's line-ups change with the run: members join up to the size
// asked, the confirm takes only full line-ups, a paid refresh hands out new
// keys for the run's premium, and the reset empties the line-ups again.
// The restart asks for the stage again: the server charges the stage's
// restart price (the battle table's), so that the premium its reply
// carries agrees with what the client spent; a stage won again after it
// was bought back pays nothing more.
TEST_F(StageModeAnswerTest, AStageBoughtBackIsChargedItsPriceAndPaysItsRewardOnce) {
  const Wallet start = server_.player().wallet;
  Ask<game::HomeBattleEntryRequest>();
  int32_t attempt = 0;
  const auto startStage = [&](int32_t level, int64_t premium) {
    game::HomeBattleStartRequest stage(nullptr);
    stage.level = level;
    ASSERT_TRUE(Exchange(stage));
    EXPECT_EQ(stage.premium, premium) << "stage " << level;
    attempt = stage.battleId;
  };
  const auto win = [&](int32_t level, int32_t gain1) {
    game::HomeBattleResultRequest result(nullptr);
    result.won = 1;
    result.level = level;
    result.battleId = attempt;
    ASSERT_TRUE(Exchange(result));
    EXPECT_EQ(result.resource1Gain, gain1) << "stage " << level;
  };
  startStage(1, start[3]);
  win(1, 300);
  startStage(2, start[3]);
  startStage(2, start[3] - 20);  // bought back during the fight
  win(2, 600);
  startStage(2, start[3] - 40);  // bought back after it was won
  win(2, 0);
  startStage(1, start[3] - 50);  // an earlier stage, at its own price
  EXPECT_EQ(server_.wallet()[3], start[3] - 50);
  EXPECT_EQ(server_.wallet()[0], start[0] + 900);
  // A new run starts afresh: its first stage is no restart and pays again.
  Ask<game::HomeBattleEntryRequest>();
  startStage(1, start[3] - 50);
  win(1, 300);
}

TEST_F(StageModeAnswerTest, TheLobbysLineupsChangeWithAddsRemovesRefreshesAndTheConfirm) {
  namespace P = game::ProtocolKeys;
  const auto full = [this] {
    auto m = std::make_unique<game::LobbyFullStateRequest>(nullptr);
    m->mode = 1;  // with the candidates
    EXPECT_TRUE(Exchange(*m));
    return m;
  };
  auto state = full();
  EXPECT_EQ(state->head[0], 0) << "not confirmed";
  EXPECT_EQ(state->head[1], -1) << "open";
  EXPECT_EQ(state->head[7], 2);
  EXPECT_EQ(state->head[10], 1);
  ASSERT_EQ(state->lists.unitPicks.size(), 4u);
  EXPECT_EQ(state->extras.size(), 2u);

  const auto add = [this](std::string_view kind, int32_t key) {
    game::LobbyKindEntriesRequest m(nullptr);
    m.kind = std::string(kind);
    m.selectText = std::to_string(key);
    EXPECT_TRUE(Exchange(m));
    return m.number;
  };
  const auto confirm = [this] {
    game::LobbyFlagRequest m(nullptr);
    EXPECT_TRUE(Exchange(m));
    return m.resultValue;
  };
  EXPECT_EQ(add(P::kLobbyUnitKind, 101), 1);
  EXPECT_EQ(add(P::kLobbyUnitKind, 101), 0) << "already in the line-up";
  EXPECT_EQ(add(P::kLobbyUnitKind, 102), 1);
  EXPECT_EQ(add(P::kLobbyUnitKind, 103), 0) << "the troop line-up is full";
  EXPECT_EQ(confirm(), 0) << "no commander yet";
  game::LobbySelectionUpdateRequest remove(nullptr);
  remove.kind = std::string(P::kLobbyUnitKind);
  remove.entryId = "102";
  ASSERT_TRUE(Exchange(remove));
  EXPECT_EQ(remove.number, 1);
  ASSERT_EQ(remove.lists.unitEntries.size(), 1u);
  EXPECT_EQ(remove.lists.unitPicks[1].extra, 0) << "the candidate is free again";
  EXPECT_EQ(add(P::kLobbyUnitKind, 103), 1);
  EXPECT_EQ(add(P::kLobbyCommanderKind, 201), 1);
  EXPECT_EQ(confirm(), 1);
  state = full();
  EXPECT_EQ(state->head[0], 1) << "confirmed";
  EXPECT_EQ(state->lists.unitEntries.size(), 2u);

  const int64_t premium = server_.wallet()[3];
  game::LobbyKindListRequest refresh(nullptr);
  refresh.kindText = std::string(P::kYesText);
  ASSERT_TRUE(Exchange(refresh));
  EXPECT_EQ(refresh.premiumSpent, 20);
  EXPECT_EQ(server_.wallet()[3], premium - 20);
  ASSERT_EQ(refresh.troopOffers.size(), 4u);
  EXPECT_GT(refresh.troopOffers[0].value3, 201) << "new keys";

  auto reset = Ask<game::LobbyStateRequest>();
  EXPECT_EQ(reset->openState, 0);
  EXPECT_TRUE(reset->troopEntries.empty());
  EXPECT_TRUE(reset->commanderEntries.empty());
  EXPECT_EQ(reset->stateValue6, 2);
}

TEST_F(StageModeAnswerTest, BuildingWorkBoughtShortIsPaidFromTheRunsWallet) {
  const Wallet start = server_.player().wallet;
  const struct {
    int32_t premium;
    int64_t code;
    int64_t premiumAfter;
  } cases[] = {{20, 0, start[3] - 20}, {static_cast<int32_t>(start[3]), game::FakeGameServer::StageMode::kRefused,
                                        start[3] - 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.premium);
    game::BuildingFinishNowRequest skip(nullptr);
    skip.buildingId = 2;
    skip.premiumAmount = c.premium;
    skip.extraValue = 3600;
    ASSERT_TRUE(Exchange(skip, c.code));
    if (c.code == 0) {
      EXPECT_EQ(skip.replyWallet4, std::to_string(c.premiumAfter));
    }
    EXPECT_EQ(server_.wallet()[3], c.premiumAfter);
  }
}

// A commander's rest freed from the battle screen is paid from the run's
// wallet at the price the request carries; a price beyond it is refused.
TEST_F(StageModeAnswerTest, ACommandersRestFreedInBattleIsPaidFromTheRunsWallet) {
  const Wallet start = server_.player().wallet;
  const struct {
    int32_t price;
    int64_t code;
    int64_t premiumAfter;
  } cases[] = {{5, 0, start[3] - 5},
               {static_cast<int32_t>(start[3]), game::FakeGameServer::StageMode::kRefused, start[3] - 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    game::CommanderTimeSkipRequest skip(nullptr);
    skip.commanderId = 1;
    skip.premium = c.price;
    ASSERT_TRUE(Exchange(skip, c.code));
    if (c.code == 0) {
      EXPECT_EQ(skip.replyPremium, c.premiumAfter);
    }
    EXPECT_EQ(server_.wallet()[3], c.premiumAfter);
  }
  game::CommanderGrowthRequest boardStart(nullptr);
  boardStart.entryId = 3;
  ASSERT_TRUE(Exchange(boardStart));
  EXPECT_GT(boardStart.status, 0) << "the board battle starts";
}

TEST_F(StageModeAnswerTest, ARenameIsRefusedOrLeftAloneUnlessTheWalletPaysIt) {
  ASSERT_EQ(server_.player().renamePrice, 600);
  const Wallet start = server_.player().wallet;
  ASSERT_LT(start[3], 600) << "the demo player cannot pay a rename";
  const struct {
    std::string name;
    int32_t status;
  } cases[] = {{"", -1}, {"abcdefghijklmnopq", -1}, {"Nova", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game::NicknameChangeRequest rename(nullptr);
    rename.nickname = c.name;
    ASSERT_TRUE(Exchange(rename));
    EXPECT_EQ(rename.status, c.status);
    EXPECT_EQ(server_.wallet(), start);
  }
}

TEST_F(StageModeAnswerTest, TheStoreBonusClaimAnswersWithTheRunsPremium) {
  game::StoreBonusClaimRequest claim(nullptr);
  ASSERT_TRUE(Exchange(claim));
  EXPECT_EQ(claim.walletPremium, server_.wallet()[3]);}

// The player's info and data both answer the run's points: the client sets
// its points from whichever reply comes last, so they must agree.
TEST_F(StageModeAnswerTest, ThePlayersInfoAndDataAnswerTheRunsPoints) {
  ASSERT_GT(server_.cappedPoints(), 0) << "the demo holds capped points";
  const auto info = Ask<game::LoginSettingsRequest>();
  const auto data = Ask<game::PlayerDataRequest>();
  EXPECT_EQ(info->cappedPoints, server_.cappedPoints());
  EXPECT_EQ(info->counterPoints, server_.counterPoints());
  ASSERT_TRUE(data->cappedPoints.has_value());
  EXPECT_EQ(*data->cappedPoints, server_.cappedPoints());
  EXPECT_EQ(data->wallet4, server_.wallet()[3]);
}

// The tour's store bonus: staged, the status reads as a running bonus on
// the pack until its end on the run's clock; put back, as the file has it.
TEST_F(StageModeAnswerTest, AStoreBonusRunsOnAPackUntilItIsPutBack) {
  server_.SetRunClock([] { return int64_t{1'000'000}; });
  server_.StageStoreBonusForSetup(1, 600);
  const auto running = Ask<game::StoreBonusStateRequest>();
  EXPECT_EQ(running->bonusState, 1);
  EXPECT_EQ(running->packageId, 1);
  EXPECT_EQ(running->bonusEndTime, 1'000'600);
  EXPECT_GT(running->bonusValue, 0);
  server_.StageStoreBonusForSetup(1, 0);
  const auto back = Ask<game::StoreBonusStateRequest>();
  EXPECT_EQ(back->bonusState, 0);
  EXPECT_EQ(back->packageId, 0);
  EXPECT_EQ(back->bonusEndTime, 0);
}

// The job's courier: the file's next visit until a staging makes it due on
// the run's clock.
TEST_F(StageModeAnswerTest, TheCouriersVisitIsTheFilesUntilStagedDue) {
  server_.SetRunClock([] { return int64_t{1'000'000}; });
  EXPECT_EQ(Ask<game::StateFlowStatusRequest>()->flowValue1, 1'700'003'600);
  server_.StageCourierDueForSetup(0);
  EXPECT_EQ(Ask<game::StateFlowStatusRequest>()->flowValue1, 1'000'000);
}

// The tour's statistic set-up: each step sets (or takes out) one statistic
// of the player's reply, says what it held, and the client's own message
// reads the reply as set; the last step puts the file's value back.
TEST_F(StageModeAnswerTest, AStatisticIsSetAndPutBackAsTheClientReadsIt) {
  const std::string wins = "stat9";
  const struct {
    std::optional<std::string> value, before;
  } steps[] = {
      {"1", "0"},                    // the demo's no won battle, one now
      {std::nullopt, "1"},           // taken out of the reply
      {"0", std::nullopt},           // back as the file has it
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.value.value_or("none"));
    EXPECT_EQ(server_.SetStatisticForSetup(wins, step.value), step.before);
    const auto read = Ask<game::BattleStatsRequest>();
    const std::string* held = read->statValues.find(wins);
    EXPECT_EQ(held != nullptr ? std::optional<std::string>(*held) : std::nullopt, step.value);
    EXPECT_EQ(read->statValues.size(), server_.player().replies.at(120011).If<JsonObject>()->size() -
                                           (step.value ? 0 : 1))
        << "the other statistics stay";
  }
}

// The store's purchases are priced from the tables beside the player file
// and paid from the run's wallet, each reply carrying the wallet after it;
// an offer the tables do not list, a sale the demo does not run or a price
// the wallet does not hold is refused and takes nothing.
TEST_F(StageModeAnswerTest, TheStoresPurchasesArePricedFromItsTablesAndPaidFromTheRunsWallet) {
  using game::FakeGameServer;
  const Wallet start = server_.player().wallet;
  ASSERT_EQ(start, (Wallet{1500, 1200, 0, 250}));
  const auto pack = [this](int32_t resource, int32_t amount, int32_t sizeCode, int32_t sale, int64_t code) {
    game::PremiumPackPurchaseRequest message(nullptr);
    message.packValue1 = resource;
    message.packValue2 = amount;
    message.packValue3 = sizeCode;
    message.packValue4 = sale;
    EXPECT_TRUE(Exchange(message, code));
    return message.replyWallet4.value_or("");
  };
  // 100 of resource 1 from its 10 % pack: ceil(100 x 0.05 + 1) = 6 premium.
  EXPECT_EQ(pack(1, 100, 1, 0, 0), "244");
  EXPECT_EQ(server_.wallet(), (Wallet{1600, 1200, 0, 244}));
  // 40 capped points from their fill-up pack: ceil(40 x 0.05 + 1) = 3.
  const int64_t cappedBefore = server_.cappedPoints();
  EXPECT_EQ(pack(4, 40, 3, 0, 0), "241");
  EXPECT_EQ(server_.cappedPoints(), cappedBefore + 40);
  const struct {
    const char* name;
    int32_t resource, amount, sizeCode, sale;
  } refused[] = {{"no half pack of resource 1", 1, 100, 2, 0},
                 {"a sale the store does not run", 1, 100, 1, 20},
                 {"no amount", 2, 0, 2, 0},
                 {"more than the wallet pays", 2, 9'000'000, 2, 0}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    pack(r.resource, r.amount, r.sizeCode, r.sale, FakeGameServer::StageMode::kRefused);
  }
  EXPECT_EQ(server_.wallet(), (Wallet{1600, 1200, 0, 241}));

  // Counter points: the store's counter offer, 5 for 30.
  game::CounterPointsPurchaseRequest points(nullptr);
  ASSERT_TRUE(Exchange(points));
  EXPECT_EQ(points.counterPoints, 5);
  EXPECT_EQ(points.replyWallet4, "211");
  points.offerId = "no.such.offer";
  ASSERT_TRUE(Exchange(points, FakeGameServer::StageMode::kRefused));

  // The daily video: three a day, two premium each.
  for (int32_t use = 1; use <= 4; ++use) {
    SCOPED_TRACE(use);
    game::DailyUsageSpendRequest video(nullptr);
    ASSERT_TRUE(Exchange(video, use <= 3 ? 0 : FakeGameServer::StageMode::kRefused));
    if (use <= 3) {
      EXPECT_EQ(video.premium, 211 + 2 * use);
    }
  }
  const auto state = Ask<game::DailyUsageRequest>();
  EXPECT_EQ(state->remaining, 0);
  EXPECT_EQ(state->thirdCounter, 2);
  EXPECT_EQ(server_.wallet()[3], 217);
}

// The timed effects run from now, or on from a running one's end; a group
// stays locked for its lock days. A building's timed task pays its level's cost.
TEST_F(StageModeAnswerTest, TimedEffectsAndTasksArePaidFromTheRunsWallet) {
  using game::FakeGameServer;
  // The end time is on the run's clock, which the client syncs to.
  constexpr int64_t now = 1'700'000'000;
  server_.SetRunClock([] { return now; });
  game::TimedEffectBuyRequest first(nullptr);
  first.effectId = 1;  // 1.5 days for 1 premium, locked for a day
  ASSERT_TRUE(Exchange(first));
  EXPECT_EQ(first.effectEndTime, now + 129600);
  EXPECT_EQ(first.replyWallet4, "249");
  first.effectId = 8;
  ASSERT_TRUE(Exchange(first, FakeGameServer::StageMode::kRefused)) << "the group is locked";
  game::RankTimedEffectBuyRequest second(nullptr);
  second.effectId = 2;  // 30 premium
  ASSERT_TRUE(Exchange(second));
  EXPECT_EQ(second.walletPremium, 219);
  second.effectId = 99;
  ASSERT_TRUE(Exchange(second, FakeGameServer::StageMode::kRefused));

  // Building 2 is a refinery at level 1: 150 of resource 2.
  game::BuildingTaskStartRequest task(nullptr);
  task.buildingId = 2;
  ASSERT_TRUE(Exchange(task));
  EXPECT_EQ(task.replyWallet2, "1050");
  task.buildingId = 99;
  ASSERT_TRUE(Exchange(task, FakeGameServer::StageMode::kRefused));
  EXPECT_EQ(server_.wallet(), (Wallet{1500, 1050, 0, 219}));
}

// The battle hub's daily run finishes once into the run's wallet and then
// waits its time, in which a second finish is refused; the event run
// counts its time down.
TEST_F(StageModeAnswerTest, TheDailyRunFinishesOnceAndTheEventRunCountsDown) {
  const auto& runs = *server_.player().hubRuns;
  EXPECT_EQ(Ask<game::DailyRewardStateRequest>()->rewardState, game::RunState::Running);
  const int64_t before = server_.wallet()[1];
  const auto finish = Ask<game::DailyRewardClaimRequest>();
  EXPECT_EQ(finish->secondsLeft, runs.dailyWaitSeconds);
  EXPECT_EQ(finish->wallet2, before + runs.dailyReward);
  EXPECT_EQ(server_.wallet()[1], before + runs.dailyReward);
  const auto waiting = Ask<game::DailyRewardStateRequest>();
  EXPECT_EQ(waiting->rewardState, game::RunState::Finished);
  EXPECT_GE(waiting->secondsLeft, runs.dailyWaitSeconds - 1);
  EXPECT_EQ(waiting->usedCount, 1);
  game::DailyRewardClaimRequest again(nullptr);
  EXPECT_TRUE(Exchange(again, game::FakeGameServer::StageMode::kRefused));
  EXPECT_EQ(server_.wallet()[1], before + runs.dailyReward) << "refused: nothing paid";
  const auto event = Ask<game::TimedEventStateRequest>();
  EXPECT_EQ(event->status, game::RunState::Finished);
  EXPECT_GE(event->remainingSeconds, runs.eventSeconds - 1);
}

// A building the player places is paid from the run's wallet at its
// level-1 cost and stands in the layout a reload gets; an unknown type or a
// cost above the wallet is refused and books nothing.
TEST_F(StageModeAnswerTest, APlacedBuildingIsPaidAndJoinsTheLayout) {
  const Wallet start = server_.player().wallet;
  const size_t rows = server_.player().layout.size();
  const auto layout = [this] { return server_.layout().size(); };
  const struct {
    const char* name;
    int32_t type;
    int64_t code;
    int64_t resource2After;
  } cases[] = {{"a refinery costs 150 of resource 2", 2, 0, start[1] - 150},
               {"an unknown type", 4000, game::FakeGameServer::StageMode::kRefused, start[1] - 150}};
  size_t booked = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game::BuildingWorkStartRequest place(nullptr);
    place.isNew = true;
    place.typeId = c.type;
    place.buildingId = 90;
    place.gridX = 12;
    place.gridY = 14;
    const JsonData element = server_.Reply(place.command, sequence_++, place.GetParams().value_or(JsonData()));
    EXPECT_EQ(CodeOf(element), c.code);
    EXPECT_EQ(server_.wallet()[1], c.resource2After);
    booked += c.code == 0 ? 1 : 0;
    EXPECT_EQ(layout(), rows + booked);
  }
  game::CatalogueObjectPlaceRequest object(nullptr);
  object.buildingId = 91;
  object.SetTypeId(751);
  ASSERT_EQ(CodeOf(server_.Reply(object.command, sequence_++, object.GetParams().value_or(JsonData()))), 0);
  EXPECT_EQ(layout(), rows + 2) << "the flag of the special buildings";
  EXPECT_EQ(server_.layout().back(), "91|751|1|0|0");
}

// The start-up sequence as the client runs it, against the local server
// alone: the fixture's own fake server stays unused once the bootstrap has
// handed the client the local server's endpoints.
class LocalBootTest : public game::BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    local_ = std::make_unique<LocalServer>(kContentDir);
    local_->PointClientAtIt();
  }
  void TearDown() override {
    local_.reset();
    BootFixture::TearDown();
  }

  bool RunToHome() {
    Boot();
    for (int i = 0; i < 6000 && homeLoads_ == 0; ++i) {
      Tick(0.05f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return homeLoads_ > 0;
  }

  // Frames of 50 ms until the condition holds.
  bool TickUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 4000 && !done(); ++i) {
      Tick(0.05f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }

  // Phases 1 to 3 of a battle on stage 1-1: loot of resource 1 before each
  // report, two stars at the end.
  void PlayStageOne(const std::array<int32_t, 3>& loot) {
    game::GameFlowController& flow = game::GameFlowController::Instance();
    game::CampaignProgressModel::Instance().currentChapter = 1;
    game::CampaignProgressModel::Instance().currentStage = 1;
    for (int32_t phase = 1; phase <= 3; ++phase) {
      flow.BattleRecordForTesting().counters[game::BattleRecord::kLootSinceReport1] = loot[static_cast<size_t>(phase - 1)];
      if (phase == 3) flow.TallyForTesting().starFlags = {1, 1, 0};
      flow.CampaignPhase(phase);
      const size_t sent = static_cast<size_t>(phase);
      ASSERT_TRUE(TickUntil([&] { return local_->core().CommandsOf(170002).size() >= sent; }));
    }
    ASSERT_TRUE(TickUntil([&] { return flow.IsReplyReceived() && local_->finishedBattles() == 1; }));
  }

  const LocalServer& server() const { return *local_; }
  std::unique_ptr<LocalServer> local_;
};

TEST_F(LocalBootTest, TheClientBootsToTheHomeSceneOnWhatTheLocalServerServes) {
  NewSession();
  const bool home = RunToHome();
  std::string arrived;
  for (const auto& r : local_->core().signedRequests()) arrived += r.path + (r.signatureOk ? " ok " : " BAD ");
  for (const auto& a : server_->arrivals()) arrived += " fixture:" + a;
  ASSERT_TRUE(home) << "the boot stopped at step " << (boot_ ? boot_->step : -1) << ": " << arrived;
  EXPECT_FALSE(game::AccountSession::Instance().GetUserId().empty());
  // The player file's wallet arrived with the start-up data.
  EXPECT_EQ(game::MainSceneController::GetWallet().GetResource1(), 1500);
  EXPECT_EQ(game::GameFlowController::Instance().GetMode(), game::GameMode::None);
  // Nothing reached the fixture's own server but the local server's.
  EXPECT_EQ(server_->batchCount(), 0u);
  EXPECT_FALSE(local_->core().CommandsOf(130001).empty());
  // Every link a window opens leads to a page (an empty one opens nothing).
  for (int link = 0; link < game::ServerConfig::kLinkCount; ++link) {
    EXPECT_NE(game::ServerConfig::GetLink(link).find("://"), std::string::npos) << "link " << link;
  }
}

// The account calls beside the login's machine answer with a result, as
// every account reply does: the avatar changed, the web user id (the blank
// value, also after a report: the platform sign-in takes it as its result),
// the report taken.
TEST_F(LocalBootTest, TheAvatarAndWebUserIdCallsAnswerWithTheirResult) {
  NewSession();
  ASSERT_TRUE(RunToHome());
  game::AccountSession& session = game::AccountSession::Instance();
  const std::string user = session.GetUserId();
  const auto call = [&](std::string_view path, game::GenericParameters params) {
    std::string reply = "<none>";
    bool done = false;
    game::NetworkManager::Instance().SendGeneric(
        game::ServerConfig::GetAccountUrls(), path, std::move(params), session.GetRequestSigningSuffix(),
        [&](game::GenericServerRequest& r) {
          reply = r.GetReplyText();
          done = true;
        },
        5);
    EXPECT_TRUE(TickUntil([&] { return done; })) << path;
    return reply;
  };
  namespace K = game::ProtocolKeys;
  const std::string uid(K::kUserId);
  EXPECT_EQ(call(game::ServerConfig::kWebUserIdPath, {{uid, user}}), R"({"result":"ok"})");
  EXPECT_EQ(call(game::ServerConfig::kWebUserIdReportPath, {{uid, user}, {std::string(K::kWebUserId), "w-7"}}),
            R"({"result":"ok"})");
  EXPECT_EQ(call(game::ServerConfig::kWebUserIdPath, {{uid, user}}), R"({"result":"ok"})");
  EXPECT_EQ(call(game::ServerConfig::kAvatarChangePath, {{uid, user}, {std::string(K::kAvatar), "12"}}),
            R"({"result":{"avatar":"12"}})");
  EXPECT_EQ(call(game::ServerConfig::kAvatarChangePath, {{uid, "nobody"}, {std::string(K::kAvatar), "12"}}),
            R"({"result":"unknown_account"})");
}

// The keepalives of a session: the first, at the login, reports the new
// session; the local server's reply confirms it, so the next ones report it
// unchanged, and in the main scene every third is a full one.
TEST_F(LocalBootTest, TheFirstKeepaliveReplyConfirmsTheSessionAndOnlyEveryThirdIsFull) {
  game::SceneBuilders::RegisterAll();
  game::MainSceneWindows::RegisterAll();
  NewSession();
  Boot();
  for (int i = 0; i < 8000 && !game::SceneRefs::sceneController; ++i) {
    Tick(0.05f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(game::SceneRefs::sceneController) << "the main scene was not built";
  const std::string keepalivePath = "/" + std::string(game::ServerConfig::kKeepalivePath);
  const auto keepalives = [&] {
    std::vector<std::string> rounds;
    for (const auto& r : local_->core().signedRequests()) {
      if (r.path != keepalivePath) continue;
      std::string round;
      for (std::string_view key : {game::ProtocolKeys::kSessionChanged, game::ProtocolKeys::kSceneState}) {
        for (const auto& [k, v] : r.params) {
          if (k == key) round += v;
        }
      }
      rounds.push_back(round);
    }
    return rounds;
  };
  // Idle at home: a keepalive every 10 s of the clock.
  for (int i = 0; i < 20000 && keepalives().size() < 5; ++i) {
    Tick(0.05f);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  const std::vector<std::string> rounds = keepalives();
  ASSERT_GE(rounds.size(), 5u);
  // The login's (changed, outside the main scene), then 2 (full), 1, 1, 2.
  EXPECT_EQ(std::vector<std::string>(rounds.begin(), rounds.begin() + 5),
            (std::vector<std::string>{"11", "02", "01", "01", "02"}));
  const game::ServerCallParams& params = game::ServerCallParams::Instance();
  EXPECT_EQ(params.ConfirmedSessionValue, game::SessionCredentials::SessionToken());
  EXPECT_EQ(params.StatusFlags, 0);
}

TEST_F(LocalBootTest, TheMainSceneLaysOutTheHomeBaseOfThePlayerFile) {
  game::SceneBuilders::RegisterAll();
  game::MainSceneWindows::RegisterAll();
  NewSession();
  Boot();
  auto baseLaidOut = [] { return game::BaseView::Instance().GetBuildings().size() >= 5; };
  for (int i = 0; i < 8000 && !baseLaidOut(); ++i) {
    Tick(0.05f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(game::SceneRefs::sceneController) << "the main scene was not built";
  EXPECT_EQ(game::BaseView::Instance().GetBuildings().size(), local_->player().layout.size());
  EXPECT_FALSE(local_->core().CommandsOf(140001).empty());
  // The courier's hangar stands on the home base, at the level of its layout row.
  const game::HangarBuilding* hangar = game::HangarBuilding::Find();
  ASSERT_NE(hangar, nullptr);
  EXPECT_EQ(hangar->GetLevel(), 2);
  // Its headquarters' level and the finished tutorial open the wave-defence mode.
  EXPECT_TRUE(game::BattleState::IsLevelFeatureUnlocked());
}

// A campaign battle's reports as the game flow sends them, through the real
// transport, after the boot to the home scene.
using LocalCampaignTest = LocalBootTest;

TEST_F(LocalCampaignTest, TheBattlesLootStaysInTheWalletForTheRun) {
  NewSession();
  ASSERT_TRUE(RunToHome());
  // What the loading state of a campaign battle asks for is answered in the
  // shapes its messages read: every pending flag clears, no error box.
  game::CampaignProgressModel::Instance().currentChapter = 1;
  game::CampaignProgressModel::Instance().currentStage = 1;
  game::PlayerDataLoader::Instance().PrepareStageBattle();
  ASSERT_TRUE(TickUntil([] {
    return game::PlayerDataLoader::Instance().GetPendingMask() == 0 && game::SquadSet::Instance().ownSquadLoaded;
  }));
  for (int32_t command : {130001, 150003, 180001, 160001, 170003, 220017}) {
    EXPECT_FALSE(local_->core().CommandsOf(command).empty()) << command;
  }
  EXPECT_EQ(game::NetworkManager::Instance().GetState(), game::NetworkManager::kStateIdle);
  EXPECT_EQ(game::UnitStatsModel::Instance().GetUnitCount(game::TroopType{1}), 20);

  PlayStageOne({4, 6, 10});
  const Wallet expected{server().player().wallet[0] + 20 + 2 * server().player().starBonus[0],
                        server().player().wallet[1] + 2 * server().player().starBonus[1],
                        server().player().wallet[2], server().player().wallet[3]};
  EXPECT_EQ(local_->wallet(), expected);
  EXPECT_EQ(game::MainSceneController::GetWallet().GetResource1(), expected[0]);
  EXPECT_EQ(game::MainSceneController::GetWallet().GetResource2(), expected[1]);
  ASSERT_TRUE(local_->progressOf(1, 1));
  EXPECT_EQ(local_->progressOf(1, 1)->stars, 2);

  // The player data asked for again (as the home base reloads) brings the same wallet.
  game::MainSceneController::ReplaceAmounts({0, 0, 0, 0});
  const size_t asked = local_->core().CommandsOf(130001).size();
  game::PlayerData::RequestData();
  ASSERT_TRUE(TickUntil([&] { return game::MainSceneController::GetWallet().GetResource1() == expected[0]; }));
  EXPECT_GT(local_->core().CommandsOf(130001).size(), asked);

  // The progress reply reads.
  game::ServerApi::RequestCampaignProgress();
  EXPECT_TRUE(TickUntil([] { return game::CampaignProgressModel::Instance().isLoaded; }));

  // The command log's report arrives with its bytes.
  const std::string text = game::BattleCommandLog::Instance().BuildReport().Serialize();
  game::ServerApi::SendBattleReport(42);
  ASSERT_TRUE(TickUntil([&] { return !local_->battleReports().empty(); }));
  EXPECT_EQ(local_->battleReports()[0].battleId, "42");
  EXPECT_EQ(local_->battleReports()[0].text, text);
  EXPECT_TRUE(local_->log().empty()) << local_->log().front();
}

TEST_F(LocalCampaignTest, AReportWhoseReplyIsLostIsSentAgainAndCountedOnce) {
  local_->DropFirstBattleReport();
  NewSession();
  ASSERT_TRUE(RunToHome());
  PlayStageOne({7, 0, 0});
  // Phase 1 reached the server twice (the closed connection, then the retry).
  const auto reports = local_->core().CommandsOf(170002);
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].sequence, reports[1].sequence);
  EXPECT_EQ(local_->wallet()[0], server().player().wallet[0] + 7 + 2 * server().player().starBonus[0]);
  EXPECT_EQ(game::MainSceneController::GetWallet().GetResource1(), local_->wallet()[0]);
  // The retry got the answer kept for its sequence number: the report was
  // not taken in again.
  const auto log = local_->log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("closing the connection without a reply"), std::string::npos) << log[0];
}

TEST_F(LocalCampaignTest, AReportFromAnotherSessionIsRefusedAndChangesNothing) {
  NewSession();
  ASSERT_TRUE(RunToHome());
  game::AccountSession::Instance().SetSessionToken("forged-token");
  game::CampaignProgressModel::Instance().currentChapter = 1;
  game::CampaignProgressModel::Instance().currentStage = 1;
  game::GameFlowController::Instance().BattleRecordForTesting().counters[game::BattleRecord::kLootSinceReport1] = 9;
  game::GameFlowController::Instance().CampaignPhase(1);
  ASSERT_TRUE(TickUntil([&] { return !local_->log().empty(); }));
  EXPECT_NE(local_->log()[0].find("command 170002 refused: not the session of user"), std::string::npos)
      << local_->log()[0];
  EXPECT_EQ(local_->wallet(), server().player().wallet);
  // No battle was opened by it: a final report has none to end.
  game::JsonData final = PhaseParams(3, 1);
  EXPECT_EQ(CodeOf(local_->Reply(170002, 999, final)), LocalServer::kRefusedReport);
}

TEST_F(LocalBootTest, ARefusedLoginStopsTheBootBeforeTheHomeScene) {
  local_->RefuseLogin();
  NewSession();
  Boot();
  const std::string login = "/" + std::string(game::ServerConfig::kLoginPath);
  auto loginSeen = [&] {
    for (const auto& r : local_->core().signedRequests()) {
      if (r.path == login) return true;
    }
    return false;
  };
  for (int i = 0; i < 4000 && !loginSeen(); ++i) {
    Tick(0.05f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(loginSeen());
  for (int i = 0; i < 100; ++i) {
    Tick(0.05f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_EQ(homeLoads_, 0);
  EXPECT_TRUE(game::AccountSession::Instance().GetUserId().empty());
  EXPECT_TRUE(local_->core().CommandsOf(130001).empty());
  ASSERT_FALSE(local_->log().empty());
  EXPECT_NE(local_->log()[0].find("every login is refused"), std::string::npos);
}

}  // namespace
}  // namespace localserver
