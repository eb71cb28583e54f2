// The battlefield's garrisons: the health a garrison gives its building,
// units coming out one by one, the blast of a fallen building, the loss
// reported to the server, and the queue, positions and reset.

#include "game/base/BattleSetup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/base/GarrisonTestFixture_test.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BlastZone.h"
#include "game/core/ObjectPool.h"
#include "game/net/messages/base/SquadPresetSelectRequest.h"
#include "game/flow/GameFlowController.h"
#include "game/models/FriendListService.h"
#include "game/base/BaseView.h"

namespace game {
namespace {

using testing::GarrisonTest;

// The tests work on singletons, so a loop that adds the same building id again resets them at the
// end of each pass, while a loop without a reset takes a new id for each case.
class BattleSetupTest : public GarrisonTest {};

// In the first row the level 1 health of 1000 grows by 60, which is 20 for each of the three
// type-2 units; the type-4 unit adds nothing. The second row checks the percentage: 1000 raised by
// 20 % is 1200. With no row for level 3 neither row health nor a unit share is put in, and 5 is
// expected.
TEST_F(BattleSetupTest, AGarrisonSetsItsBuildingsHealth) {
  const struct {
    const char* name;
    int32_t level;
    std::vector<UnitEntry> units;
    int32_t bonusPercent;
    int32_t health;  // maximum and current
  } cases[] = {
      {"three type-2 units at 50 %", 1, {{TroopType{2}, 1, 0}, {TroopType{2}, 1, 0}, {TroopType{4}, 1, 0}, {TroopType{2}, 1, 0}}, 0, 1000 + 60},
      {"the battle's structure bonus", 1, {}, 20, 1200},
      {"a share of 0 adds nothing", 2, {{TroopType{2}, 1, 0}}, 0, 2000},
      {"no row for the level", 3, {{TroopType{2}, 1, 0}}, 0, 5},
  };
  // The ids run on from 1, one per case, and the queue check at the end lists them, so a new case
  // also changes that expected list.
  int32_t id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bonus goes into the health while the composition is stored, so it has to be set before
    // SetComposition.
    BattleSettings::StructureHealthBonusPercent = c.bonusPercent;
    ArmedStructure* structure = AddGarrison(id, c.level);
    // The building must exist by now: the health is written to its battle entity during this call.
    BattleSetup::Instance().SetComposition(id, Composition(c.units));
    EXPECT_EQ(Whole(structure->GetMaxHealth()), c.health);
    EXPECT_EQ(Whole(structure->GetHealth()), c.health);
    ++id;
  }
  // An id without a building changes nothing and still queues.
  BattleSetup::Instance().SetComposition(40, Composition({{TroopType{2}, 1, 0}}));
  // Four cases give the ids 1 to 4, and 40 follows although no building has that id.
  EXPECT_EQ(BattleSetup::Instance().queuedBuildingIds, (std::vector<int32_t>{1, 2, 3, 4, 40}));
}

TEST_F(BattleSetupTest, UnitsComeOutOneByOneAndTheCopiesStay) {
  BattleSetup& setup = BattleSetup::Instance();
  // In an attack the units come from the setup's own compositions; the last part of the test
  // switches the mode to reach the presets.
  GameFlowController::Instance().SetModeForTesting(GameMode::Attack);
  AddGarrison(3, 1);
  // An entry is type, count, level. The three levels differ (4, 0 and 2) so that a mixed-up order
  // in the copies would show.
  setup.SetComposition(3, Composition({{TroopType{2}, 1, 4}, {TroopType{4}, 1, 0}, {TroopType{7}, 1, 2}}));
  EXPECT_EQ(setup.DeployFromSlot(true, 3), nullptr) << "no spawn position yet";
  EXPECT_EQ(setup.GetSpawnPosition(3), FixedVector::FromFloats(-1.0f, -1.0f));
  // Raw values count in units of kOneRaw, so this is exactly (8, 6) with no rounding from a float.
  setup.SetSpawnPosition(3, Fixed::FromRaw(8 * Fixed::kOneRaw), Fixed::FromRaw(6 * Fixed::kOneRaw));
  EXPECT_EQ(setup.DeployFromSlot(false, 3), nullptr) << "not spawning leaves the units in";
  EXPECT_EQ(setup.GetComposition(3)->units.size(), 3u);

  std::vector<int32_t> types;
  for (int call = 0; call < 3; ++call) {
    // Each call removes one entry from the composition, so the third call empties it and a fourth
    // has nothing to return.
    engine::GameObject* spawned = setup.DeployFromSlot(true, 3);
    ASSERT_NE(spawned, nullptr) << call;
    BattleUnit* unit = spawned->GetComponent<BattleUnit>();
    ASSERT_NE(unit, nullptr);
    types.push_back(unit->GetTypeId());
    EXPECT_EQ(unit->CountEventHandlers(1), 1u) << "the flow hears of its loss";
    EXPECT_EQ(unit->CountEventHandlers(3), 1u) << "and of its target changes";
    EXPECT_TRUE(unit->deployedFromSlot) << "released by its building";
    EXPECT_EQ(unit->position, (FixedVector{Fixed::FromRaw(8 * Fixed::kOneRaw), Fixed::FromRaw(6 * Fixed::kOneRaw)}));
  }
  // The units come out in the order in which the composition lists them.
  EXPECT_EQ(types, (std::vector<int32_t>{2, 4, 7}));
  EXPECT_EQ(setup.DeployFromSlot(true, 3), nullptr) << "the fourth call finds none";
  // find returns a pointer that is null without an entry, so it is checked before the size is read
  // through it.
  ASSERT_NE(setup.spawnedUnits.find(3), nullptr);
  EXPECT_EQ(setup.spawnedUnits.find(3)->size(), 3u);
  // The counts of 1 become 0 in the copies, and all three entries are still there although the
  // composition itself is now empty.
  const std::vector<UnitEntry> copy = {{TroopType{2}, 0, 4}, {TroopType{4}, 0, 0}, {TroopType{7}, 0, 2}};
  EXPECT_EQ(*setup.GetReportUnits().find(3), copy) << "troop and level, no count";
  EXPECT_EQ(*setup.blastCopies.find(3), copy);

  // Outside an attack the own garrisons are used, and only while a battle runs.
  GameFlowController::Instance().SetModeForTesting(GameMode::Campaign);
  // The attack composition of building 3 is used up by now, so a unit that comes out below can
  // only be from the presets.
  SquadPresets::Instance().compositions.insert_or_assign(3, Composition({{TroopType{4}, 1, 0}}));
  EXPECT_EQ(setup.DeployFromSlot(true, 3), nullptr) << "no battle running";
  // A phase of 1 counts as a running battle; it is the only thing changed between the refused call
  // and the one that succeeds.
  BattleState::Instance().phase = 1;
  EXPECT_NE(setup.DeployFromSlot(true, 3), nullptr);
  // The unit was taken out of the preset composition itself, not out of a copy of it.
  EXPECT_TRUE(SquadPresets::Instance().compositions.find(3)->get()->units.empty());
}

// One type-4 unit adds 30, doubled by the level 1 multiplier to 60, so two of them give 120; the
// type-2 unit between them is passed over. The other rows each take away one condition, and the
// blast becomes 0.
TEST_F(BattleSetupTest, AFallenGarrisonBlastsWithItsType4Units) {
  const struct {
    const char* name;
    GameMode mode;
    int32_t level;
    std::vector<UnitEntry> units;
    float amount;
  } cases[] = {
      {"two type-4 units at multiplier 2", GameMode::Attack, 1, {{TroopType{4}, 1, 0}, {TroopType{2}, 1, 0}, {TroopType{4}, 1, 0}}, 2 * (30.0f + 30.0f)},
      {"clan war", GameMode::ClanWar, 1, {{TroopType{4}, 1, 0}}, 60.0f},
      {"no type-4 unit", GameMode::Attack, 1, {{TroopType{2}, 1, 0}}, 0.0f},
      {"a multiplier of 0", GameMode::Attack, 2, {{TroopType{4}, 1, 0}}, 0.0f},
      {"no row for the level", GameMode::Attack, 3, {{TroopType{4}, 1, 0}}, 0.0f},
      {"own base, no battle running", GameMode::Campaign, 1, {{TroopType{4}, 1, 0}}, 0.0f},
  };
  int32_t id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFlowController::Instance().SetModeForTesting(c.mode);
    AddGarrison(id, c.level);
    // In the own-base case this composition is stored as well but does not count: outside an
    // attack the presets decide, and no battle is running.
    BattleSetup::Instance().SetComposition(id, Composition(c.units));
    EXPECT_FLOAT_EQ(BattleSetup::Instance().GarrisonBlast(id).ToFloat(), c.amount);
    ++id;
  }
  EXPECT_EQ(BattleSetup::Instance().GarrisonBlast(99).Raw(), 0) << "an unknown building";
}

// A wave-defence stage's fallen garrison blasts with the stage's presets,
// fought or replayed: a replay's flow is the replay's, and the blast copies
// hold what another battle left.
TEST_F(BattleSetupTest, AWaveStagesFallenGarrisonBlastsWithItsPresetsFoughtOrReplayed) {
  BattleSetup& setup = BattleSetup::Instance();
  BattleState& state = BattleState::Instance();
  AddGarrison(1, 1);
  // Three type-4 units here would blast for 180 and the single preset unit for 60, so the amount
  // tells which of the two sources was read.
  setup.SetComposition(1, Composition({{TroopType{4}, 1, 0}, {TroopType{4}, 1, 0}, {TroopType{4}, 1, 0}}));
  // The entry's count is 0 and the unit still blasts: an entry stands for one unit, whatever its
  // count.
  SquadPresets::Instance().unitListCopies.insert_or_assign(1, std::vector<UnitEntry>{{TroopType{4}, 0, 0}});
  state.phase = BattleState::kFightPhase;
  const struct {
    const char* name;
    GameMode mode;
    bool replaying;
  } cases[] = {{"fought", GameMode::UnitScreen, false}, {"replayed", GameMode::Replay, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFlowController::Instance().SetModeForTesting(c.mode);
    // In the replay the flow's mode is Replay and does not name the stage, so this flag has to
    // mark it as a wave stage.
    state.replayingStage = c.replaying;
    EXPECT_FLOAT_EQ(setup.GarrisonBlast(1).ToFloat(), 60.0f) << "one type-4 unit at multiplier 2";
  }
}

TEST_F(BattleSetupTest, AFallenGarrisonWithASpawnPositionSetsOffABlastZoneThere) {
  std::vector<engine::Ref<BlastZone>> zones;
  // Every object the pool asks for is built here with a BlastZone, and a reference to it is kept
  // so that the test can look at the zone afterwards.
  ObjectPool::SetFactory([&zones](const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    zones.emplace_back(go->AddComponent<BlastZone>());
    return go;
  });
  GameFlowController::Instance().SetModeForTesting(GameMode::Attack);
  BattleSetup& setup = BattleSetup::Instance();
  AddGarrison(1, 1);
  setup.SetComposition(1, Composition({{TroopType{4}, 1, 0}}));
  // The amount is returned with or without a position; only the zone depends on one.
  EXPECT_FLOAT_EQ(setup.GarrisonBlast(1).ToFloat(), 60.0f);
  EXPECT_TRUE(zones.empty()) << "no position, no blast";
  const FixedVector at{Fixed::FromRaw(8 * Fixed::kOneRaw), Fixed::FromRaw(6 * Fixed::kOneRaw)};
  setup.SetSpawnPosition(1, at.x, at.y);
  EXPECT_FLOAT_EQ(setup.GarrisonBlast(1).ToFloat(), 60.0f);
  ASSERT_EQ(zones.size(), 1u);
  ASSERT_TRUE(zones[0]);
  EXPECT_EQ(zones[0]->center, at);
  EXPECT_FLOAT_EQ(zones[0]->damage.ToFloat(), 60.0f);
  // The level 1 row gives 7, and the zone holds it as a whole fixed-point number.
  EXPECT_EQ(zones[0]->radius, Fixed::FromRaw(7 * Fixed::kOneRaw)) << "the row's second value";
}

// The fall comes through the building's death event, which an entity
// killed again while dead raises once more: live and in a replay, the
// garrison blasts once and the loss is recorded once.
TEST_F(BattleSetupTest, ABuildingKilledTwiceBlastsAndRecordsItsFallOnce) {
  int32_t zones = 0;
  ObjectPool::SetFactory([&zones](const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<BlastZone>();
    ++zones;
    return go;
  });
  BattleCommandLog& log = BattleCommandLog::Instance();
  // Both passes use building 1, so the zone count starts again at 0 and the log, the setup and the
  // base are reset at the end of each.
  for (const GameMode mode : {GameMode::Attack, GameMode::Replay}) {
    SCOPED_TRACE(mode == GameMode::Attack ? "live" : "replay");
    zones = 0;
    GameFlowController::Instance().SetModeForTesting(mode);
    // A challenge is not reported to the server, which leaves only the blast and the record to
    // check here.
    GameFlowController::Instance().OpponentForTesting().isChallenge = true;
    BattleSetup& setup = BattleSetup::Instance();
    ArmedStructure* structure = AddGarrison(1, 1);
    structure->SetId(1);
    // Event 1 is the death event; the handler is attached by hand so that the fall takes the path
    // through the entity's state.
    structure->AddEventHandler(1, [](CombatEntity& e) { BattleSetup::Instance().OnGarrisonBuildingDestroyed(e); });
    setup.SetComposition(1, Composition({{TroopType{4}, 1, 0}}));
    setup.SetSpawnPosition(1, Fixed::FromRaw(8 * Fixed::kOneRaw), Fixed::FromRaw(6 * Fixed::kOneRaw));
    if (mode == GameMode::Attack) log.StartRecording();
    structure->ChangeState(CombatEntity::kStateDead);
    // The second kill raises the death event again; without a guard it would make a second zone
    // and a second record.
    structure->ChangeState(CombatEntity::kStateDead);
    EXPECT_EQ(zones, 1);
    if (mode == GameMode::Attack) {
      ASSERT_TRUE(log.Records.has_value());
      // The second field of a record is its code, and 18 is the one written for a fallen garrison.
      EXPECT_EQ(std::count_if(log.Records->begin(), log.Records->end(), [](const CommandRecord& r) { return r[1] == 18; }),
                1);
    }
    log.Reset();
    setup.Reset();
    BaseView::Instance().Reset();
  }
}

TEST_F(BattleSetupTest, AGarrisonLostInAnAttackIsRecordedAndReported) {
  PlayerSummary target;
  // This id has to turn up as user_id in the request, next to the building's id as preset_id.
  target.userId = "target-4";
  FriendListService::Instance().selectedPlayer = target;
  BattleCommandLog& log = BattleCommandLog::Instance();
  const struct {
    const char* name;
    GameMode mode;
    bool challenge;
    bool reported;
  } cases[] = {
      {"attack", GameMode::Attack, false, true},
      {"challenge", GameMode::Attack, true, false},
      {"clan war", GameMode::ClanWar, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Commands left over from the pass before would spoil the count of queued commands below.
    net().Clear();
    BattleSetup& setup = BattleSetup::Instance();
    GameFlowController::Instance().SetModeForTesting(c.mode);
    GameFlowController::Instance().OpponentForTesting().isChallenge = c.challenge;
    ArmedStructure* structure = AddGarrison(6, 1);
    structure->SetId(6);
    // One of the two units comes out and the other stays in the composition, so the building falls
    // with units on both sides.
    setup.SetComposition(6, Composition({{TroopType{7}, 1, 0}, {TroopType{7}, 1, 0}}));
    setup.SetSpawnPosition(6, Fixed::Zero, Fixed::Zero);
    engine::GameObject* deployed = setup.DeployFromSlot(true, 6);
    ASSERT_NE(deployed, nullptr);
    BattleUnit* unit = deployed->GetComponent<BattleUnit>();
    // The unit is marked as inside its building, so the check below can see that the fall lets it
    // out.
    unit->MarkGarrisoned();
    log.StartRecording();
    setup.OnGarrisonBuildingDestroyed(*structure);
    // The building's whole entry is gone from the table, not just its list emptied.
    EXPECT_EQ(setup.spawnedUnits.find(6), nullptr) << "the units that came out are released";
    EXPECT_FALSE(unit->IsGarrisoned()) << "a unit still inside leaves the fallen building";
    ASSERT_TRUE(log.Records.has_value());
    ASSERT_FALSE(log.Records->empty());
    // After the code comes the entity's id, 6 as set above; ActivateGroup is given that id when
    // the record is replayed.
    EXPECT_EQ(log.Records->back()[1], 18);
    EXPECT_EQ(log.Records->back()[2], 6);
    log.Reset();
    const auto& queued = net().commands();
    // The loss is recorded in all three cases, but only the plain attack also queues a command for
    // the server.
    ASSERT_EQ(queued.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      // The queued command reaches the test server only with this exchange.
      Exchange();
      const auto sent = server_->CommandsOf(SquadPresetSelectRequest::kCommand);
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(JsonCodec::Serialize(sent[0].params), R"({"user_id":"target-4","preset_id":6})");
    }
    setup.Reset();
    BaseView::Instance().Reset();
  }
}

TEST_F(BattleSetupTest, TheQueueRunsInArrivalOrderAndResetKeepsTheLoadedFlag) {
  BattleSetup& setup = BattleSetup::Instance();
  EXPECT_TRUE(setup.loaded) << "loaded from the start";
  EXPECT_EQ(setup.PopQueuedSlot(), -1);
  setup.SetComposition(5, Composition({}));
  setup.SetComposition(2, Composition({}));
  // Building 5 arrives a second time: its composition is replaced, but its id is queued again
  // behind 2.
  setup.SetComposition(5, Composition({{TroopType{4}, 1, 0}}));
  EXPECT_EQ(setup.GetComposition(5)->units.size(), 1u) << "the later composition replaces the earlier";
  EXPECT_EQ(setup.PopQueuedSlot(), 5);
  EXPECT_EQ(setup.PopQueuedSlot(), 2);
  EXPECT_EQ(setup.PopQueuedSlot(), 5) << "queued once per arrival";
  EXPECT_EQ(setup.PopQueuedSlot(), -1);
  // A position of (0, 0) is a stored one, unlike the (-1, -1) that means none, so the check after
  // the reset proves that it was dropped.
  setup.SetSpawnPosition(2, Fixed::Zero, Fixed::Zero);
  // Both values are tried, since a reset that always set the flag to true would pass with true
  // alone.
  for (bool loaded : {false, true}) {
    setup.loaded = loaded;
    setup.Reset();
    EXPECT_EQ(setup.loaded, loaded);
  }
  EXPECT_EQ(setup.GetComposition(5), nullptr);
  EXPECT_TRUE(setup.GetReportUnits().empty());
  EXPECT_EQ(setup.GetSpawnPosition(2), FixedVector::FromFloats(-1.0f, -1.0f));
  ASSERT_NE(setup.currentComposition, nullptr);
}

// A unit out of a slot carries the garrison's range bonus at the building's
// level, is recorded with it and the slot, and in a run of the battle state
// is kept as a pending spawn of that garrison.
TEST_F(BattleSetupTest, ASlotsUnitCarriesTheGarrisonBonusAndIsKeptForTheRun) {
  const struct {
    const char* name;
    int32_t buildingLevel;  // 0: no building under the slot id
    bool run;
    int64_t bonusRaw;
  } cases[] = {
      {"a level 1 garrison", 1, false, 2 * Fixed::kOneRaw},
      {"no building", 0, false, 0},
      {"in a run", 1, true, 2 * Fixed::kOneRaw},
  };
  BattleCommandLog& log = BattleCommandLog::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BattleSetup& setup = BattleSetup::Instance();
    GameFlowController::Instance().SetModeForTesting(GameMode::Attack);
    // A phase other than 0 makes this a run of the battle state, and only then is a pending spawn
    // kept.
    BattleState::Instance().phase = c.run ? 1 : 0;
    // Without a building there is no level to read a range bonus from, so the unit still comes out
    // but with a bonus of 0.
    if (c.buildingLevel > 0) AddGarrison(3, c.buildingLevel);
    setup.SetComposition(3, Composition({{TroopType{2}, 1, 4}}));
    setup.SetSpawnPosition(3, Fixed::FromRaw(8 * Fixed::kOneRaw), Fixed::FromRaw(6 * Fixed::kOneRaw));
    log.StartRecording();
    engine::GameObject* spawned = setup.DeployFromSlot(true, 3);
    ASSERT_NE(spawned, nullptr);
    BattleUnit* unit = spawned->GetComponent<BattleUnit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->extraRange.Raw(), c.bonusRaw);
    EXPECT_EQ(unit->GetLevel(), 4);
    EXPECT_EQ(unit->playerSide, c.run) << "a run's garrison is no enemy of the stage";
    ASSERT_EQ(log.Records->size(), 1u);
    const CommandRecord& r = log.Records->back();
    // Code 0 is a spawn. The bonus is recorded as a raw fixed-point value, so it is compared with
    // bonusRaw and not with 2.
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[10], c.bonusRaw) << "the bonus";
    EXPECT_EQ(r[11], 3) << "the slot";
    const std::vector<PendingUnitSpawn>& pending = BattleState::Instance().pendingUnitSpawns;
    // Outside a run the list must stay empty; in a run it holds one entry for this unit.
    ASSERT_EQ(pending.size(), c.run ? 1u : 0u);
    if (c.run) {
      EXPECT_EQ(pending[0].battleId, unit->GetId());
      EXPECT_EQ(pending[0].typeId, 2);
      EXPECT_EQ(pending[0].level, 4);
      EXPECT_EQ(pending[0].prefabName, "GarrisonUnit");
      EXPECT_TRUE(pending[0].garrisoned);
      EXPECT_EQ(pending[0].garrisonBuildingId, 3);
      EXPECT_EQ(pending[0].rangeBonus.Raw(), c.bonusRaw);
      EXPECT_EQ(pending[0].maxHealth, unit->GetMaxHealth());
      EXPECT_EQ(pending[0].health, pending[0].maxHealth);
      // The expected damage goes through a float and back as well, so that a rounding in that
      // conversion does not count as a difference.
      EXPECT_EQ(pending[0].attackDamage, Fixed::FromFloat(unit->GetAttackDamage().ToFloat()));
    }
    log.Reset();
    setup.Reset();
    BaseView::Instance().Reset();
    // The pending spawns and the phase live in the battle state, so it is reset too, or the next
    // pass would start with them.
    BattleState::Instance().Reset();
  }
}

}  // namespace
}  // namespace game
