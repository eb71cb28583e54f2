// The unit production, unit level and commander roster calls, the commander
// points of a battle, the named values and the squad data against the fake
// game server through the real transport: what each sends, its wallet check,
// what its reply changes and what a dropped command leaves behind; the
// roster, slot entry and item replies filling their models.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/object/Object.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/ProductionQueue.h"
#include "game/models/SquadSet.h"
#include "game/core/DebugLog.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/models/EntryCountModel.h"
#include "game/models/ItemCollectionModel.h"
#include "game/models/PlayerData.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitProductionModel.h"
#include "game/net/ClanStatusTexts.h"
#include "game/net/NamedValueNames.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/net/messages/commanders/CommanderPaidActionRequest.h"
#include "game/models/ChatModel.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using testing::ApiTest;
namespace K = ProtocolKeys;

// The four amounts as texts under the wallet keys. Calls with a wallet check compare them with
// what they recorded; calls without one are given the same reply to show that they ignore it.
JsonData WalletReply(int32_t r1, int32_t r2, int32_t r3, int32_t premium) {
  return JsonData(JsonObject{{std::string(K::kWallet1), std::to_string(r1)},
                             {std::string(K::kWallet2), std::to_string(r2)},
                             {std::string(K::kWallet3), std::to_string(r3)},
                             {std::string(K::kPremium), std::to_string(premium)}});
}

// The models are reset inside the base class's setup and teardown: after the base is up, and
// before it goes down. The resets therefore run while what ApiTest provides still exists.
class RosterCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    ResetModels();
  }
  void TearDown() override {
    ResetModels();
    ApiTest::TearDown();
  }
  // Puts the singletons these tests write back to a start state. Clan id 0 stands for being in no
  // clan, as the clan id test below shows.
  static void ResetModels() {
    UnitLevelIndex::Instance().InitLevels();
    ProgressRecordManager::Instance().Reset();
    ClanModel::Instance().SetClanId(0);
    ChatModel::Instance().Reset();
  }

  // Runs until the transport gives up on a command the server refused.
  void Drop() {
    // Gives a queued command time to go out before waiting for the box. The wait is asserted
    // inside a helper, which ends the helper but not the calling test.
    Advance(0.5f);
    ASSERT_TRUE(RunUntilErrorBox());
  }
};

// ---- wallet calls ----

TEST_F(RosterCallTest, WalletCallsSendTheirFieldsAndTakeTheServersDifferingAmounts) {
  Building* building = AddBuilding(31, 2, 1);
  ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*building);
  // Sent as whole seconds and cut, not rounded: 1999 ms goes out as 1.
  queue.startTimeMs = 1999;
  queue.items = {UnitCountEntry{TroopType{4}, 2}, UnitCountEntry{TroopType{1}, 5}};
  // The keys 9 and 3 are neither sent nor sorted by. The expected text has type 4 before type 1,
  // the order of insertion; a map sorted by key would put type 1 first.
  engine::OrderedMap<int32_t, UnitProductionOrder> units;
  units.insert_or_assign(9, UnitProductionOrder{TroopType{4}, 2});
  units.insert_or_assign(3, UnitProductionOrder{TroopType{1}, 5});
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> call;
    const char* params;
  };
  // The lane is not passed in by the callers: it follows from the unit type, 2 for type 6. The
  // instant purchase sends no lane. Most numbers go out as text, but premium in the two level
  // calls is a plain number, and the expected strings pin that difference down.
  const Case cases[] = {
      {"production queue: whole seconds, the records in their order", 150001,
       [&] { ServerApi::SendProductionQueue(engine::Ref<Building>(building), 7, units); },
       R"([{"building_id":31,"extra_value":7,"queue_seconds":1,"unit_counts":{"4":"2","1":"5"}}])"},
      {"a building's own queue: the integer 0 and its items head first", 150001,
       [&] { building->SendProductionQueue(); },
       R"([{"building_id":31,"extra_value":0,"queue_seconds":1,"unit_counts":{"4":"2","1":"5"}}])"},
      {"level start", 160002, [] { ServerApi::StartUnitLevel(TroopType{6}); }, R"({"unit_type":"6","lane":"2"})"},
      {"level finished now", 160004, [] { ServerApi::FinishUnitLevelNow(TroopType{6}, 25); },
       R"({"unit_type":"6","lane":"2","premium":25})"},
      {"level bought", 160006, [] { ServerApi::BuyUnitLevelNow(TroopType{11}, 80); }, R"({"unit_type":"11","premium":80})"},
      {"paid commander update", 180006, [] { ServerApi::SendCommanderPaidUpdate(5, 1, 30, 2); },
       R"({"commander_id":"5","value1":"1","premium":"30","value2":"2"})"},
      {"entry slots", 180005, [] { ServerApi::UpdateCommanderSlots(8, 101, 0, 103, 4); },
       R"({"commander_id":"8","skill_slot1":"101","skill_slot2":"0","skill_slot3":"103","value":"4"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be set before the call, because the request records the wallet at the moment it is
    // made.
    SetWallet(10, 20, 30, 40);
    ScriptReply(c.command, WalletReply(10, 20, 30, 40));
    c.call();
    // The cast is a check in itself: the call must use the request type that carries the expected
    // amounts.
    auto* sent = dynamic_cast<WalletCheckRequest*>(Last().get());
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(ServerApi::Expected(*sent), (WalletAmounts{10, 20, 30, 40}));
    // Spent in between: the server agrees with what was recorded, so the
    // wallet stays as it is now.
    SetWallet(10, 20, 30, 35);
    Exchange();
    EXPECT_EQ(Params(c.command), c.params);
    EXPECT_EQ(Wallet(), (WalletAmounts{10, 20, 30, 35}));

    // The second call records 10, 20, 30, 35. The reply differs in the second amount alone, and
    // that is enough for the server's amounts to be taken.
    ScriptReply(c.command, WalletReply(10, 21, 30, 35));
    c.call();
    Exchange();
    EXPECT_EQ(Wallet(), (WalletAmounts{10, 21, 30, 35}));
  }
}

TEST_F(RosterCallTest, AProductionQueueOfABuildingThatIsGoneSendsNothing) {
  Building* building = AddBuilding(31, 2, 1);
  // Made while the building is alive and then outlived by it: the call has to notice that the
  // referenced object is destroyed before it reads the building's id or queue.
  engine::Ref<Building> ref(building);
  engine::Object::DestroyImmediate(building->gameObject());
  const size_t before = net().commands().size();
  ServerApi::SendProductionQueue(ref, 7, {});
  // The local queue is compared, not the server's record, because a command that was wrongly
  // queued would not have reached the server yet.
  EXPECT_EQ(net().commands().size(), before);
}

TEST_F(RosterCallTest, OnlyProductionBuildingsWithQueuedUnitsSendTheirQueues) {
  // Builds the record by hand so that the kind can be chosen. Type id, level and state are the
  // same for all three buildings, which leaves the kind and the queue as the differences that
  // matter.
  auto add = [](int32_t id, BuildingKind kind) {
    auto record = std::make_shared<MapObjectData>();
    record->id = id;
    record->typeId = 2;
    record->kind = kind;
    record->level = 1;
    record->state = Building::kStateIdle;
    return BaseView::Instance().CreateBuildingObject(record);
  };
  Building* busy = add(31, BuildingKind::Production);
  busy->AddToProductionQueue(TroopType{6}, 2);
  busy->AddToProductionQueue(TroopType{1}, 1);
  // 5999 ms is sent as 5 whole seconds.
  PlayerDataLoader::Instance().GetProductionQueue(*busy).startTimeMs = 5999;
  add(32, BuildingKind::Production);  // nothing queued
  add(33, BuildingKind::ArmyCamp)->AddToProductionQueue(TroopType{6}, 1);  // no production building
  SetWallet(1, 2, 3, 4);
  // The premium differs from the client's 4, so the wallet check at the end also shows that this
  // way of sending goes through the same correction as a single queue.
  ScriptReply(150001, WalletReply(1, 2, 3, 9));
  UnitProductionModel::SendNonEmptyQueues();
  Exchange();
  // One command for three buildings: 32 has nothing queued, and 33 has a unit queued but is no
  // production building.
  ASSERT_EQ(server_->CommandsOf(150001).size(), 1u);
  EXPECT_EQ(Params(150001),
            R"([{"building_id":31,"extra_value":0,"queue_seconds":5,"unit_counts":{"6":"2","1":"1"}}])");
  EXPECT_EQ(Wallet(), (WalletAmounts{1, 2, 3, 9}));
}

TEST_F(RosterCallTest, ThePaidActionRecordsNoThirdAmountAndKeepsTheClientsThird) {
  struct Case {
    const char* name;
    WalletAmounts server;
    WalletAmounts after;
  };
  // The third amount is 99 in both replies and is never taken. In the first case it is the sole
  // difference and counts for nothing; in the second the other three are replaced and the client's
  // 30 stays.
  const Case cases[] = {
      {"only the third differs: nothing", {10, 20, 99, 40}, {10, 20, 30, 40}},
      {"the first differs: 1, 2 and premium are the server's", {11, 22, 99, 44}, {11, 22, 30, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(10, 20, 30, 40);
    ScriptReply(180003, WalletReply(c.server[0], c.server[1], c.server[2], c.server[3]));
    ServerApi::CommanderPaidAction(8, 3);
    auto* sent = dynamic_cast<CommanderPaidActionRequest*>(Last().get());
    ASSERT_NE(sent, nullptr);
    // The third amount is recorded as 0 although the wallet holds 30. It must therefore stay out
    // of the comparison, or an agreeing reply with 30 would look like a difference.
    EXPECT_EQ(ServerApi::Expected(*sent), (WalletAmounts{10, 20, 0, 40}));
    Exchange();
    EXPECT_EQ(Wallet(), c.after);
  }
  EXPECT_EQ(Params(180003), R"({"commander_id":"8","value":"3"})");
}

TEST_F(RosterCallTest, ThePaidUpdateLeavesTheWalletToTheBattleInCampaignAndAttack) {
  // In Campaign and Attack the reply is not allowed to touch the wallet, even though all four of
  // its amounts differ. Outside these two the usual correction applies, and None counts as
  // outside.
  const struct {
    GameMode mode;
    bool corrected;
  } cases[] = {{GameMode::Campaign, false}, {GameMode::Attack, false}, {GameMode::Lobby, true}, {GameMode::None, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Code(c.mode));
    // Set before the call and left unchanged until the reply has been handled, so the test holds
    // whether the mode is looked at on sending or on receiving.
    GameFlowController::Instance().SetModeForTesting(c.mode);
    SetWallet(10, 20, 30, 40);
    ScriptReply(180006, WalletReply(1, 2, 3, 4));
    ServerApi::SendCommanderPaidUpdate(5, 1, 30, 2);
    Exchange();
    const WalletAmounts expected =
        c.corrected ? WalletAmounts{1, 2, 3, 4} : WalletAmounts{10, 20, 30, 40};
    EXPECT_EQ(Wallet(), expected);
  }
}

// ---- calls without a wallet ----

TEST_F(RosterCallTest, CallsWithoutAWalletSendTheirFieldsAndTheirRepliesChangeNothing) {
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> call;
    const char* params;
    // By default the reply carries amounts that all differ from the wallet's 10, 20, 30, 40, so
    // any correction would be seen.
    JsonData reply = WalletReply(1, 2, 3, 4);
  };
  // The battle id is larger than 32 bits can hold and is sent as text. The two replies with a
  // result field show that neither 1 nor 2 there has an effect on the wallet.
  const Case cases[] = {
      {"level done", 160003, [] { ServerApi::ReportUnitLevelDone(TroopType{6}); }, R"({"unit_type":"6","lane":"2"})"},
      {"commander added", 180002, [] { ServerApi::ReportCommanderAdded(8); }, R"({"commander_id":"8"})"},
      {"count-up panel payment", 150014, [] { ServerApi::SendCountUpPanelPayment(15); }, R"({"premium":15})",
       JsonData(JsonObject{{std::string(K::kResult), "1"}})},
      {"battle log entry", 210023, [] { ServerApi::SendBattleLogEntry(9000000001, "Ann", "Bo", 3); },
       R"({"log_user_id":"user-1","client_version":"20100","battle_id":"9000000001","player_name1":"Ann",)"
       R"("player_name2":"Bo","kind":3})",
       JsonData(JsonObject{{std::string(K::kResult), "2"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(10, 20, 30, 40);
    ScriptReply(c.command, c.reply);
    c.call();
    // Some of these calls may still use the request type with expected amounts. Those must leave
    // them at zero, and the differing reply must not be taken for a correction.
    if (auto* sent = dynamic_cast<WalletCheckRequest*>(Last().get())) {
      EXPECT_EQ(ServerApi::Expected(*sent), (WalletAmounts{0, 0, 0, 0}));
    }
    Exchange();
    EXPECT_EQ(Params(c.command), c.params);
    EXPECT_EQ(Wallet(), (WalletAmounts{10, 20, 30, 40}));
  }
}

// The three endings differ in their command and parameters but share their local effect: the lane
// becomes idle and the level goes up by one. Type 12 belongs to lane 3.
TEST_F(RosterCallTest, ALanesEndRaisesItsTypesLevelTellsTheServerAndEmptiesTheLane) {
  struct Case {
    const char* name;
    int32_t command;
    std::function<void(UnitLevelIndex&)> end;
    const char* params;
  };
  const Case cases[] = {
      {"time ran out", 160003, [](UnitLevelIndex& index) { index.CompleteLane(3); },
       R"({"unit_type":"12","lane":"3"})"},
      {"finished now", 160004, [](UnitLevelIndex& index) { index.FinishLaneForPremium(25, 3); },
       R"({"unit_type":"12","lane":"3","premium":25})"},
      {"bought", 160006, [](UnitLevelIndex& index) { index.BuyUpgradeInstantly(80, 3); },
       R"({"unit_type":"12","premium":80})"},
  };
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  ScriptReply(160002, WalletReply(0, 0, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    index.InitLevels();
    // Sets the level back for each case. Without it the second case would start from the 3 reached
    // by the first and end at 4.
    index.SetLevel(TroopType{12}, 2);
    ScriptReply(c.command, WalletReply(0, 0, 0, 0));
    index.StartUpgrade(TroopType{12});
    EXPECT_TRUE(index.IsLaneBusy(3));
    c.end(index);
    // Checked before the exchange: the lane and the level change at once on the client and do not
    // wait for the server's answer.
    EXPECT_FALSE(index.IsLaneBusy(3));
    EXPECT_EQ(index.GetLevel(TroopType{12}), 3);
    // An idle lane has nothing to end.
    const size_t queued = net().commands().size();
    // Ending the same lane a second time must be harmless, with no further command and no second
    // level.
    c.end(index);
    EXPECT_EQ(net().commands().size(), queued);
    EXPECT_EQ(index.GetLevel(TroopType{12}), 3);
    Exchange();
    EXPECT_EQ(Params(160002), R"({"unit_type":"12","lane":"3"})");
    EXPECT_EQ(Params(c.command), c.params);
  }
  // A type without a lane takes no lane; the server still hears of it.
  const size_t queued = net().commands().size();
  // Type 40 belongs to no lane, yet its start is still queued as one command. The loop confirms
  // that none of the three lanes was taken for it.
  index.StartUpgrade(TroopType{40});
  EXPECT_EQ(net().commands().size(), queued + 1);
  for (int32_t lane = 1; lane <= 3; ++lane) EXPECT_FALSE(index.IsLaneBusy(lane)) << lane;
}

// A lane whose time ran out records its unit type and new level, each as
// text; the paid and free endings record nothing.
TEST_F(RosterCallTest, ALaneWhoseTimeRanOutRecordsItsTypeAndNewLevel) {
  // Switched on for the event lines that the capture looks for, and off again at the end because
  // the switch is static and would carry over to other tests.
  DebugLog::SetEnabled(true);
  UnitLevelIndex& index = UnitLevelIndex::Instance();
  ScriptReply(160002, WalletReply(0, 0, 0, 0));
  ScriptReply(160003, WalletReply(0, 0, 0, 0));
  ScriptReply(360013, WalletReply(0, 0, 0, 0));
  index.InitLevels();
  index.SetLevel(TroopType{12}, 2);
  index.StartUpgrade(TroopType{12});
  // Starts after the upgrade was begun, so the captured lines belong to the ending.
  engine::LogCapture capture;
  index.CompleteLane(3);
  EXPECT_TRUE(capture.Contains("analytics event unit_level property unit_type = 12"));
  EXPECT_TRUE(capture.Contains("analytics event unit_level property level = 3"));
  index.StartUpgrade(TroopType{12});
  // Drops the lines of the first ending; they would otherwise make the check for absence below
  // fail.
  capture.Clear();
  index.FinishLaneFree(3);
  EXPECT_FALSE(capture.Contains("analytics event unit_level"));
  // The level rose from 2 to 3 when time ran out and to 4 by the free ending: that one records no
  // event but still counts.
  EXPECT_EQ(index.GetLevel(TroopType{12}), 4);
  Exchange();
  DebugLog::SetEnabled(false);
}

TEST_F(RosterCallTest, AnAddedCommanderIsTheLastAddedAndReported) {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  // Commander 3 is held beforehand and busy, so unlocking it takes the path of an existing record,
  // while 8 takes the path of a new one.
  roster.records.insert_or_assign(3, std::make_shared<ProgressRecord>(3));
  roster.FindRecord(3)->state = ProgressRecord::kStateBusy;
  ScriptReply(180002, WalletReply(1, 2, 3, 4));
  roster.UnlockAndSend(8);
  roster.UnlockAndSend(3);  // held already: the same record, unlocked
  Exchange();
  // The last call decides, even though 3 was in the roster before 8 was added.
  EXPECT_EQ(roster.lastAddedId, 3);
  EXPECT_TRUE(roster.unlockHappened);
  ASSERT_NE(roster.FindRecord(8), nullptr);
  EXPECT_EQ(roster.FindRecord(3)->state, ProgressRecord::kStateAvailable);
  EXPECT_TRUE(roster.FindRecord(3)->unlockMarker);
  // Two and not three: unlocking a held commander reuses its record. Both unlocks are reported to
  // the server all the same.
  EXPECT_EQ(roster.records.size(), 2u);
  ASSERT_EQ(server_->CommandsOf(180002).size(), 2u);
  EXPECT_EQ(Params(180002), R"({"commander_id":"3"})");
}

// ---- the unlock ----

TEST_F(RosterCallTest, AnUnlockCorrectsOnlyWhatItsReplyCarriesAndFreesTheRecord) {
  struct Case {
    const char* name;
    // An empty optional leaves the key out of the reply altogether. That is different from sending
    // 0, which would be an amount to take over.
    std::optional<int32_t> points;
    std::optional<int32_t> premium;
    int32_t commanderId;
    int32_t pointsAfter;
    int32_t premiumAfter;
    bool recordAvailable;
  };
  // The client starts each case with 70 points and 40 premium, and each amount is judged alone.
  // With 60 points and no premium in the reply, the points change and the 40 stays. In the last
  // case the reply is for commander 99, and record 8 must not be freed in its place.
  const Case cases[] = {
      {"both as the client's: only the record", 70, 40, 8, 70, 40, true},
      {"other counter points", 65, 40, 8, 65, 40, true},
      {"other premium", 70, 35, 8, 70, 35, true},
      {"neither carried: both stay", std::nullopt, std::nullopt, 8, 70, 40, true},
      {"only the points carried: the premium stays", 60, std::nullopt, 8, 60, 40, true},
      {"a commander the roster does not hold is skipped", 70, 40, 99, 70, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, because the case before has already made commander 8 available.
    ProgressRecordManager::Instance().Reset();
    ProgressRecordManager::Instance().records.insert_or_assign(8, std::make_shared<ProgressRecord>(8));
    PlayerData::SetCounterPoints(70);
    SetWallet(10, 20, 30, 40);
    JsonObject reply;
    if (c.points) reply.insert_or_assign(std::string(K::kCounterPoints), JsonData(std::to_string(*c.points)));
    if (c.premium) reply.insert_or_assign(std::string(K::kPremium), JsonData(std::to_string(*c.premium)));
    ScriptReply(180020, JsonData(reply));
    ServerApi::UnlockCommander(c.commanderId, 1);
    EXPECT_TRUE(WaitShown());
    Exchange();
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(PlayerData::GetCounterPoints(), c.pointsAfter);
    EXPECT_EQ(Wallet()[3], c.premiumAfter);
    // Compares the state test with a bool, so the case with the unknown commander checks that
    // record 8 stays locked.
    EXPECT_EQ(ProgressRecordManager::Instance().FindRecord(8)->state == ProgressRecord::kStateAvailable,
              c.recordAvailable);
  }
  // Shows 99 because the last case was the last to send.
  EXPECT_EQ(Params(180020), R"({"commander_id":99,"kind":1})");
}

TEST_F(RosterCallTest, ADroppedUnlockHidesTheWaitIndicator) {
  // Refused by result code, so the reply handler that hides the indicator on success is not what
  // takes it down here.
  server_->SetReply(180020, [](const FakeGameServer::Command&) { return FakeGameServer::Element(2403); });
  ServerApi::UnlockCommander(8, 2);
  // Fetched while the command is still queued, to look at its state after the drop.
  auto message = Last();
  EXPECT_TRUE(WaitShown());
  Drop();
  EXPECT_TRUE(message->dropped);
  EXPECT_FALSE(WaitShown());
}

// ---- commander points ----

TEST_F(RosterCallTest, CommanderPointsRepliesSetTheCappedPoints) {
  struct Case {
    const char* name;
    int32_t command;
    std::function<void()> call;
    const char* params;
  };
  // The two commands carry the same use under different names: "use_count" and "points" in a
  // battle, "use_times" and "points_spent" in the lobby. The lobby form has neither a battle id
  // nor a campaign flag.
  const Case cases[] = {
      {"battle", 180007, [] { ServerApi::ReportCommanderPoints(9000000001, 8, 2, 1, 3, 40, 0); },
       R"({"battle_id":"9000000001","commander_id":"8","slot_value":"2","use_kind":"1",)"
       R"("use_count":"3","points":"40","campaign_flag":"0"})"},
      {"lobby battle", 410010, [] { ServerApi::ReportLobbyCommanderPoints(8, 2, 1, 3, 40); },
       R"({"commander_id":"8","slot_value":"2","use_kind":"1","use_times":"3","points_spent":"40"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each case, so that a skill flag set by the battle case cannot satisfy the
    // check in the lobby case.
    RestartSession();
    PlayerData::SetCappedPoints(100);
    ScriptReply(c.command, JsonData(JsonObject{{std::string(K::kCappedPoints), "60"}, {std::string(K::kSecondValue), "1"}}));
    c.call();
    // Set by the call itself: nothing has been exchanged with the server at this point.
    EXPECT_TRUE(GameFlowController::Instance().GetSkillReportFlags().commanderSkillUsed);
    Exchange();
    // The reply's 60 replaces the 100; it is the new total and not an amount to subtract.
    EXPECT_EQ(PlayerData::GetCappedPoints(), 60);
    // A reply read as nothing keeps the points rather than zero them.
    ScriptReply(c.command, JsonData());
    c.call();
    Exchange();
    EXPECT_EQ(PlayerData::GetCappedPoints(), 60);
    EXPECT_EQ(Params(c.command), c.params);
  }
}

TEST_F(RosterCallTest, ABlockedBattleReportsNoCommanderPoints) {
  // The block has to be looked at before anything else is done, since neither a command may be
  // queued nor the skill-used flag set.
  GameFlowController::Instance().SkillReportFlagsForTesting().reportBlocked = true;
  const size_t before = net().commands().size();
  ServerApi::ReportCommanderPoints(1, 8, 2, 1, 3, 40, 0);
  EXPECT_EQ(net().commands().size(), before);
  EXPECT_FALSE(GameFlowController::Instance().GetSkillReportFlags().commanderSkillUsed);
}

// ---- named values ----

TEST_F(RosterCallTest, BattleStatFlagsFollowTheBattlesFoughtAndWon) {
  // The first flag holds while no battle has been fought, and a negative count such as -1 is
  // treated like 0. The second depends on the wins alone, so "-1" with "1" sets both.
  const struct {
    const char* fought;
    const char* won;
    bool first;
    bool second;
  } cases[] = {{"0", "0", true, false}, {"-1", "1", true, true}, {"3", "0", false, false}, {"5", "2", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fought) + "/" + c.won);
    RestartSession();
    ScriptReply(120004, JsonData(JsonObject{{std::string(NamedValueNames::kBattlesFought), c.fought},
                                      {std::string(NamedValueNames::kBattlesWon), c.won}}));
    ServerApi::RequestBattleStatFlags();
    Exchange();
    EXPECT_EQ(BattleStatsModel::Instance().firstAttackBonus, c.first);
    EXPECT_EQ(BattleStatsModel::Instance().hasWon, c.second);
    // Set in each case, also when both counts are 0: it says that an answer has arrived, not what
    // the answer was.
    EXPECT_TRUE(BattleStatsModel::Instance().attackStatsReady);
  }
  EXPECT_EQ(Params(120004), R"({"value_names":["battles_fought","battles_won"]})");
}

TEST_F(RosterCallTest, TheClanIdValueBecomesTheClanModels) {
  // The cases run in one session on purpose. The second starts from clan 42, so it shows that a 0
  // also takes the player out of a clan.
  const struct {
    const char* value;
    int32_t clanId;
    bool inClan;
  } cases[] = {{"42", 42, true}, {"0", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ScriptReply(120004, JsonData(JsonObject{{std::string(K::kClanId), c.value}}));
    ServerApi::RequestClanIdValue();
    Exchange();
    EXPECT_EQ(ClanModel::Instance().GetClanId(), c.clanId);
    EXPECT_EQ(ClanModel::Instance().inClan, c.inClan);
  }
  // The value's name is the clan-id parameter key.
  EXPECT_EQ(Params(120004), R"({"value_names":["clan_id"]})");
}

// ---- squad data ----

JsonData SquadReply(const char* owner) {
  return JsonData(JsonObject{
      {std::string(K::kUserIdText), owner},
      {std::string(K::kSquadValues[0]), "1"},
      {std::string(K::kSquadValues[1]), "3"},
      {std::string(K::kSquadValues[2]), "2"},
      {std::string(K::kSquadValues[3]), "6"},
      {std::string(K::kMembers), JsonList{JsonData(JsonObject{{std::string(K::kUnitId), "4"},
                                                              {std::string(K::kPlayerId), "u9"},
                                                              {std::string(K::kDonorText), "Cy"},
                                                              {std::string(K::kDonorValue), "2"},
                                                              {std::string(K::kDonorLast), ""}})}},
      {std::string(K::kSquadEntries), JsonList{JsonData(0), JsonData(0)}},
  });
}

TEST_F(RosterCallTest, SquadDataFillsTheSquadsOfItsCall) {
  struct Case {
    const char* name;
    std::function<void()> call;
    // Which of the three squads the reply must fill; the others have to stay without the owner
    // "u5".
    bool own, viewed, third;
  };
  const Case cases[] = {
      {"own", [] { ServerApi::RequestSquadData("u5"); }, true, false, false},
      {"viewed", [] { ServerApi::RequestViewedSquadData("u5"); }, false, true, false},
      {"own with a copy", [] { ServerApi::RequestSquadDataWithCopy("u5"); }, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed because the owner is the same in all cases: a squad filled by the previous one would
    // pass for filled by this one.
    RestartSession();
    SquadSet& squads = SquadSet::Instance();
    // Both flags are raised first so that the call can be seen to lower one. It lowers just the
    // flag of the squad asked for, before any reply, and the reply raises it again.
    squads.ownSquadLoaded = squads.secondSquadLoaded = true;
    squads.ownSquad.requestTime = 1700;  // the request time, not in the reply
    ScriptReply(220017, SquadReply("u5"));
    c.call();
    EXPECT_EQ(squads.ownSquadLoaded, !c.own);
    EXPECT_EQ(squads.secondSquadLoaded, !c.viewed);
    Exchange();
    EXPECT_TRUE(squads.ownSquadLoaded);
    EXPECT_TRUE(squads.secondSquadLoaded);
    EXPECT_EQ(Params(220017), R"({"user_id":"u5"})");
    // Whichever squad was asked for, its second value is the own count 2.
    EXPECT_EQ(squads.ownSquad.unitSpaceCapacity, 3);
    EXPECT_EQ(squads.ownSquad.requestTime, 1700);
    const std::pair<const Squad*, bool> filled[] = {{&squads.ownSquad, c.own}, {&squads.secondSquad, c.viewed},
                                                    {&squads.thirdSquad, c.third}};
    for (const auto& [squad, expected] : filled) {
      // Comparing with the expected flag also proves the opposite: a squad that was not asked for
      // must not carry this owner.
      EXPECT_EQ(squad->ownerUserId == "u5", expected);
      // The entries in the reply are both 0 and still count, so a filled squad has two commanders.
      EXPECT_EQ(squad->commanders.size(), expected ? 2u : 0u);
      if (!expected) continue;
      EXPECT_EQ(squad->unitSpaceUsed, 1);
      EXPECT_EQ(squad->commanderCapacity, 6);
      ASSERT_EQ(squad->units.size(), 1u);
      EXPECT_EQ(squad->units[0].itemKey, "u9");
      // None of the member's fields holds a 1, so this level is not read from the reply.
      EXPECT_EQ(squad->units[0].level, 1);
    }
  }
}

TEST_F(RosterCallTest, ASquadEntryActionReadsTheOwnSquadAgain) {
  // Two replies are scripted because the action has a follow-up: once it is answered, the client
  // asks for its own squad data by itself.
  ScriptReply(410020, JsonData(JsonObject{}));
  ScriptReply(220017, SquadReply("user-1"));
  ServerApi::SendSquadEntryAction("e1", std::string(ClanStatusTexts::kB));
  Exchange();
  // The first exchange answers the action, and the request for the squad is queued as a result of
  // that. It takes a second exchange to send and answer it.
  Exchange();
  EXPECT_FALSE(ChatModel::Instance().busy);
  ASSERT_EQ(server_->CommandsOf(220017).size(), 1u);
  EXPECT_EQ(SquadSet::Instance().ownSquad.ownerUserId, "user-1");
  EXPECT_TRUE(SquadSet::Instance().ownSquadLoaded);
}

// ---- the roster, its slot entries and the items from their data replies ----

JsonData Parse(const std::string& text) { return JsonCodec::Deserialize(text); }

// Works with whole data replies instead of single calls, and resets the roster, the items and the
// entry counts on both sides of a test, since the checks rely on exact sizes and keys.
class CommanderRosterCallTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    ApiTest::TearDown();
  }
  static void Reset() {
    ProgressRecordManager::Instance().Reset();
    ItemCollectionModel::Instance().Reset();
    EntryCountModel::Instance().Clear();
  }
  // Commander 4 available, wearing entry 7 in slot 1; commander 5 busy.
  void ScriptDataReplies() {
    // Status 3 is read as available and 4 as busy. The finish time is in seconds and already too
    // large for a signed 32-bit number, so it must be widened before it is turned into
    // milliseconds.
    ScriptReply(180001, Parse(R"([
      {"commander_id":"4","skill1":"7","skill2":"0","skill3":"0","skill_time1":"0","skill_time2":"0",
       "skill_time3":"0","status":"3","level":"1","roster_ranked":"1","roster_further":"0","slot_value1":"0"},
      {"commander_id":"5","skill1":"0","skill2":"0","skill3":"0","skill_time1":"0","skill_time2":"0",
       "skill_time3":"0","status":"4","finish1":"2215000000","level":"1","roster_ranked":"2",
       "roster_further":"0","slot_value1":"3"}])"));
    // Neither entry names a commander. That 7 is worn by commander 4 can be learned from "skill1"
    // in the roster reply alone.
    ScriptReply(200001, Parse(R"([
      {"item_id":"7","entry_kind":"timed","value1":"2","value2":"0","value3":"1","status":"2"},
      {"item_id":"8","entry_kind":"timed","value1":"1","value2":"0","value3":"6","status":"1"}])"));
    // Item 31 is in the list of items and in commander 4's set. Its text "1:0.1:0:1" is checked
    // later as a health value of 0.1.
    ScriptReply(200003, Parse(R"({"items":[{"item_id":"31","id":"100","item_flag":"1","item_text":"1:0.1:0:1",
      "status":"2"}],"item_sets":[{"commander_id":"4","item_list":[{"item_id":"31","building_id":"1","id":"100",
      "item_text":"1:0.1:0:1"}]}]})"));
  }
};

TEST_F(CommanderRosterCallTest, TheDataRepliesFillTheRosterTheEntriesAndTheItems) {
  ScriptDataReplies();
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  // The roster is asked for before the entries on purpose: an entry finds its owner by looking
  // through the roster, so with an empty roster entry 7 would have none.
  loader.RequestRoster();
  loader.RequestTimedEntries();
  loader.RequestItems();
  // Waits for an empty pending mask and for both entries, so the checks do not start while the
  // registry is still being filled.
  ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0 && TimedEntryRegistry::Instance().size() == 2; }));

  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  ASSERT_EQ(roster.records.keys(), (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(roster.FindRecord(4)->state, ProgressRecord::kStateAvailable);
  EXPECT_EQ(roster.FindRecord(5)->state, ProgressRecord::kStateBusy);
  EXPECT_EQ(roster.FindRecord(5)->busyEndMs, 2215000000000);
  // Comes from "slot_value1", and the rank below from "roster_ranked". The reply's "level" is 1,
  // so mixing up these fields would be noticed.
  EXPECT_EQ(roster.FindRecord(5)->skillLevels[0], 3);
  EXPECT_EQ(roster.FindRecord(5)->rank, 2);

  const TimedEntry* worn = TimedEntryRegistry::Instance().Find(7);
  ASSERT_NE(worn, nullptr);
  EXPECT_TRUE(worn->equipped);
  EXPECT_EQ(worn->ownerCommanderId, 4) << "the roster came first and holds it";
  // No commander wears entry 8, and 0 stands for no owner.
  EXPECT_EQ(TimedEntryRegistry::Instance().Find(8)->ownerCommanderId, 0);

  const std::vector<OwnedItem>* items = ItemCollectionModel::Instance().GetEquippedItems(4);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ(items->front().itemId, 31);
  // Compares the raw fixed-point values, with the expected one converted from the same float, so
  // no tolerance is needed.
  EXPECT_EQ(ItemCollectionModel::Instance().GetEquippedStats(4).find(ItemStatType::Health)->Raw(), Fixed::FromFloat(0.1f).Raw());
}

TEST_F(CommanderRosterCallTest, AnUnlockAndAnEquipGoOutAndTheEquipsReplySettlesTheWallet) {
  ScriptDataReplies();
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  loader.RequestRoster();
  loader.RequestTimedEntries();
  ASSERT_TRUE(PumpUntil([&] { return loader.GetPendingMask() == 0 && TimedEntryRegistry::Instance().size() == 2; }));
  ProgressRecordManager& roster = ProgressRecordManager::Instance();

  SetWallet(10, 20, 30, 40);
  ScriptReply(180002, WalletReply(10, 20, 30, 40));
  // Commander 9 is not in the roster reply, so this adds a record, which is available without
  // waiting for busy time.
  roster.UnlockAndSend(9);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180002).size(), 1u);
  EXPECT_EQ(Params(180002), R"({"commander_id":"9"})");
  EXPECT_EQ(roster.FindRecord(9)->state, ProgressRecord::kStateAvailable);

  ScriptReply(180005, WalletReply(10, 25, 30, 40));
  // Moves entry 7 from slot 1 of commander 4 to slot 2 of commander 5. A single command describes
  // the whole move: the new holder's three slots, and in "value" the commander who held the entry
  // before.
  roster.AssignSlotItem(TimedEntryRegistry::Instance().Find(7), 5, 2);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180005).size(), 1u);
  EXPECT_EQ(Params(180005), R"({"commander_id":"5","skill_slot1":"0","skill_slot2":"7","skill_slot3":"0","value":"4"})")
      << "the entry moved from commander 4";
  // The client clears the old holder's slot itself; no command of its own is sent for commander 4.
  EXPECT_EQ(roster.FindRecord(4)->GetEntrySlot(1), 0);
  EXPECT_EQ(TimedEntryRegistry::Instance().Find(7)->ownerCommanderId, 5);
  EXPECT_EQ(Wallet(), (WalletAmounts{10, 25, 30, 40})) << "the server's differing amount is taken";

  // No item empties the slot, with no previous holder.
  ScriptReply(180005, WalletReply(10, 25, 30, 40));
  roster.AssignSlotItem(nullptr, 5, 2);
  Exchange();
  ASSERT_EQ(server_->CommandsOf(180005).size(), 2u);
  EXPECT_EQ(Params(180005), R"({"commander_id":"5","skill_slot1":"0","skill_slot2":"0","skill_slot3":"0","value":"0"})");
  EXPECT_FALSE(TimedEntryRegistry::Instance().Find(7)->equipped) << "the emptied slot lets the entry go";

  // A commander the roster lacks sends nothing.
  const size_t sent = server_->CommandsOf(180005).size();
  // Entry 8 is valid and free, so commander 11 missing from the roster is the reason that nothing
  // is sent.
  roster.AssignSlotItem(TimedEntryRegistry::Instance().Find(8), 11, 1);
  Exchange();
  EXPECT_EQ(server_->CommandsOf(180005).size(), sent);
}

}  // namespace
}  // namespace game
