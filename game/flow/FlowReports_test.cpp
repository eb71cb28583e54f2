// The flow's phase reports end to end against the test server through the
// real transport: what each report carries, that it empties what it carries
// (so every gain reaches the server once), the final report's wait for its
// reply, and the board challenge rules.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiBattle.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/SquadSet.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/core/ClientSession.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FriendBattleList.h"
#include "game/models/EntryCountModel.h"
#include "game/models/PickupRegistry.h"
#include "game/models/PlayerData.h"
#include "game/models/PlayerStateModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/UnitLevelIndex.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/board/BoardBattleReportRequest.h"
#include "game/net/messages/clan_war/ClanWarAttackResultRequest.h"
#include "game/net/messages/battles/PlayerBattlePhaseRequest.h"
#include "game/scene/WalletNotes_test.h"
#include "game/api/ServerApi.h"
#include "game/flow/GameFlowController.h"
#include "game/core/BuildConfig.h"
#include "game/net/ProtocolKeys.h"

namespace game::testing {
namespace {

// The tests share process-wide models (campaign, statistics, pickups, flow), so the fixture
// restarts the session on both sides of a test. State that a test puts into a model by hand must
// be gone before the next one, or its exact report texts would change.
class FlowReportsTest : public ApiTest {
 protected:
  void SetUp() override {
    // These are the ids of the box title and text expected when the item store is full. They are
    // assigned before ApiTest::SetUp, so they are in place when the base set-up runs.
    extraTexts_ = {149, 150};
    ClientSession::Restart();
    ApiTest::SetUp();
    EntryCountModel::Instance().Clear();
    CampaignProgressModel& campaign = CampaignProgressModel::Instance();
    // Chapter 2 and stage 3 come back as "location_id":2 and "mission_id":3 in the campaign
    // reports, and the settling test stores its stage record under the same pair.
    campaign.currentChapter = 2;
    campaign.currentStage = 3;
  }
  void TearDown() override {
    // Put back here as well as in the test that sets it, so that a test which ends early cannot
    // leave the network switched off for those after it.
    BuildConfig::NoNetwork = false;
    ClientSession::Restart();
    // A report's command log ends with the battle.
    game::ResetBattleState();
    CampaignProgressModel::Instance().chapters.clear();
    ApiTest::TearDown();
  }

  static GameFlowController& flow() { return GameFlowController::Instance(); }
  // Returns a reference into the live record, so tests write tallies through it as well as read
  // them. The numbered tallies lie next to each other in the array, which is why kLootSinceReport1
  // + 2 reaches the third resource.
  static int32_t& counter(size_t index) { return flow().BattleRecordForTesting().counters[index]; }

  // A battle with something of every tally gathered since the last report.
  static void GatherTallies() {
    // The figures are chosen so that a mix-up shows: loot runs 10, 20, 30 and pick-ups 1, 2, 3, 4,
    // so a sum such as 11 can only be the first of both.
    counter(BattleRecord::kLootSinceReport1) = 10;
    counter(BattleRecord::kLootSinceReport1 + 1) = 20;
    counter(BattleRecord::kLootSinceReport1 + 2) = 30;
    counter(BattleRecord::kPickedUp1) = 1;
    counter(BattleRecord::kPickedUp1 + 1) = 2;
    counter(BattleRecord::kPickedUp1 + 2) = 3;
    counter(BattleRecord::kPickedUp1 + 3) = 4;
    // Pairs of unit id and count: unit 3 twice and unit 7 once. With the four squad units below, a
    // report covers seven units, and with one own and two squad commanders it covers three
    // commanders.
    flow().DeployBookkeepingForTesting().deployedSinceReport = {{3, 2}, {7, 1}};
    flow().DeployBookkeepingForTesting().commandersSinceReport = {5};
    flow().DeployBookkeepingForTesting().squadUnitsSinceReport = {{TroopType{3}, 4}};
    flow().DeployBookkeepingForTesting().squadCommandersSinceReport = {5, 6};
  }

  // The statistics record, with every key of the campaign family held.
  static void RecordStatistics() {
    BattleStatsModel& stats = BattleStatsModel::Instance();
    for (const char* key : {"campaign_resource1", "campaign_resource2", "campaign_resource3", "campaign_units",
                            "campaign_commanders"}) {
      // The model's Add changes only keys it already holds, so without these entries the gains of
      // a report would be dropped silently and every figure would read 0.
      stats.values.insert_or_assign(key, "0");
    }
    stats.loaded = true;
  }

  // Runs the exchange before it reads the parameters, so the request has reached the server and
  // its reply has been handled when this returns. The exchange also runs frames, so a test that
  // compares times must set the flow's clock again before its next report.
  std::string Sent(int32_t command) {
    Exchange();
    return Params(command);
  }
};

TEST_F(FlowReportsTest, ACampaignReportCarriesWhatGatheredSinceTheLastOneAndEmptiesIt) {
  GatherTallies();
  RecordStatistics();
  // The report sends the number of set flags, not the flags: 1 + 1 + 0 gives "stars":2.
  flow().TallyForTesting().starFlags = {1, 1, 0};
  // 12.3456 s as Fixed: raw 25283 is 12.34521484375 s, reported as 12345 ms.
  flow().TimersForTesting().countdownElapsed = Fixed::FromRaw(25283);
  flow().CampaignPhase(2);
  // The whole text is compared, so the order of the keys is checked along with the values.
  // Commander 5 stands in both the own and the squad list, and the report keeps the two lists
  // apart.
  EXPECT_EQ(Sent(170002),
            R"({"location_id":2,"mission_id":3,"status":2,"stars":2,"tally_a1":10,"tally_a2":20,"tally_a3":30,)"
            R"("units_used":{"3":2,"7":1},"commander_ids":[5],"squad_counts":{"3":4},"squad_ids":[5,6],)"
            R"("tally_b1":1,"tally_b2":2,"tally_b3":3,"tally_b4":4,"kind_texts":[],"battle_ms":12345})");
  // Each gain counted once: the statistics, and the next report carries nothing.
  const BattleStatsModel& stats = BattleStatsModel::Instance();
  // The statistic adds loot and pick-ups of the same resource: 10 + 1 = 11, 20 + 2 = 22, 30 + 3 =
  // 33. The fourth pick-up tally goes into the report but into none of these three sums.
  EXPECT_EQ(stats.GetValue("campaign_resource1"), 11);
  EXPECT_EQ(stats.GetValue("campaign_resource2"), 22);
  EXPECT_EQ(stats.GetValue("campaign_resource3"), 33);
  EXPECT_EQ(stats.GetValue("campaign_units"), 7);  // both unit tallies
  // One own commander and two squad commanders make 3. Commander 5 is in both lists and counts
  // twice, so the lists are added up by length and not merged by id.
  EXPECT_EQ(stats.GetValue("campaign_commanders"), 3);
  EXPECT_TRUE(flow().GetDeployBookkeeping().deployedSinceReport.empty());
  EXPECT_TRUE(flow().GetDeployBookkeeping().squadCommandersSinceReport.empty());
  EXPECT_EQ(counter(BattleRecord::kPickedUp1 + 3), 0);
  EXPECT_TRUE(flow().IsReplyReceived());  // only the final report waits for its reply
  // The exchange's frames ran the flow's clock on: back to the same time.
  flow().TimersForTesting().countdownElapsed = Fixed::FromRaw(25283);
  // The second report shows which values are tallies and which are state. Tallies are now 0 or
  // empty, while the stage, the stars and the battle time are read afresh and stay as they were.
  flow().CampaignPhase(2);
  EXPECT_EQ(Sent(170002),
            R"({"location_id":2,"mission_id":3,"status":2,"stars":2,"tally_a1":0,"tally_a2":0,"tally_a3":0,)"
            R"("units_used":{},"commander_ids":[],"squad_counts":{},"squad_ids":[],)"
            R"("tally_b1":0,"tally_b2":0,"tally_b3":0,"tally_b4":0,"kind_texts":[],"battle_ms":12345})");
  EXPECT_EQ(stats.GetValue("campaign_units"), 7);
}

TEST_F(FlowReportsTest, TheStageReportsStaySilentUnderTheirSwitchesAndInTheFirstTutorialBattle) {
  const struct {
    const char* name;
    bool suppress;
    bool noPump;
    bool firstBattle;
  } cases[] = {
      {"report switch", true, false, false},
      {"data requests skipped", false, true, false},
      {"first tutorial battle", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gathered anew for every row, so the checks below find the full amounts whatever the row
    // before did.
    GatherTallies();
    BuildConfig::SuppressItemReports = c.suppress;
    BuildConfig::NoNetwork = c.noPump;
    flow().SkillReportFlagsForTesting().firstTutorialBattle = c.firstBattle;
    // Phase 3 is the strict case, because a final report that goes out makes the flow wait for its
    // reply. A suppressed one must not start that wait, as no reply could end it.
    flow().CampaignPhase(3);
    flow().LobbyBattlePhase(3);
    // The board report is left out of the tutorial row, so this test says nothing about how it
    // behaves in that battle.
    if (!c.firstBattle) flow().BoardBattlePhase(3);
    EXPECT_TRUE(net().commands().empty());
    // Nothing is emptied, and the result state does not wait.
    EXPECT_EQ(counter(BattleRecord::kLootSinceReport1), 10);
    EXPECT_EQ(flow().GetDeployBookkeeping().deployedSinceReport.size(), 2u);
    EXPECT_TRUE(flow().IsReplyReceived());
    // The switches are cleared inside the loop because the fixture's set-up does not run between
    // rows. Otherwise the second row would pass on the first row's switch.
    BuildConfig::SuppressItemReports = false;
    BuildConfig::NoNetwork = false;
    flow().SkillReportFlagsForTesting().firstTutorialBattle = false;
  }
}

TEST_F(FlowReportsTest, TheFinalReportCarriesTheCollectedItemsUnlessTheStoreIsFull) {
  PickupRegistry& pickups = PickupRegistry::Instance();
  // This pickup gets key 1. Its key is put among the collected ones below, and the expected list
  // without it shows that the report picks by type.
  pickups.Add(PickupType::Resource1, 50);  // no item: another type
  auto addItem = [&](int32_t kind, int32_t a, int32_t b, int32_t c) {
    pickups.Add(PickupType::Resource1, kind, a, b, c);
    // Nothing is removed from the registry here, so its size right after an Add is the key of the
    // new pickup: 1 for the resource above, then 2 and 3 for the two items.
    const auto key = static_cast<int32_t>(pickups.size());
    pickups.Find(key)->type = PickupType::Item;
    flow().TallyForTesting().collectedPickupIds.push_back(key);
  };
  flow().TallyForTesting().collectedPickupIds.push_back(1);
  addItem(3, 7, 8, 9);
  // Kind 4 has no word, so "record_kind" goes out as null. The item itself is still sent with its
  // three values instead of being dropped.
  addItem(4, 1, 2, 3);  // a first value without a kind word
  flow().CampaignPhase(3);
  // Must be checked before Sent, whose exchange brings in the reply and ends the wait.
  EXPECT_FALSE(flow().IsReplyReceived());
  const std::string sent = Sent(170002);
  EXPECT_NE(sent.find(R"("kind_texts":[{"record_kind":"kind3","value1":"7","value2":"8","value3":"9"},)"
                      R"({"record_kind":null,"value1":"1","value2":"2","value3":"3"}])"),
            std::string::npos)
      << sent;
  EXPECT_TRUE(boxes().empty());

  // Adds entries under new ids until the store reports itself full, so the test does not depend on
  // what its limit is.
  for (int32_t id = 0; !EntryCountModel::Instance().IsFull(); ++id) EntryCountModel::Instance().AddEntry(id, 0, 0, 1);
  // The campaign report did not use up the collected pickups: the same two items are still there
  // for this report. As the store is now full they are held back, the list is empty, and the
  // player is told in a box.
  flow().LobbyBattlePhase(3);
  EXPECT_NE(Sent(410007).find(R"("kind_texts":[])"), std::string::npos);
  ASSERT_EQ(boxes().size(), 1u);  // once for the two items
  EXPECT_EQ(boxes()[0].title, "#149");
  EXPECT_EQ(boxes()[0].text, "#150");
}

TEST_F(FlowReportsTest, ADroppedFinalReportCountsAsAnsweredSoTheResultDoesNotWaitForEver) {
  // The fault covers four batches in a row, which is enough here for the client to give up and
  // show its error box. A single failure would not prove that the request was dropped.
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  flow().CampaignPhase(3);
  EXPECT_FALSE(flow().IsReplyReceived());
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  // The flag that a reply sets is also set by the failure. Without that the result state would go
  // on waiting for an answer that cannot arrive.
  EXPECT_TRUE(flow().IsReplyReceived());
  for (auto& box : boxes()) box.onButton();
}

// The search waits for the battle counters and the loading for the squads:
// a dropped request counts as answered, so the flow goes on at once rather
// than after its minute.
TEST_F(FlowReportsTest, DroppedCountersAndSquadRequestsCountAsAnswered) {
  // Set before StartMode, so that the first requests the attack mode sends already meet the
  // failing server.
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  flow().StartMode(GameMode::Attack);
  ASSERT_EQ(flow().GetState(), FlowState::OpponentSearch);
  ASSERT_TRUE(RunUntilErrorBox());
  // Marked ready although no counters arrived. It lets the search start, which the running phase
  // timer below confirms.
  EXPECT_TRUE(BattleStatsModel::Instance().attackStatsReady);
  Advance(0.5f);
  EXPECT_GT(flow().GetTimers().phaseTimer, Fixed());  // the search went out
  for (auto& box : boxes()) box.onButton();
  // Whatever the first half still has in flight is finished here, so the faults injected next fall
  // on the loading's own requests.
  ASSERT_TRUE(Flush());

  flow().StartMode(GameMode::Lobby);
  ASSERT_EQ(flow().GetState(), FlowState::BattleLoading);
  server_->InjectFault(FakeGameServer::Fault::Http500, 4, FakeGameServer::Target::Batch);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(SquadSet::Instance().ownSquadLoaded);
  // An empty mask means that no load is outstanding. A bit left over from a dropped request would
  // hold the loading back.
  EXPECT_EQ(PlayerDataLoader::Instance().GetPendingMask(), 0);
  for (auto& box : boxes()) box.onButton();
  // Raw values count 1/2048 s, as in the time of the campaign report: 1.5 s is raw 3072, so 3100
  // is about 1.51 s and just past the gate.
  flow().TimersForTesting().phaseTimer = Fixed::FromRaw(3100);  // past the gate's 1.5 s
  flow().Update();
  EXPECT_TRUE(flow().GetResultAndHome().stateStepDone);  // the scene set-up began
}

TEST_F(FlowReportsTest, TheCampaignResultReplySettlesTheBattleOnce) {
  SetWallet(100, 200, 300, 5);
  // Capacities far above the amounts used here, so that no credit is cut short and the wallet
  // figures below are plain sums.
  PlayerData::SetCapacity1(100000);
  PlayerData::SetCapacity2(100000);
  PlayerData::SetCapacity3(100000);
  CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  campaign.chapters.insert_or_assign(2, CampaignProgressModel::ChapterRecord{});
  // The reply's extra amounts are written into the stage's record, so chapter 2 and stage 3, the
  // pair chosen in the set-up, get an empty record to receive them.
  campaign.chapters.find(2)->stages.insert_or_assign(3, CampaignProgressModel::StageRecord{});
  namespace K = ProtocolKeys;
  // The scripted reply carries its numbers as text, so the handler has to parse them as it does in
  // the other replies of these tests.
  auto text = [](int32_t v) { return JsonData(std::to_string(v)); };
  auto key = [](std::string_view k) { return std::string(k); };
  ScriptReply(170002,
              JsonObject{{key(K::kStatus), text(3)},
                         {key(K::kWallet1), text(111)},
                         {key(K::kWallet2), text(222)},
                         {key(K::kWallet3), text(300)},
                         {key(K::kPremium), text(5)},
                         {key(K::kResultValue1), text(4)},
                         {key(K::kResultValue2), text(5)},
                         {key(K::kResultValue3), text(6)},
                         {key(K::kExtraAmounts), JsonObject{{key(K::kWallet1), text(70)}, {key(K::kWallet2), text(80)}}},
                         {key(K::kReward), JsonObject{{key(K::kGainResource1), text(11)},
                                                      {key(K::kGainResource2), text(22)},
                                                      {key(K::kRewardValue4), text(7)},
                                                      {key(K::kRewardValue5), text(8)},
                                                      {key(K::kRewardValue6), text(9)}}}});
  WalletNotes notes;
  flow().CampaignPhase(3);
  Exchange();
  EXPECT_TRUE(flow().IsReplyReceived());
  // Three groups of the reply end in three groups of counters: the result values 4 to 6 become the
  // loot taken, the reward's gains 11 and 22 the bonus, and its values 7 to 9 the result amounts.
  // Mixing up two groups would fail here.
  EXPECT_EQ(counter(BattleRecord::kLootTaken1), 4);
  EXPECT_EQ(counter(BattleRecord::kLootTaken3), 6);
  EXPECT_EQ(counter(BattleRecord::kBonusLoot1), 11);
  EXPECT_EQ(counter(BattleRecord::kBonusLoot2), 22);
  EXPECT_EQ(counter(BattleRecord::kResultAmount1), 7);
  EXPECT_EQ(counter(BattleRecord::kResultAmount3), 9);
  // The bonus is credited, then the server's amounts win: one change, one
  // notification with the amounts it left.
  EXPECT_EQ(Wallet()[0], 111);
  // Traced: 200 plus the bonus of 22 is 222, which is also the server's figure. The loot of 4, 5
  // and 6 is not added on top, or the first amount would be 115 before the server's value replaced
  // it.
  EXPECT_EQ(Wallet()[1], 222);
  EXPECT_EQ(notes.seen, (std::vector<WalletAmounts>{{111, 222, 300, 5}}));
  const CampaignProgressModel::StageRecord* stage = campaign.chapters.find(2)->stages.find(3);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->value1, 70);
  EXPECT_EQ(stage->value2, 80);
  // The reply names no third extra amount, and an absent one is stored as 0.
  EXPECT_EQ(stage->value3, 0);
}

TEST_F(FlowReportsTest, TheLobbyReportSendsItsOutcomeInPlaceOfTheStage) {
  GatherTallies();
  flow().LobbyBoardForTesting().lobbyOutcome = 1;
  flow().TallyForTesting().starFlags = {1, 1, 1};
  flow().LobbyBattlePhase(1);
  // "status" is the phase passed in and "outcome" the lobby's own value. All three star flags are
  // set above, so the missing "stars" key shows that it is left out on purpose and not for want of
  // stars.
  const std::string sent = Sent(410007);
  EXPECT_NE(sent.find(R"("status":1,"outcome":1,)"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("stars"), std::string::npos);
  EXPECT_EQ(counter(BattleRecord::kLootSinceReport1), 0);
}

// The lobby's selected stage, and the lobby values of the commanders deployed
// since the last report, as the lobby model holds them when the report goes.
TEST_F(FlowReportsTest, TheLobbyReportSendsTheSelectedStageAndItsCommandersLobbyValues) {
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  lobby.SelectedStage = 4;
  // The lobby holds values for commanders 5 and 6, but the gathered tallies have 6 in the squad
  // list alone. The expected [50] therefore shows that squad commanders are not looked up for this
  // field.
  lobby.commanderList = {LobbyCommanderEntry{5, 1, 50}, LobbyCommanderEntry{6, 1, 60}};
  GatherTallies();
  flow().LobbyBattlePhase(2);
  // Changed after the phase call and before the exchange. The report still carries stage 4 and
  // value 50, so the values are taken when the report is made and not when it is sent.
  lobby.SelectedStage = 9;
  lobby.commanderList.clear();
  const std::string sent = Sent(410007);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // stage is the first key.
  EXPECT_EQ(sent.rfind(R"({"extra1":4,)", 0), 0u) << sent;
  EXPECT_NE(sent.find(R"("commander_values":[50],)"), std::string::npos) << sent;
  lobby.Reset();
}

// ---- the board challenge ----

using Units = std::map<int32_t, int32_t>;
using Commanders = std::vector<int32_t>;

TEST(BoardChallenge, EachCodeKeepsOrBreaksTheFlagByItsRule) {
  // Units map an id to a count. Many codes have a row on either side of their rule: code 1 keeps
  // its flag for units 1 and 17, both lane 1, and loses it for unit 6 of lane 2 or for any
  // commander beside allowed units.
  const struct {
    int32_t code;
    Units units;
    Commanders commanders;
    bool kept;  // from a set flag in phase 2
  } cases[] = {
      // lanes: below 6 and 17 lane 1, 6 to 10 and 18 lane 2, 11 to 16 lane 3
      {1, {{1, 3}, {17, 1}}, {}, true},
      {1, {{1, 3}}, {4}, false},
      {1, {{6, 1}}, {}, false},
      {2, {{7, 1}, {18, 1}}, {}, true},
      {2, {{7, 1}, {11, 1}}, {}, false},
      {3, {{11, 1}, {16, 1}}, {}, true},
      {3, {{10, 1}}, {}, false},
      {4, {}, {3}, true},
      {4, {{1, 1}}, {3}, false},
      {5, {{7, 1}}, {}, true},
      {5, {{13, 1}}, {}, false},
      {6, {{15, 1}}, {}, false},
      {7, {{1, 9}}, {}, true},
      {7, {}, {2}, false},
      {8, {{14, 1}}, {}, false},
      {9, {{13, 1}}, {}, false},
      {10, {{12, 1}}, {}, false},
      {11, {{16, 1}}, {}, false},
      {12, {{18, 1}}, {}, false},
      {13, {{10, 1}}, {}, false},
      {14, {{9, 1}}, {}, false},
      {15, {{8, 1}}, {}, false},
      {16, {{7, 1}}, {}, false},
      {17, {{6, 1}}, {}, false},
      {17, {{7, 1}}, {}, true},
      {18, {{17, 1}}, {}, false},
      {18, {{6, 1}}, {}, true},
      {19, {}, {1}, false},
      {20, {}, {6}, false},
      {21, {}, {11}, false},
      {22, {}, {12}, false},
      {23, {}, {14}, false},
      {24, {}, {15}, false},
      {24, {}, {1}, true},
      {25, {}, {7, 10, 15}, true},
      {25, {}, {7, 1}, false},
      {26, {}, {1, 2, 3, 4, 5, 6, 8, 11, 14, 16}, true},
      {26, {}, {9}, false},
      {27, {}, {9, 12, 13}, true},
      {27, {}, {10}, false},
      {28, {{18, 1}}, {}, false},
      {29, {{11, 1}}, {}, false},
      {29, {{10, 1}}, {}, true},
      // no rule: the flag keeps whatever was deployed
      {0, {{6, 1}}, {1}, true},
      {30, {{6, 1}}, {1}, true},
      {130, {{6, 1}}, {1}, true},
      {34, {{6, 1}}, {1}, true},
      {100, {{6, 1}}, {1}, true},
  };
  for (const auto& c : cases) {
    // Codes 1 to 29 run twice, as they stand and with 100 added, since 107 follows the same rule
    // as 7. Codes outside that range have no partner here and run the same code both times; 130
    // has a row of its own.
    for (int32_t code : {c.code, c.code >= 1 && c.code <= 29 ? c.code + 100 : c.code}) {
      SCOPED_TRACE(code);
      EXPECT_EQ(GameFlowController::ApplyBoardChallenge(code, 2, c.units, c.commanders, 1, true), c.kept);
      // A broken flag never comes back.
      EXPECT_FALSE(GameFlowController::ApplyBoardChallenge(code, 2, c.units, c.commanders, 1, false));
    }
  }
  // Rule 4 without any commander in the whole battle fails in phase 3.
  EXPECT_TRUE(GameFlowController::ApplyBoardChallenge(4, 2, {}, {}, 0, true));
  // Same input as the line above except for the phase. Rule 4 asks for a commander, and one may
  // still be deployed until the battle ends, so the lack of one breaks the flag at the final phase
  // and not before.
  EXPECT_FALSE(GameFlowController::ApplyBoardChallenge(4, 3, {}, {}, 0, true));
}

// The record manager outlives a test, so its battle records are cleared on both sides. A record
// left over could let a commander meet an achievement by accident.
class BoardAchievementTest : public ::testing::Test {
 protected:
  void SetUp() override { ProgressRecordManager::Instance().battleRecords.clear(); }
  void TearDown() override { ProgressRecordManager::Instance().battleRecords.clear(); }
  static void AddBattleRecord(int32_t commanderId, int32_t level, int32_t counterB) {
    auto record = ProgressRecordManager::CreateRecord(commanderId);
    record->level = level;
    record->SetCounterB(counterB);
    // Records are filed under the battle id, which differs from the commander's on purpose:
    // commander 3 is stored under 103. A lookup that used the commander's id as the key would find
    // nothing.
    record->battleId = commanderId + 100;
    ProgressRecordManager::Instance().battleRecords.insert_or_assign(record->battleId, record);
  }
};

TEST_F(BoardAchievementTest, TheAchievementsStartUnmetAndAreSetByADeployedCommanderThatMeetsThem) {
  // The two commanders are opposites: 3 has the higher level and a zero counter, 4 the lower level
  // and a counter of 6. Codes 31 and 32 each accept one and refuse the other.
  AddBattleRecord(3, 5, 0);
  AddBattleRecord(4, 2, 6);
  const struct {
    int32_t code;
    Commanders commanders;
    bool met;
  } cases[] = {
      {31, {3}, true}, {31, {4}, false}, {131, {3}, true}, {32, {4}, true}, {32, {3}, false},
      {33, {3}, false}, {31, {9}, false},  // a commander without a record meets nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Phase 1 clears the flag before the rule looks.
    EXPECT_FALSE(GameFlowController::ApplyBoardChallenge(c.code, 1, {}, {}, 0, true));
    // These codes run the other way round from codes 1 to 29: the flag goes in unset and a fitting
    // commander sets it, where the others start set and are broken.
    EXPECT_EQ(GameFlowController::ApplyBoardChallenge(c.code, 2, {}, c.commanders, 1, false), c.met);
    // Once met it stays met.
    EXPECT_TRUE(GameFlowController::ApplyBoardChallenge(c.code, 2, {}, {}, 1, true));
  }
}

TEST_F(FlowReportsTest, TheBoardReportCarriesTheMetCodeAndMarksTheEntry) {
  PlayerStateModel& board = PlayerStateModel::Instance();
  board.battleEntryId = 8;
  board.entries.insert_or_assign(8, BoardEntry{});
  // Code 107 follows rule 7, which allows units of any lane but no commander. Three units of id 2
  // therefore keep it, and the code goes out in its full form, 107.
  board.entryKinds.insert_or_assign(8, 107);
  // The cast gives null when the last message is of another type, so the first use is guarded by
  // an assertion before its fields are read.
  auto last = [] { return std::dynamic_pointer_cast<BoardBattleReportRequest>(Last()); };
  flow().DeployBookkeepingForTesting().deployedSinceReport = {{2, 3}};
  flow().BoardBattlePhase(1);
  ASSERT_NE(last(), nullptr);
  EXPECT_EQ(last()->conditionCode, 107);
  EXPECT_EQ(last()->battleCounts.size(), 1u);
  EXPECT_TRUE(board.FindEntry(8)->flag);
  EXPECT_TRUE(flow().GetDeployBookkeeping().deployedSinceReport.empty());
  EXPECT_TRUE(flow().IsReplyReceived());

  // A commander breaks rule 7; with three stars the entry's mark goes.
  flow().DeployBookkeepingForTesting().commandersSinceReport = {4};
  flow().TallyForTesting().starFlags = {1, 1, 1};
  flow().BoardBattlePhase(3);
  EXPECT_FALSE(flow().GetLobbyBoard().boardFlag);
  EXPECT_FALSE(board.FindEntry(8)->flag);
  // The total counts commanders over the whole battle: the one deployed now, and not the three
  // units of the first report. Rule 4 needs such a total, as the lists of earlier reports are
  // already emptied.
  EXPECT_EQ(flow().GetLobbyBoard().boardDeployTotal, 1);
  EXPECT_FALSE(flow().IsReplyReceived());
  // A broken rule sends 0 in place of the code, so the server hears of a code only while it is
  // met.
  EXPECT_EQ(last()->conditionCode, 0);
  EXPECT_EQ(last()->fullMarks, 1);
  EXPECT_EQ(last()->battleIds, std::vector<int32_t>{4});
  EXPECT_TRUE(flow().GetDeployBookkeeping().commandersSinceReport.empty());

  // Two stars leave the mark alone; an entry the board no longer holds is
  // passed over and the report still goes out.
  board.FindEntry(8)->flag = true;
  flow().TallyForTesting().starFlags = {1, 1, 0};
  flow().BoardBattlePhase(2);
  EXPECT_TRUE(board.FindEntry(8)->flag);
  // The report takes its entry id from battleEntryId and not from the entry, so it still names
  // entry 8 after the entry is gone.
  board.entries.erase(8);
  flow().BoardBattlePhase(2);
  EXPECT_EQ(last()->entryId, 8);
}


// ---- the attack and clan-war reports ----

TEST(AttackPoints, ArePerBuildingTimesMultiplierTimesBuildingsTimesPercentInSixtyFourBits) {
  // The product is divided by 100 at the end: 7 x 1 x 1 x 50 is 350, giving 3. In the last row
  // 1000 x 2 x 300 x 5000 is 3,000,000,000, above the 32-bit limit of 2,147,483,647, while the
  // result of 30,000,000 fits again.
  const struct {
    int32_t perBuilding, multiplier, destroyed, percent, points;
  } cases[] = {
      {40, 1, 3, 100, 120},
      {40, 2, 3, 100, 240},
      {40, 1, 3, 50, 60},
      {7, 1, 1, 50, 3},  // truncated
      {0, 1, 3, 100, 0},
      // 300 buildings: the product passes 32 bits, the points do not
      {1000, 2, 300, 5000, 30000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameFlowController::AttackPoints(c.perBuilding, c.multiplier, c.destroyed, c.percent), c.points)
        << c.perBuilding << " x " << c.multiplier << " x " << c.destroyed << " x " << c.percent;
  }
}

namespace {
// Writes a map as "id=value," in its own order, so one string comparison covers ids, levels, order
// and the absence of further entries. An empty map gives an empty text.
std::string MapText(const IntMap& map) {
  std::string out;
  for (const auto& [id, v] : map) out += std::to_string(id) + "=" + std::to_string(v) + ",";
  return out;
}
}  // namespace

// The attack reply's battle entry records the levels of its units (the
// player's), its commanders (from the roster) and its squads (from the own
// squad's first commander); the reply's result bonus is kept, and a change
// of capped points asks for the battle statistics again.
TEST_F(FlowReportsTest, TheAttackReplyRecordsItsEntrysLevelsAndItsBonus) {
  // Run again after every session restart. It gives one commander and one unit a level and leaves
  // commander 5 and unit 9 without one, so the rows also show the fallbacks: 0 for a commander
  // outside the roster, 1 for a unit.
  const auto levels = [] {
    ProgressRecordManager::Instance().Reset();
    auto roster = std::make_shared<ProgressRecord>(3);
    roster->level = 8;
    ProgressRecordManager::Instance().records.insert_or_assign(3, roster);
    UnitLevelIndex::Instance().InitLevels();
    UnitLevelIndex::Instance().SetLevel(TroopType{4}, 7);
  };
  FriendBattleList& battles = FriendBattleList::Instance();
  const char* entry = R"({"status":"3","capped_points":"12","result_bonus":"15",
      "battle_entry":{"units_used":{"4":"3","9":"1"},"commander_ids":["3","5"],"squad_ids":["21","22"]}})";
  struct Case {
    const char* name;
    std::vector<int32_t> firstCommander;  // id and level of the own squad's first commander; empty: none
    const char* payload;
    const char* commanderLevels;  // empty: no entry recorded
    const char* squadLevels;
    bool statsLoaded;
    int32_t bonus;
  };
  const Case cases[] = {
      {"no squad commander", {}, entry, "3=8,5=0,", "21=1,22=1,", true, 15},
      {"the first squad commander", {22, 4}, entry, "3=8,5=0,", "21=1,22=4,", true, 15},
      {"capped points moved", {}, R"({"capped_points":"13"})", "", "", false, 0},
      {"capped points absent count as 0", {}, "{}", "", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    levels();
    if (!c.firstCommander.empty()) {
      SquadCommander first(c.firstCommander[0]);
      first.level = c.firstCommander[1];
      SquadSet::Instance().ownSquad.commanders.push_back(first);
      // Squad 21 is asked for by the entry and is in the own squad, yet its expected level stays
      // the fallback 1, because a match in second place is not looked at.
      SquadSet::Instance().ownSquad.commanders.emplace_back(21);  // only the first one counts
    }
    PlayerData::SetCappedPoints(12);
    // A leftover that no row expects: the reply must replace it with 15, or with 0 when it names
    // no bonus.
    PlayerData::SetResultBonus(99);
    BattleStatsModel::Instance().loaded = true;
    battles.active = true;
    battles.entriesB.clear();
    ScriptReply(210004, JsonCodec::Deserialize(c.payload));
    flow().PlayerBattlePhase(3);
    Exchange();
    // The statistics are dropped when the points differ from the 12 set above. A reply of 12 keeps
    // them, 13 drops them, and an absent value counts as 0 and drops them too.
    EXPECT_EQ(BattleStatsModel::Instance().loaded, c.statsLoaded);
    EXPECT_EQ(PlayerData::GetResultBonus(), c.bonus);
    if (*c.commanderLevels == '\0') {
      EXPECT_TRUE(battles.entriesB.empty());
      continue;
    }
    ASSERT_EQ(battles.entriesB.size(), 1u);
    EXPECT_EQ(MapText(battles.entriesB[0].unitLevels), "4=7,9=1,");
    EXPECT_EQ(MapText(battles.entriesB[0].commanderLevels), c.commanderLevels);
    EXPECT_EQ(MapText(battles.entriesB[0].squadLevels), c.squadLevels);
    EXPECT_EQ(battles.entriesB[0].clientVersion, BattleCommandLog::GetClientVersion());
  }
  // A reply refused at its bonus, past its capped points, still marks both.
  net().Reset();
  PlayerData::SetCappedPoints(12);
  PlayerData::SetResultBonus(99);
  BattleStatsModel::Instance().loaded = true;
  // The bonus is no number, so the reply fails while it is being applied. The points come before
  // it and have taken effect by then, and the old bonus is already cleared to 0 rather than left
  // at 99.
  ScriptReply(210004, JsonCodec::Deserialize(R"({"capped_points":"13","result_bonus":"x"})"));
  flow().PlayerBattlePhase(2);
  Advance(0.5f);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_FALSE(BattleStatsModel::Instance().loaded);
  EXPECT_EQ(PlayerData::GetResultBonus(), 0);
  for (auto& box : boxes()) box.onButton();
  Settle();
  ProgressRecordManager::Instance().Reset();
  FriendBattleList::Instance().Reset();
  UnitLevelIndex::Instance().InitLevels();
}

TEST_F(FlowReportsTest, AnAttackReportNamesTheBattleAndEmptiesWhatItCarries) {
  auto last = [] { return std::dynamic_pointer_cast<PlayerBattlePhaseRequest>(Last()); };
  GatherTallies();
  // Larger than a 32-bit number can hold, so the check below fails if the id is narrowed anywhere
  // on its way into the message.
  flow().OpponentForTesting().battleId = 9000000001;
  flow().OpponentForTesting().friendEntryId = 44;
  flow().BattleRecordForTesting().isFriendly = true;
  BattleStatsModel::Instance().hasWon = false;
  flow().DeployBookkeepingForTesting().squadDropState = 2;
  flow().TallyForTesting().destroyedKind11Ids = {12, 13};
  flow().TallyForTesting().producerLootByBuilding = {{5, 70}};
  flow().TallyForTesting().lostUnitCodes = {1, 2};
  counter(BattleRecord::kBuildingsDestroyed) = 3;
  flow().PlayerBattlePhase(2);
  ASSERT_NE(last(), nullptr);
  EXPECT_EQ(last()->battleId, 9000000001);
  EXPECT_EQ(last()->battleKind, 3);  // not yet won overrides the friendly kind
  EXPECT_EQ(last()->relatedBattleId, 44);
  EXPECT_EQ(last()->buildingsDestroyed, 3);
  EXPECT_EQ(last()->flowCounter, 2);
  EXPECT_EQ(last()->result.destroyedIds, (std::vector<int32_t>{12, 13}));
  EXPECT_EQ(last()->result.producerLoot.size(), 1u);
  EXPECT_EQ(last()->result.pickedUp[3], 4);
  // Two lost units are waiting, but phase 2 neither reports nor removes them. The final report
  // below counts both and then empties the list.
  EXPECT_EQ(last()->phaseCount, 0);  // lost units only in phase 3
  EXPECT_EQ(last()->clientVersion, 20100);
  EXPECT_EQ(counter(BattleRecord::kBuildingsDestroyed), 0);
  EXPECT_TRUE(flow().GetResultAndHome().homePromptPending);
  EXPECT_TRUE(flow().IsReplyReceived());

  flow().PlayerBattlePhase(3);
  // The first report sent the drop state 2 and set it back to 1, which is what goes out now.
  // Sending 2 again would count the same squad drop twice.
  EXPECT_EQ(last()->flowCounter, 1);  // the squad drop is reported once
  EXPECT_TRUE(last()->result.destroyedIds.empty());
  EXPECT_TRUE(last()->result.producerLoot.empty());
  EXPECT_EQ(last()->phaseCount, 2);
  EXPECT_TRUE(flow().GetTally().lostUnitCodes.empty());
  EXPECT_FALSE(flow().IsReplyReceived());

  // A challenge attack reports through its own result call.
  const size_t queued = net().commands().size();
  flow().OpponentForTesting().isChallenge = true;
  flow().PlayerBattlePhase(2);
  EXPECT_EQ(net().commands().size(), queued);
}

TEST_F(FlowReportsTest, AClanWarReportCountsItsLostUnitsWithoutEmptyingThem) {
  auto last = [] { return std::dynamic_pointer_cast<ClanWarAttackResultRequest>(Last()); };
  GatherTallies();
  flow().TallyForTesting().lostUnitCodes = {1, 2, 3};
  flow().DeployBookkeepingForTesting().squadDropState = 2;
  counter(BattleRecord::kBuildingsDestroyed) = 4;
  flow().ClanWarPhase(3);
  ASSERT_NE(last(), nullptr);
  EXPECT_EQ(last()->phaseCount, 3);
  // Unlike the attack's final report, this one leaves the list of lost units filled; the other
  // tallies checked here are emptied as usual.
  EXPECT_EQ(flow().GetTally().lostUnitCodes.size(), 3u);
  EXPECT_EQ(flow().GetDeployBookkeeping().squadDropState, 1);
  EXPECT_EQ(counter(BattleRecord::kBuildingsDestroyed), 0);
  EXPECT_EQ(counter(BattleRecord::kPickedUp1 + 3), 0);  // emptied, not carried
  EXPECT_EQ(last()->result.lootTaken[0], 10);
  EXPECT_TRUE(flow().IsReplyReceived());  // the attack start's reply is awaited
}

// ---- the command log's reports ----

TEST_F(FlowReportsTest, EachBattleReportGoesOutAtOnceUnderItsBattleIdAndResetsTheLog) {
  const struct {
    int32_t command;
    std::function<void(int64_t)> send;
  } cases[] = {
      {210011, [](int64_t id) { ServerApi::SendBattleReport(id); }},
      {320015, [](int64_t id) { ServerApi::SendClanWarReport(id); }},
      {450004, [](int64_t id) { ServerApi::SendChallengeReport(id); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    RestartSession();
    BattleCommandLog::Instance().SetRecordingOff(false);
    c.send(9000000001);
    EXPECT_FALSE(BattleCommandLog::Instance().IsRecording());
    EXPECT_TRUE(net().commands().empty());  // outside the command queue
    // These reports bypass the command queue, so the queue's own helpers do not see them. The test
    // runs the transport until the server itself has received the command.
    ASSERT_TRUE(PumpUntil([&] { return !server_->CommandsOf(c.command).empty(); }));
    const auto sent = server_->CommandsOf(c.command);
    const JsonObject& params = sent.back().params.Get<JsonObject>();
    // Parameters are read by position: the client version, the battle id and the log. The first
    // two are expected in quotes, so both travel as text, which also keeps the large id exact.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(JsonCodec::Serialize(params.member_at(0).value), R"("20100")");
    EXPECT_EQ(JsonCodec::Serialize(params.member_at(1).value), R"("9000000001")");
    // The log travels as a JSON text inside the JSON parameters, so it has to be decoded a second
    // time before its list of ten parts can be checked.
    const JsonData report = JsonCodec::Deserialize(params.member_at(2).value.Get<std::string>());
    ASSERT_TRUE(report.IsList());
    EXPECT_EQ(report.Get<JsonList>().size(), 10u);
  }
}

}  // namespace
}  // namespace game::testing
