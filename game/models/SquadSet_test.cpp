// Squads: the per-type totals, levels and keys, the commanders' per-slot
// bonuses, the member squads the state reply lists, the set's reset, and a
// squad unit deployed into a recorded battle that its replay deploys again
// (the squad filled through the fake server).

#include "game/models/SquadSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/DemoTables_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/FlowBattleHost.h"
#include "game/models/FriendListService.h"
#include "game/models/SceneObjects.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/clan/SquadDataRequest.h"
#include "game/net/messages/clan/SquadStateRequest.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

// Builds an entry through Init, as the replies do, so the stored level follows the same rule as in
// the game. The text is left empty because no test here reads it from a unit.
SquadUnitEntry Unit(int32_t type, int32_t amount, int32_t level, const std::string& key = "") {
  SquadUnitEntry e;
  e.Init(TroopTypeOf(type), "", amount, level, key);
  return e;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own
// ClientSession member.
class SquadTest : public ::testing::Test {
 protected:
  ClientSession session_;
};

TEST_F(SquadTest, TotalsLevelsAndKeysFollowTheFirstEntryOfAType) {
  Squad squad;
  // Type 3 appears twice with different levels and keys, which shows whether a lookup takes the
  // first entry or a later one. Type 20 lies outside the range that BuildUnitCounts reports.
  squad.units = {Unit(3, 2, 4, "k1"), Unit(1, 1, 0), Unit(3, 5, 6, "k2"), Unit(20, 9, 1)};
  struct Case {
    int32_t type;
    int32_t count;
    int32_t level;
    std::optional<std::string> key;
  };
  // Type 3 totals 2 + 5 = 7 but takes level 4 and key k1 from its first entry. Type 1 has an empty
  // key, which is still a key, while the absent type 9 gives no key at all, a count of 0 and a
  // level of 1.
  const Case cases[] = {{3, 7, 4, "k1"}, {1, 1, 1, ""}, {9, 0, 1, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(squad.CountUnitsOfType(TroopTypeOf(c.type)), c.count) << c.type;
    EXPECT_EQ(squad.GetLevelOfType(TroopTypeOf(c.type)), c.level) << c.type << " (a level of 0 is stored as 1)";
    EXPECT_EQ(squad.GetItemKeyOfType(TroopTypeOf(c.type)), c.key) << c.type;
  }
  // The totals come out in type order, not list order: type 1 precedes type 3 although the list
  // starts with 3. The two entries of type 3 merge into one with 7 units, and type 20 drops out
  // despite its 9 units.
  const std::vector<SquadUnitEntry> totals = squad.BuildUnitCounts();
  ASSERT_EQ(totals.size(), 2u) << "types 1 to 18 only";
  EXPECT_EQ(totals[0].unitId, TroopType{1});
  EXPECT_EQ(totals[1].unitId, TroopType{3});
  EXPECT_EQ(totals[1].count, 7);
  EXPECT_EQ(totals[1].level, 4);
  EXPECT_EQ(totals[1].itemKey, "k1");

  // Header fields get values of their own and two of the lists get an entry, so the copy below
  // shows that CloneHeader takes the former and leaves the lists empty.
  squad.ownerUserId = "o";
  squad.requestTime = 9;
  squad.unitSpaceCapacity = 30;
  squad.extraInt2 = 2;
  squad.extraList = {"x"};
  squad.commanders.emplace_back(4);
  squad.busyCommanders.emplace_back(4);
  const Squad header = squad.CloneHeader();
  EXPECT_EQ(header.ownerUserId, "o");
  EXPECT_EQ(header.requestTime, 9);
  EXPECT_EQ(header.unitSpaceCapacity, 30);
  EXPECT_EQ(header.extraInt2, 2);
  EXPECT_EQ(header.extraList, squad.extraList);
  EXPECT_TRUE(header.units.empty() && header.commanders.empty() && header.busyCommanders.empty());
  // The busy list is separate from the commanders list and has to survive a clear, so its one
  // entry must still be there.
  squad.ClearLists();
  EXPECT_TRUE(squad.units.empty() && squad.commanders.empty());
  EXPECT_EQ(squad.busyCommanders.size(), 1u) << "ClearLists leaves the busy list";
}

// Reset and a session restart differ. Reset empties the lists but keeps the second squad's mark
// and the capacities, so the test moves both away from their starting values first; otherwise a
// reset to the defaults would pass unnoticed.
TEST_F(SquadTest, ResetKeepsTheSecondSquadMark) {
  ClientSession::Restart();
  SquadSet& set = SquadSet::Instance();
  set.ownSquadLoaded = true;
  set.secondSquadLoaded = false;
  // The three squads get the same contents, so a squad that Reset forgot would show up in the loop
  // after it.
  for (Squad* s : {&set.ownSquad, &set.secondSquad, &set.thirdSquad}) {
    s->units = {Unit(1, 1, 1)};
    s->commanders.emplace_back(2);
    s->unitSpaceCapacity = 5;
  }
  // Commander 2 gets one deployment and commander 3 keeps the default, which does not count as
  // ready: two commanders, one of them ready. The first one is still commander 2.
  set.ownSquad.commanders.back().deploysLeft = 1;
  set.ownSquad.commanders.emplace_back(3);
  EXPECT_EQ(set.CountOwnCommanders(), 2);
  EXPECT_EQ(set.CountOwnCommandersReady(), 1);
  EXPECT_EQ(set.GetFirstOwnCommander()->commanderId, 2);
  set.Reset();
  EXPECT_FALSE(set.ownSquadLoaded);
  EXPECT_FALSE(set.secondSquadLoaded) << "kept as it was";
  for (Squad* s : {&set.ownSquad, &set.secondSquad, &set.thirdSquad}) {
    EXPECT_TRUE(s->units.empty() && s->commanders.empty());
    EXPECT_EQ(s->unitSpaceCapacity, 5);
  }
  // With the list emptied there is no first commander, and the getter answers null instead of
  // reading the front of an empty vector.
  EXPECT_EQ(set.GetFirstOwnCommander(), nullptr);
  // Clears the altered squads and marks, so that nothing set here reaches a later test.
  ClientSession::Restart();
}

TEST_F(SquadTest, ASquadCommanderStaysBusyUntilItsFinishTime) {
  constexpr int64_t kNowMs = 1'700'000'000'000;
  // The clock is pinned so that the finish times can lie exactly before, on and after the present
  // moment.
  engine::WallClock::SetFixedUtcMillis(kNowMs);
  struct Case {
    int64_t finishSeconds;
    int32_t state;
  };
  // The finish time itself already counts as finished: 60 seconds ahead is busy, while the same
  // second and 60 seconds ago are available.
  const Case cases[] = {
      {kNowMs / 1000 + 60, ProgressRecord::kStateBusy},
      {kNowMs / 1000, ProgressRecord::kStateAvailable},
      {kNowMs / 1000 - 60, ProgressRecord::kStateAvailable},
  };
  for (const Case& c : cases) {
    // The reply is filled by hand and passed straight to ApplySquadReply, so no request is sent
    // and no server is needed.
    SquadDataRequest reply(nullptr);
    reply.entries.emplace_back().commanderId = 2;
    reply.entries.back().optional1 = static_cast<int32_t>(c.finishSeconds);
    ClientSession::Restart();
    SquadSet& set = SquadSet::Instance();
    set.ApplySquadReply(reply, true, false);
    ASSERT_EQ(set.ownSquad.commanders.size(), 1u);
    SquadCommander& commander = set.ownSquad.commanders[0];
    // ApplySquadReply stores busy in each case; it is UpdateState that compares the finish time
    // with the clock and changes the state.
    EXPECT_EQ(commander.UpdateState(), c.state) << c.finishSeconds;
    // The remaining time stops at 0: the three cases give 60, 0 and 0, not -60 for the last.
    EXPECT_EQ(commander.GetBusyRemainingSeconds(), std::max<int64_t>(0, c.finishSeconds - kNowMs / 1000));
  }
  // The clock is shared by the whole process, so leaving it pinned would freeze the time for later
  // tests.
  engine::WallClock::Reset();
}

// The items a squad entry lists stay with its commander: they are what the
// donor equipped, which the detail window's lines and boosts read.
TEST_F(SquadTest, ASquadCommanderCarriesTheItemsItsEntryLists) {
  SquadDataRequest reply(nullptr);
  reply.entries.emplace_back().commanderId = 2;
  OwnedItem item;
  item.itemId = 7;
  item.typeValue = 305;
  item.text = "1:0.15:0:1";
  reply.entries.back().items = {item};
  // A second entry without items shows that each commander gets its own entry's list and nothing
  // spills over from the first.
  reply.entries.emplace_back().commanderId = 3;
  ClientSession::Restart();
  SquadSet& set = SquadSet::Instance();
  set.ApplySquadReply(reply, true, false);
  ASSERT_EQ(set.ownSquad.commanders.size(), 2u);
  // CarriedItems returns a pointer, so it is checked for null before its contents are read.
  const std::vector<OwnedItem>* carried = set.ownSquad.commanders[0].CarriedItems();
  ASSERT_NE(carried, nullptr);
  ASSERT_EQ(carried->size(), 1u);
  EXPECT_EQ(carried->front().typeValue, 305);
  EXPECT_EQ(carried->front().text, "1:0.15:0:1");
  EXPECT_TRUE(set.ownSquad.commanders[1].CarriedItems()->empty()) << "an entry without items";
  ClientSession::Restart();
}

// A member's squad is listed when it has a request time, belongs to someone else and has room for
// units or commanders. Each refused case breaks one of these conditions.
TEST_F(SquadTest, AMemberSquadIsListedOnlyWithRoomLeft) {
  // Makes "me" the player's own id, so the case with that owner is refused although it has a
  // request and room.
  AccountSession::Instance().SetUserId("me");
  struct Case {
    const char* owner;
    int32_t requestTime;
    int32_t counts[4];  // units used and capacity, commanders used and capacity
    bool listed;
  };
  // The first case has room with 1 of 3 units and 0 of 1 commanders. With capacities of 0, the
  // used figures 1 and 2 leave no room. The order matters: the last case repeats the first owner
  // with a capacity of 9 and must not replace the entry already there.
  const Case cases[] = {
      {"room", 5, {1, 3, 0, 1}, true},
      {"both full", 5, {3, 3, 1, 1}, false},
      {"capacities 0", 5, {1, 0, 2, 0}, false},
      {"no request", 0, {1, 3, 0, 1}, false},
      {"me", 5, {1, 3, 0, 1}, false},
      {"room", 5, {0, 9, 0, 9}, true},  // listed already: the first stays
  };
  for (const Case& c : cases) {
    SquadStateRequest m(nullptr);
    m.squad.ownerUserId = c.owner;
    m.squad.requestTime = c.requestTime;
    m.squad.unitSpaceUsed = c.counts[0];
    m.squad.unitSpaceCapacity = c.counts[1];
    m.squad.commandersUsed = c.counts[2];
    m.squad.commanderCapacity = c.counts[3];
    ClanModel::Instance().ApplyMemberSquadState(m);
    EXPECT_EQ(ClanModel::Instance().memberSquads.contains(c.owner), c.listed) << c.owner;
  }
  // Six states were applied and one squad is listed. Its capacity is 3 and not 9, which shows that
  // the first state for an owner stays.
  EXPECT_EQ(ClanModel::Instance().memberSquads.size(), 1u);
  EXPECT_EQ(ClanModel::Instance().memberSquads.find("room")->unitSpaceCapacity, 3);
  ClientSession::Restart();
}

// Builds on the data fixture because a slot bonus is worked out from the commander's base stats,
// which come from the tables.
class SquadCommanderTest : public DataTest {};

// A bonus depends on the operation and on the slot asked for, so a bonus in one slot must not
// answer for another.
TEST_F(SquadCommanderTest, SlotBonusesUseTheSlotsOwnEntry) {
  // Commander 2 at level 1: base stats 1.0, 10.0, 5.0, 100 and 0.5.
  WriteTables({TablePacker::Pack("commanders", DemoTable("commanders")),
               TablePacker::Pack("cmdr_levels_oskar", DemoTable("cmdr_levels_oskar"))});
  SquadCommander commander(2);
  // Slot 1 gives 10 percent and slot 3 gives 40 percent; slot 2 stays empty to cover a slot
  // without a bonus.
  commander.SetSkills("t", SquadBonus{1, {6, 10, 1}}, std::nullopt, SquadBonus{1, {1, 40, 1}});
  EXPECT_EQ(commander.text1, "t");
  SquadCommander other(2);
  // The same kind of call with a bonus of kind 2, which makes no skill entry, so its slot has to
  // answer 0.
  other.SetSkills("", std::nullopt, SquadBonus{2, {2, 50, 1}}, std::nullopt);
  struct Case {
    const SquadCommander* who;
    int32_t operation;
    int32_t slot;
    float bonus;
  };
  // Traced from the base stats: 10 percent of 1.0 is 0.1, 10 percent of 10.0 is 1.0, and 40
  // percent of 5.0 is 2.0. The zeros are an operation the slot's bonus does not cover, the empty
  // slot 2, and the slots 0 and 4 outside the range 1 to 3.
  const Case cases[] = {
      {&commander, 1, 1, 0.1f},  {&commander, 2, 1, 1.0f}, {&commander, 3, 3, 2.0f}, {&commander, 3, 1, 0.0f},
      {&commander, 1, 3, 0.0f},  {&commander, 3, 0, 0.0f}, {&commander, 3, 4, 0.0f}, {&commander, 1, 2, 0.0f},
      {&commander, 6, 1, 0.0f},  {&other, 4, 2, 0.0f},  // only kind 1 makes a skill entry
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.who->GetSlotBonus(c.operation, c.slot), c.bonus) << c.operation << " slot " << c.slot;
  }
}

// The battle side: a squad filled by the server, deployed into a recorded
// battle, the report replayed.
class SquadDeployTest : public testing::ApiTest {
 protected:
  // One thirty-second of a second is exact in binary, so adding up frames brings in no rounding
  // error that could shift a tick.
  static constexpr float kFrame = 1.0f / 32.0f;

  // The base fixture comes first because it starts the session. Leftover battle state and content
  // are then dropped before this test's tables, prefabs and map are put in place.
  void SetUp() override {
    ApiTest::SetUp();
    ResetAll();
    WriteDataTables({TablePacker::Pack("troops", DemoTable("troops")),
                     TablePacker::Pack("upgrade_levels", DemoTable("upgrade_levels")),
                     TablePacker::Pack("commanders", DemoTable("commanders")),
                     TablePacker::Pack("cmdr_levels_vera", DemoTable("cmdr_levels_vera"))});
    // Spawning goes by name, so each troop and commander deployed below needs a prefab here;
    // without one the deployment returns null.
    testing::WriteUnitPrefabBundle("prefabs/squad_unit", "SquadUnit", {"Rifleman", "Grenadier", "img_vera"});
    MakeMap();
  }
  // The battle is cleared first, while the session it works with still stands.
  void TearDown() override {
    ResetBattle();
    ApiTest::TearDown();  // the session's parts with it
  }
  // Two resets are needed: one for the battle's general state, one for the BattleState model with
  // its phase and pending spawns.
  static void ResetBattle() {
    ResetBattleState();
    BattleState::Instance().Reset();
  }
  // The battle and the content; the client's models start with the API
  // fixture's session.
  static void ResetAll() {
    ResetBattle();
    ClientSession::ReloadContent();
  }
  // Deployed units need a world with both grids. The navigation grid has twice as many cells per
  // side as the occupancy grid, 40 against 20, all with the same value.
  static void MakeMap() {
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(20, 20));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(40, 40, uint8_t{10}));
  }
  // Builds one member entry as the server sends it, with numbers as text. The level is passed as
  // text too, so that a test can send an empty one.
  static JsonObject UnitEntry(int32_t type, int32_t amount, const char* level, const char* key) {
    return JsonObject{{"unit_id", std::to_string(type)},
                      {"user_id", key},
                      {"donor_text", "t"},
                      {"donor_value", std::to_string(amount)},
                      {"donor_last", level}};
  }
  // Passes null through, so a deployment that failed reaches the caller's check as a null unit.
  static BattleUnit* UnitOf(engine::GameObject* go) { return go != nullptr ? go->GetComponent<BattleUnit>() : nullptr; }
};

TEST_F(SquadDeployTest, TouchDeploymentsAreRecordedAndReplayed) {
  JsonObject reply{{"user_id_text", userId_}, {"squad_value2", "10"}, {"squad_value4", "1"}};
  // The first entry of type 2 has no units left, so a touch has to pass over it to reach the
  // second one. The amounts 0, 2 and 1 add up to the 3 units expected below.
  reply.insert_or_assign("members", JsonData(JsonList{JsonData(UnitEntry(2, 0, "3", "e0")),
                                                      JsonData(UnitEntry(2, 2, "3", "e1")),
                                                      JsonData(UnitEntry(1, 1, "", "e2"))}));
  // The reply has to be scripted before the request is exchanged, since the fake server answers
  // from what it was given.
  ScriptReply(220017, JsonData(reply));
  ServerApi::RequestSquadData(userId_);
  Exchange();
  SquadSet& set = SquadSet::Instance();
  // The whole path is tested here, from the request through the reply to the filled squad; the
  // deployments below depend on it.
  ASSERT_TRUE(set.ownSquadLoaded);
  ASSERT_EQ(set.ownSquad.units.size(), 3u);
  EXPECT_EQ(set.CountOwnUnits(), 3);

  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  // Raw fixed-point values, so the same whole numbers 4096 and 2048 can be looked for in the log
  // without conversion.
  const Fixed x = Fixed::FromRaw(4096);
  const Fixed y = Fixed::FromRaw(2048);
  std::vector<int32_t> ids;
  for (int frame = 0; frame < 4; ++frame) {
    Step(kFrame);
    if (frame == 1) {
      // Refused before anything is spent or logged: the record count checked further down stays at
      // two.
      EXPECT_EQ(set.DeployUnit(x, y, false, 9), nullptr) << "a type the squad lacks";
      BattleUnit* unit = UnitOf(set.DeployUnit(x, y, false, 2));
      ASSERT_NE(unit, nullptr);
      EXPECT_EQ(unit->GetLevel(), 3);
      ids.push_back(unit->GetId());
      // The entry went from 2 to 1, and the empty one before it was left alone, so the index of
      // the second entry is still 1.
      EXPECT_EQ(set.ownSquad.units[1].count, 1) << "the first entry with units left";
    }
    // The second unit takes that entry from 1 to 0, which removes it and leaves two entries. The
    // remaining entry of type 2 holds 0 units, so a further touch finds nothing.
    if (frame == 2) {
      ids.push_back(UnitOf(set.DeployUnit(x, y, false, 2))->GetId());
      EXPECT_EQ(set.ownSquad.units.size(), 2u) << "the last unit removes its entry";
      EXPECT_EQ(set.DeployUnit(x, y, false, 2), nullptr) << "only an entry at 0 is left";
    }
    // Runs after the frame's deployments, so each frame has the same order of step, deploy and
    // battle step.
    BattleStep::Run();
  }
  ASSERT_EQ(ids.size(), 2u);
  ASSERT_TRUE(log.Records.has_value());
  std::vector<CommandRecord> deploys;
  for (const CommandRecord& r : *log.Records) {
    // The size is checked before the code at index 1 is read, and commands other than deployments
    // are left out.
    if (r.size() > 1 && r[1] == static_cast<int64_t>(CommandCode::Deploy)) deploys.push_back(r);
  }
  ASSERT_EQ(deploys.size(), 2u);
  // Tick, code, id, type, x, y, level, automatic, 1, 0, 0, group -1. The
  // engine frame's scene step has ticked the world before the deploy: the
  // unit acts from the next tick on, which the record names.
  EXPECT_EQ(deploys[0], (CommandRecord{2, 0, ids[0], 2, 4096, 2048, 3, 0, 1, 0, 0, -1, 0}));
  // The second deployment came one frame later, so its record names tick 3 where the first names
  // tick 2.
  EXPECT_EQ(deploys[1][0], 3);
  // The report is turned into text, so the replay works from what the report holds and not from
  // objects still in memory.
  const std::string report = log.BuildReport().Serialize();

  // The replay: a fresh battle whose deployments come from the record, on
  // a fresh client (the unit model's army and ids with it).
  RestartSession();
  std::vector<ReplayDeploy> replayed;
  // Stands in for the host's troop deployment. It repeats the spawn, setup and registration of
  // DeployUnit, but takes type, level, point and id from the record.
  BattleReplay::Instance().deployTroop = [&](const ReplayDeploy& d) -> BattleUnit* {
    replayed.push_back(d);
    auto row = GameDataRegistry::Instance().GetTroopRow(d.troopType);
    BattleUnit* unit = UnitOf(BattleUnit::SpawnEffectWithValue(row->plainName, d.level));
    if (unit == nullptr) return nullptr;
    // The recorded id is used instead of a new one, since the log is searched by that id
    // afterwards.
    UnitStatsModel::Instance().SetupBattleUnit(*unit, *row, row->id, d.point, d.unitId, unit->seeker ? 1 : 0, 0, d.level, false, false);
    unit->RegisterInWorld();
    return unit;
  };
  ASSERT_TRUE(log.LoadReport(report));
  log.StartReplay();
  // As many frames as in the recording, so that the replay passes ticks 2 and 3, where the two
  // deployments are due.
  for (int frame = 0; frame < 4; ++frame) {
    Step(kFrame);
    BattleStep::Run();
  }
  ASSERT_EQ(replayed.size(), 2u);
  EXPECT_EQ(replayed[0].troopType, TroopType{2});
  EXPECT_EQ(replayed[0].level, 3);
  EXPECT_EQ(replayed[0].point, (FixedVector{x, y}));
  EXPECT_FALSE(replayed[0].sideFlag) << "by touch";
  // Both units have to be found under their original ids and stand at the point where they were
  // dropped.
  for (int32_t id : ids) {
    CombatEntity* unit = log.FindReplayUnit(id);
    ASSERT_NE(unit, nullptr) << id;
    EXPECT_EQ(unit->GetPosition(), (FixedVector{x, y}));
  }
}

TEST_F(SquadDeployTest, AWarLineupFillsTheSecondSquadWithCommandersThatNeverRunOut) {
  // The lineup reply is not the source of the owner; ApplyClanWarSquad reads it from the selected
  // player, so a rival has to be selected first.
  FriendListService::Instance().selectedPlayer = PlayerSummary{};
  FriendListService::Instance().selectedPlayer->userId = "rival";
  SquadSet& set = SquadSet::Instance();
  // The mark starts out clear and an old unit is left in the squad, so the checks show that the
  // reply sets the one and clears out the other.
  set.secondSquadLoaded = false;
  set.secondSquad.units = {Unit(9, 9, 9)};
  const JsonObject unit{{"id", "2"}, {"entry_text", "u"}, {"entry_value", "4"}, {"unit_level", "3"}};
  // The commander's entry carries its own id, level and variant, while its text sits in the same
  // field as a unit's text.
  const JsonObject commander{{"entry_text", "c"},
                             {"commander_id", "5"},
                             {"war_commander_levels", "6"},
                             {"commander_variant", "2"}};
  // The four lineup values are two pairs, used before capacity: 1 of 20 for the unit space and 0
  // of 2 for the commanders.
  ScriptReply(320011, JsonData(JsonObject{{"lineup_value1", "1"},
                                          {"lineup_value2", "20"},
                                          {"lineup_value3", "0"},
                                          {"lineup_value4", "2"},
                                          {"units_used", JsonData(JsonList{JsonData(unit)})},
                                          {"commander_ids", JsonData(JsonList{JsonData(commander)})}}));
  ServerApi::RequestWarSquads("rival");
  Exchange();
  EXPECT_TRUE(set.secondSquadLoaded);
  const Squad& squad = set.secondSquad;
  EXPECT_EQ(squad.ownerUserId, "rival");
  EXPECT_EQ(squad.unitSpaceCapacity, 20);
  EXPECT_EQ(squad.commanderCapacity, 2);
  ASSERT_EQ(squad.units.size(), 1u) << "the earlier units are gone";
  EXPECT_EQ(squad.units[0].unitId, TroopType{2});
  EXPECT_EQ(squad.units[0].count, 4);
  EXPECT_EQ(squad.units[0].level, 3);
  ASSERT_EQ(squad.commanders.size(), 1u);
  EXPECT_EQ(squad.commanders[0].commanderId, 5);
  EXPECT_EQ(squad.commanders[0].level, 6);
  EXPECT_EQ(squad.commanders[0].text1, "c");
  // The commander is marked busy and still can be deployed, because deployment looks at
  // deploysLeft and not at the state.
  EXPECT_EQ(squad.commanders[0].state, ProgressRecord::kStateBusy);
  EXPECT_EQ(squad.commanders[0].deploysLeft, std::numeric_limits<int32_t>::max());
}

TEST_F(SquadDeployTest, AutomaticDeploymentsTakeTheFirstEntryWhateverItsType) {
  SquadSet& set = SquadSet::Instance();
  // The levels tell which entry was used: 2 is the second squad's first entry, 1 its other entry
  // and 4 the third squad's unit. The type passed below is 1, which the first entry does not have.
  set.secondSquad.units = {Unit(2, 0, 2), Unit(1, 1, 1)};
  set.thirdSquad.units = {Unit(1, 1, 4)};
  BattleCommandLog::Instance().StartRecording();
  Step(kFrame);
  // An entry whose amount is already 0 still spawns and stays, as replays of
  // such battles expect.
  BattleUnit* first = UnitOf(set.DeployUnit(Fixed::Zero, Fixed::Zero, true, 1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetLevel(), 2);
  // Nothing is taken from an entry at 0 and it is not erased, so the list keeps its two entries
  // and the amount does not turn negative.
  EXPECT_EQ(set.secondSquad.units.size(), 2u);
  EXPECT_EQ(set.secondSquad.units[0].count, 0);

  // In a battle of the battle state the third squad deploys.
  BattleState::Instance().phase = 1;
  BattleUnit* third = UnitOf(set.DeployUnit(Fixed::Zero, Fixed::Zero, true, 0));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetLevel(), 4);
  // The third squad's single unit took its entry from 1 to 0, so the list is empty and the next
  // call returns null at once.
  EXPECT_TRUE(set.thirdSquad.units.empty());
  EXPECT_EQ(set.DeployUnit(Fixed::Zero, Fixed::Zero, true, 0), nullptr) << "nothing left";
  const std::vector<CommandRecord>& records = *BattleCommandLog::Instance().Records;
  // Three calls were made, but the one that found nothing left no record.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][7], 1) << "recorded as automatic";
}

// The battle squad's commander (the second squad, the third in a run of the
// battle state) is set up from its own record, recorded as an automatic
// deployment and counted down; in a run it is kept as a pending spawn.
TEST_F(SquadDeployTest, TheBattleSquadsCommanderIsSetUpFromItsRecordAndRecorded) {
  // The same deployment runs once per branch of the squad choice. In each pass the other squad has
  // no commander, so picking the wrong one would return null.
  for (bool run : {false, true}) {
    SCOPED_TRACE(run ? "in a run" : "an attack");
    SquadSet& set = SquadSet::Instance();
    BattleState::Instance().phase = run ? 1 : 0;
    SquadCommander commander(1);
    commander.level = 2;
    commander.deploysLeft = 1;
    commander.ItemValues.emplace();
    // One stat is set and the others are left out, to show that the log fills the missing ones
    // with 0.
    commander.ItemValues->insert_or_assign(ItemStatType::Attack, Fixed::FromRaw(205));
    (run ? set.thirdSquad : set.secondSquad).commanders = {commander};
    (run ? set.secondSquad : set.thirdSquad).commanders.clear();
    BattleCommandLog& log = BattleCommandLog::Instance();
    log.StartRecording();
    Step(kFrame);
    const Fixed x = Fixed::FromRaw(6144);
    const Fixed y = Fixed::FromRaw(2048);
    BattleUnit* unit = UnitOf(set.DeployCommander(x, y, true));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->commanderId, 1);
    EXPECT_EQ(unit->GetLevel(), 2);
    EXPECT_EQ(unit->GetPosition(), (FixedVector{x, y}));
    // The battle squad's path adds one handler for event 1 and one for event 3, through which the
    // flow hears of the commander's loss and target changes.
    EXPECT_EQ(unit->CountEventHandlers(1), 1u);
    EXPECT_EQ(unit->CountEventHandlers(3), 1u);
    // The single deployment is used up, so the commander stays in the list but the call returns
    // null and adds no record.
    EXPECT_EQ(set.DeployCommander(x, y, true), nullptr) << "no deployments left";
    ASSERT_EQ(log.Records->size(), 1u);
    // Tick, code 1, id, commander, level, variant, x, y, automatic, 1, 0, stats 1 to 6.
    // A deploy after the frame's world tick (the recording's first frame
    // ticks, in an attack as in a run) names the next tick, where it first
    // acts.
    const int64_t tick = BattleWorld::Instance().tickedFrame == log.LastStepFrame ? 1 : 0;
    EXPECT_EQ(tick, 1);
    // Read from the id on: commander 1, level 2, variant 0, the point, then the flags. The six
    // stats at the end hold 205 in second place and 0 elsewhere.
    EXPECT_EQ(log.Records->back(),
              (CommandRecord{tick, 1, unit->GetId(), 1, 2, 0, 6144, 2048, 1, 1, 0, 0, 205, 0, 0, 0, 0}));
    const std::vector<PendingCommanderSpawn>& pending = BattleState::Instance().pendingCommanderSpawns;
    ASSERT_EQ(pending.size(), run ? 1u : 0u);
    if (run) {
      EXPECT_EQ(pending[0].battleId, unit->GetId());
      EXPECT_EQ(pending[0].typeId, 1);
      // The pending spawn is stored from a float, so the expected value takes the same way through
      // a float; the unit's exact value could differ by rounding.
      EXPECT_EQ(pending[0].maxHealth, Fixed::FromFloat(unit->GetMaxHealth().ToFloat()));
      EXPECT_EQ(pending[0].health, pending[0].maxHealth);
    }
    // The log and the battle state are emptied, so the second pass counts its own records and
    // pending spawns from zero.
    log.Reset();
    BattleState::Instance().Reset();
  }
  // The last argument is false, so this asks for the own squad, which no pass has filled.
  EXPECT_EQ(SquadSet::Instance().DeployCommander(Fixed::Zero, Fixed::Zero, false), nullptr) << "the own squad is empty";
}

// A drop building firing in a run of the battle state drops the squad once:
// its commanders first, then one unit every 0.3 s until none is left, each
// kept as a pending spawn.
TEST_F(SquadDeployTest, ARunsSquadDropsOnceAtThePointOneUnitEveryThreeTenths) {
  SquadSet& set = SquadSet::Instance();
  BattleState& run = BattleState::Instance();
  // The drop calls DeployUnit automatically, and the phase has to mark a battle for that to reach
  // the third squad.
  run.phase = 1;
  set.thirdSquad.units = {Unit(1, 2, 1)};
  const FixedVector point = FixedVector::FromFloats(5.0f, 7.0f);
  run.StartSquadDeployment(point);
  EXPECT_TRUE(run.squadDeployStarted);
  // Without a commander in the squad the commander step is passed over at once, which is why the
  // first unit already counts as spawned.
  EXPECT_FALSE(run.commanderFirst);
  ASSERT_EQ(run.pendingUnitSpawns.size(), 1u) << "no commander: the first unit at once";
  EXPECT_EQ(run.pendingUnitSpawns[0].typeId, 1);
  EXPECT_FALSE(run.pendingUnitSpawns[0].garrisoned);
  EXPECT_EQ(run.pendingUnitSpawns[0].garrisonBuildingId, -1);
  // A second start must change nothing: the point stays at 5, 7 and no further unit drops.
  run.StartSquadDeployment(FixedVector{});  // once per run
  EXPECT_EQ(run.squadDeployPoint, point);
  EXPECT_EQ(run.pendingUnitSpawns.size(), 1u);
  // Each step adds 0.2 s against an interval of 0.3 s. After 0.2 s there is still one unit, after
  // 0.4 s the second has dropped, and the later steps find the squad empty and stay at two.
  const std::vector<std::pair<float, size_t>> steps = {{0.2f, 1}, {0.2f, 2}, {0.2f, 2}, {0.2f, 2}};
  for (const auto& [delta, spawned] : steps) {
    run.StepDeployments(delta);
    EXPECT_EQ(run.pendingUnitSpawns.size(), spawned);
  }
  EXPECT_FALSE(run.squadDeployRepeating) << "nothing left to drop";
  // Reset opens the drop for the next run: not started, commander first again, and no pending
  // spawns.
  run.Reset();
  EXPECT_FALSE(run.squadDeployStarted);
  EXPECT_TRUE(run.commanderFirst);
  EXPECT_TRUE(run.pendingUnitSpawns.empty());
}


// What the player's side puts on the map in a run fights for the base,
// live and replayed: the stage waits for none of it and it drops nothing.
TEST_F(SquadDeployTest, ARunsSquadAndCommanderFightForThePlayerLiveAndReplayed) {
  SquadSet& set = SquadSet::Instance();
  BattleState& run = BattleState::Instance();
  run.phase = 1;
  // The squad needs both a commander and a unit here, as the two are deployed along different
  // paths and each has to end up on the player's side.
  SquadCommander commander(1);
  commander.level = 2;
  commander.deploysLeft = 1;
  set.thirdSquad.commanders = {commander};
  set.thirdSquad.units = {Unit(1, 1, 1)};
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  Step(kFrame);
  run.StartSquadDeployment(FixedVector::FromFloats(5.0f, 7.0f));  // the commander first
  // A single step of 0.4 s is longer than the 0.3 s interval, so the unit drops as well.
  run.StepDeployments(0.4f);                                     // then the unit
  // Reads the side of whatever stands in spawn list 3, the units, and then list 4, the commanders.
  // The result follows this order and not the order of the drops.
  const auto sides = [] {
    std::vector<bool> found;
    for (const int32_t list : {3, 4}) {
      for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(list)) {
        if (const BattleUnit* unit = UnitOf(object.Get())) found.push_back(unit->playerSide);
      }
    }
    return found;
  };
  EXPECT_EQ(sides(), (std::vector<bool>{true, true})) << "the unit, then the commander";
  // Gathered in the same order, so the first id is the unit's and the second the commander's; the
  // replay checks below rely on that.
  std::vector<int32_t> ids;
  for (const int32_t list : {3, 4}) {
    for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(list)) {
      if (const BattleUnit* unit = UnitOf(object.Get())) ids.push_back(unit->GetId());
    }
  }
  EXPECT_TRUE(run.AreEnemyCommandersCleared()) << "the own commander is no enemy";
  // The count is set to a known 4 and the own unit's death is reported by hand: neither the enemy
  // count nor the drop counter may move.
  run.enemiesLeft = 4;
  for (const engine::Ref<engine::GameObject>& object : PrefabSpawner::SpawnedList(3)) {
    if (BattleUnit* unit = UnitOf(object.Get())) run.OnUnitDied(*unit);
  }
  EXPECT_EQ(run.enemiesLeft, 4) << "an own unit's fall is no enemy's";
  EXPECT_EQ(run.dropCounter, 0);
  const std::string report = log.BuildReport().Serialize();

  // The replay of the same run, through the client's host, on a fresh
  // client in a run of the same phase.
  RestartSession();
  // The fresh session starts outside a battle, so the phase has to be set again for the replay to
  // run like the recording.
  BattleState::Instance().phase = 1;
  FlowBattleHost::Install();
  ASSERT_TRUE(log.LoadReport(report));
  log.StartReplay();
  for (int frame = 0; frame < 3; ++frame) {
    Step(kFrame);
    BattleStep::Run();
  }
  ASSERT_EQ(ids.size(), 2u);
  // The log hands out a CombatEntity. The cast gives null both for a missing unit and for one of
  // another class, so one check covers both.
  const auto* unit = dynamic_cast<const BattleUnit*>(log.FindReplayUnit(ids[0]));
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->playerSide);
  // The commander as the host replays it (the replay asks for its variant
  // row first, which these tables lack).
  ReplayDeployCommander recorded;
  // The commander's record is built by hand from the values of the live run, with its recorded id,
  // and handed directly to the host.
  recorded.entityId = ids[1];
  recorded.commanderId = 1;
  recorded.level = 2;
  recorded.point = FixedVector::FromFloats(5.0f, 7.0f);
  const auto* replayed = dynamic_cast<const BattleUnit*>(BattleHost::Current().DeployReplayedCommander(recorded));
  ASSERT_NE(replayed, nullptr);
  EXPECT_TRUE(replayed->playerSide);
  // The host is shared between tests, so it is taken out again before the next one runs.
  BattleHost::Install(nullptr);
  log.Reset();
}


// A commander alive at the stage's start comes back with a bought-back
// stage: the record's values, on the player's side and on the commander
// layer, where a touch steers it.
TEST_F(SquadDeployTest, ARetriedStagesCommanderComesBackOnTheCommanderLayer) {
  BattleState& run = BattleState::Instance();
  run.phase = 1;
  // The layer table is shared static state. Its old value is kept here and put back at the end, so
  // that later tests see it unchanged.
  const int32_t layerBefore = SceneObjects::layers[3];
  // A value chosen to be recognised again: the restored commander's object has to be on layer 9,
  // so the layer must have come from this table entry.
  SceneObjects::layers[3] = 9;
  PendingCommanderSpawn record;
  record.battleId = 40;
  record.typeId = 1;
  record.level = 2;
  record.prefabName = "img_vera";
  // Nine whole units at most and five left, so a commander brought back at full health would fail
  // the health check.
  record.maxHealth = Fixed::FromRaw(9 * Fixed::kOneRaw);
  record.health = Fixed::FromRaw(5 * Fixed::kOneRaw);
  record.x = 6.0f;
  record.z = 8.0f;
  // The record is put in directly, as if it had been captured in an earlier stage, so no
  // deployment has to run first.
  run.pendingCommanderSpawns.push_back(record);
  run.RestoreCapturedForces();
  // Exactly one object is expected in the commanders' list, which also shows that the record was
  // not restored as a unit or twice.
  ASSERT_EQ(PrefabSpawner::SpawnedList(4).size(), 1u);
  engine::GameObject* object = PrefabSpawner::SpawnedList(4).front().Get();
  BattleUnit* commander = UnitOf(object);
  ASSERT_NE(commander, nullptr);
  // The commander keeps its recorded battle id of 40 and does not take a new one.
  EXPECT_EQ(commander->GetId(), 40);
  EXPECT_EQ(commander->GetHealth(), record.health);
  EXPECT_TRUE(commander->playerSide);
  EXPECT_EQ(object->layer(), 9);
  SceneObjects::layers[3] = layerBefore;
}

}  // namespace
}  // namespace game
