// The game flow's deployment and bookkeeping: its own battle requests end to
// end against the test server, the army checks, what the hub is told to show,
// the defence triggers, the deployment steps on the battle clock and the
// pickups.

#include <gtest/gtest.h>

#include <string>
#include "game/base/GarrisonTestFixture_test.h"
#include "game/models/SquadSet.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/ClientSession.h"
#include "game/flow/FlowScreens.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/json/JsonCodec.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/FriendListService.h"
#include "game/models/PickupRegistry.h"
#include "game/net/messages/battles/MarkedBattleResultRequest.h"
#include "game/models/PlayerData.h"
#include "game/base/WorldLabelManager.h"

namespace game {
namespace {

// The garrison fixture's troop 2 (prefab GarrisonUnit) deploys for every
// squad, slot and garrison here.
constexpr int32_t kTroop = 2;

class FlowDeployTest : public testing::GarrisonTest {
 protected:
  void SetUp() override {
    // A battle left running elsewhere would defer the scene's step during
    // the set-up's frames, and the deferred step would run once more in
    // this test's first frame.
    Battle::Restart();
    ClientSession::Restart();
    GarrisonTest::SetUp();
    PlayerSummary target;
    target.userId = "m7";
    FriendListService::Instance().SetSelectedPlayer(target);
    ClearBookkeeping();
  }
  void TearDown() override {
    ClientSession::Restart();
    BattleCommandLog::Instance().State = CommandLogState::Idle;
    ClearBookkeeping();
    GarrisonTest::TearDown();
  }
  // The per-battle fields the model reset leaves to the battle reset.
  static void ClearBookkeeping() {
    GameFlowController& f = flow();
    DeployBookkeeping& deploy = f.DeployBookkeepingForTesting();
    deploy.deploySteps.clear();
    deploy.garrisonTriggers.clear();
    deploy.deployMarks.clear();
    deploy.deployedByType.clear();
    deploy.deployedSinceReport.clear();
    deploy.squadUnitsSinceReport.clear();
    deploy.commandersSinceReport.clear();
    deploy.squadCommandersSinceReport.clear();
    deploy.attackDeployCounts.clear();
    deploy.attackDeployCounts2.clear();
    deploy.deployedCommanderEntityIds.clear();
    f.TallyForTesting().collectedPickupIds.clear();
    deploy.deployedGround = deploy.deployedAir = false;
    f.TallyForTesting().starFlags = {};
    f.SetReportPendingForTesting(false);
  }
  static GameFlowController& flow() { return GameFlowController::Instance(); }
  // An attack battle running (state 8) past the tutorial, with deploy
  // points left, so that the end check lets it run.
  static void InAttackBattle() {
    flow().SetModeForTesting(GameMode::Attack);
    flow().SetStateForTesting(FlowState::AttackBattle);
    TutorialManager::Instance().SetDone(true);
    flow().DeployBookkeepingForTesting().deployCapacity = 5;
    flow().DeployBookkeepingForTesting().commanderCount = 5;
  }
  // One engine frame: the main scene's frame step runs the flow's.
  void FlowFrame(float dt) { Step(dt); }
  static void OwnSquad(int32_t type, int32_t count) {
    SquadUnitEntry entry;
    entry.Init(TroopTypeOf(type), "GarrisonUnit", count, 1, "");
    SquadSet::Instance().ownSquad.units = {entry};
  }
  static size_t Deployed() { return SquadSet::Instance().ownSquad.CountUnitsOfType(TroopTypeOf(kTroop)); }
  static engine::GameObject* UnitObject(int32_t movementLayer) {
    engine::GameObject* object = engine::GameObject::Create("Unit");
    object->AddComponent<BattleUnit>()->movementLayer = movementLayer;
    return object;
  }
  static FixedVector Raw(int64_t x, int64_t y) { return {Fixed::FromRaw(x), Fixed::FromRaw(y)}; }
};

// Each marked-battle report carries what was deployed since the one before,
// and a report the transport drops still lets the result state go on.
TEST_F(FlowDeployTest, MarkedReportsCarryWhatCameSinceTheLastAndADropCountsAsAnswered) {
  ScriptReply(MarkedBattleResultRequest::kCommand, JsonCodec::Deserialize("{}"));
  flow().OpponentForTesting().battleId = 42;
  flow().TallyForTesting().starFlags = {1, 0, 0};
  flow().DeployBookkeepingForTesting().deployedSinceReport = {{5, 2}, {7, 1}};
  flow().DeployBookkeepingForTesting().commandersSinceReport = {3};
  flow().ReportMarkedBattle();
  EXPECT_FALSE(flow().IsReplyReceived());
  EXPECT_TRUE(flow().GetDeployBookkeeping().deployedSinceReport.empty());
  EXPECT_TRUE(flow().GetDeployBookkeeping().commandersSinceReport.empty());
  flow().DeployBookkeepingForTesting().deployedSinceReport = {{9, 1}};
  flow().ReportMarkedBattle();
  Exchange();
  const auto sent = server_->CommandsOf(MarkedBattleResultRequest::kCommand);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(JsonCodec::Serialize(sent[0].params),
            R"({"battle_id":42,"opponent_id":"m7","stars":1,"percent":0,"marked_value":1,"units_used":{"5":2,"7":1},"ids_e":[3]})");
  EXPECT_EQ(JsonCodec::Serialize(sent[1].params),
            R"({"battle_id":42,"opponent_id":"m7","stars":1,"percent":0,"marked_value":1,"units_used":{"9":1},"ids_e":[]})");
  EXPECT_TRUE(flow().IsReplyReceived());

  ScriptReply(MarkedBattleResultRequest::kCommand, JsonCodec::Deserialize("{}"), 5);
  flow().ReportMarkedBattle();
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(flow().IsReplyReceived()) << "the dropped report counts as answered";
}

TEST_F(FlowDeployTest, ADroppedClanWarAttackStartCountsAsAnsweredWithoutOpponent) {
  ScriptReply(320013, JsonCodec::Deserialize("{}"), 5);
  flow().SetOpponentId("w9");
  flow().RequestClanWarAttack();
  EXPECT_FALSE(flow().IsReplyReceived());
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_TRUE(flow().IsReplyReceived());
  EXPECT_FALSE(flow().GetOpponent().opponentFound);
}

// A placement deploys one unit at once and then one per 0.2 s of battle
// time, each an eighth of a turn further round the placed point, until the
// squad has none of the type left.
TEST_F(FlowDeployTest, APlacementDeploysRoundItsPointEvery0Point2SecondsUntilTheTypeRunsOut) {
  InAttackBattle();
  OwnSquad(kTroop, 3);
  flow().DeployBookkeepingForTesting().unitSelected = true;
  flow().DeployBookkeepingForTesting().selectedUnitKey = kTroop;
  flow().PlaceDropPoint(4.0f, 6.0f, true);
  EXPECT_FALSE(flow().GetDeployBookkeeping().unitSelected);
  EXPECT_EQ(flow().GetDeployBookkeeping().squadUnitsSinceReport, (std::map<TroopType, int32_t>{{TroopTypeOf(kTroop), 3}})) << "the count before";
  EXPECT_EQ(Deployed(), 2u);
  // 0.1 s frames: the timer passes 0.2 s on every third frame.
  const struct {
    int frames;
    size_t left;
    bool active;
  } steps[] = {{2, 2, true}, {1, 1, true}, {3, 0, true}, {2, 0, true}, {1, 0, false}};
  for (const auto& c : steps) {
    for (int i = 0; i < c.frames; ++i) FlowFrame(0.1f);
    EXPECT_EQ(Deployed(), c.left);
    EXPECT_EQ(flow().GetDeployBookkeeping().deploySteps.at(kTroop).active, c.active);
  }
  EXPECT_EQ(flow().GetCounter(BattleRecord::kPlacementDeploys), 3);
  // The ring: (1, 0), (0.707, 0.707), (0, 1) truncated into Fixed; the
  // cosine of a quarter turn in single precision truncates to 0.
  const FixedVector placed = FixedVector::FromFloats(4.0f, 6.0f);
  const FixedVector ring[] = {Raw(2048, 0), Raw(1448, 1448), Raw(0, 2048)};
  const PrefabSpawner::ObjectList& units = PrefabSpawner::SpawnedList(3);
  ASSERT_EQ(units.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(units[i]->GetComponent<BattleUnit>()->position, placed + ring[i]) << i;
  }
}

// The attackers are down only once none of them lives: walking, thinking
// and attacking units keep the battle going.
TEST_F(FlowDeployTest, TheAttackersAreDownOnlyOnceNoneOfThemLives) {
  InAttackBattle();
  OwnSquad(kTroop, 1);
  flow().DeployBookkeepingForTesting().unitSelected = true;
  flow().DeployBookkeepingForTesting().selectedUnitKey = kTroop;
  flow().PlaceDropPoint(4.0f, 6.0f, true);
  for (int i = 0; i < 3 && PrefabSpawner::SpawnedList(3).empty(); ++i) FlowFrame(0.1f);
  ASSERT_EQ(PrefabSpawner::SpawnedList(3).size(), 1u);
  auto* unit = PrefabSpawner::SpawnedList(3)[0]->GetComponent<BattleUnit>();
  ASSERT_NE(unit, nullptr);
  const struct {
    int32_t state;
    bool down;
  } cases[] = {{BattleUnit::kStateWalking, false},   {BattleUnit::kStateWalkingAlt, false},
               {BattleUnit::kStateAttacking, false}, {BattleUnit::kStateThinking, false},
               {BattleUnit::kStateAltAttack, false}, {CombatEntity::kStateDead, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    unit->ChangeState(c.state);
    EXPECT_EQ(GameFlowController::AreAttackersDown(), c.down);
  }
}

// A fired garrison building gets one trigger for the battle; it releases a
// defender on the first frame and then once per second of battle time.
TEST_F(FlowDeployTest, AGarrisonReleasesOnceASecondUntilEmpty) {
  ArmedStructure* structure = AddGarrison(3, 1);
  structure->SetId(3);
  CurrentEntryManager::Instance().battleCompositions.insert_or_assign(3, std::vector<UnitEntry>{{TroopTypeOf(kTroop), 2, 1}});
  flow().OnGarrisonFired(*structure);
  EXPECT_TRUE(flow().GetDeployBookkeeping().garrisonTriggers.empty()) << "not in a battle state";
  InAttackBattle();
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  flow().OnGarrisonFired(*structure);
  EXPECT_TRUE(flow().GetDeployBookkeeping().garrisonTriggers.empty()) << "a replay recreates it from the log";
  BattleCommandLog::Instance().State = CommandLogState::Idle;
  flow().OnGarrisonFired(*structure);
  ASSERT_EQ(flow().GetDeployBookkeeping().garrisonTriggers.size(), 1u);
  EXPECT_TRUE(flow().IsReportPending());
  const FixedVector cell = FixedVector::FromFloats(12.0f, 4.0f);
  EXPECT_EQ(flow().GetDeployBookkeeping().garrisonTriggers.at(3).releasePoint, cell);
  flow().DeployBookkeepingForTesting().garrisonTriggers[3].timer = Fixed::FromRaw(100);
  flow().OnGarrisonFired(*structure);
  EXPECT_EQ(flow().GetDeployBookkeeping().garrisonTriggers.at(3).timer, Fixed::FromRaw(100)) << "a second firing keeps the trigger";
  flow().DeployBookkeepingForTesting().garrisonTriggers[3].timer = Fixed::FromRaw(2048);

  // 0.25 s frames: the first frame passes 1 s, then every fifth frame.
  const struct {
    int frames;
    size_t released;
    bool active;
  } steps[] = {{1, 1, true}, {4, 1, true}, {1, 2, true}, {5, 2, false}};
  for (const auto& c : steps) {
    for (int i = 0; i < c.frames; ++i) FlowFrame(0.25f);
    EXPECT_EQ(PrefabSpawner::SpawnedList(3).size(), c.released);
    EXPECT_EQ(flow().GetDeployBookkeeping().garrisonTriggers.at(3).active, c.active);
  }
  EXPECT_EQ(PrefabSpawner::SpawnedList(3)[0]->GetComponent<BattleUnit>()->position, cell);
}

// In a run of the battle state the fired buildings are the run's: a garrison
// comes out at its building at once and then every 0.3 s until empty, a
// second firing changes nothing, and a drop building starts the squad drop.
TEST_F(FlowDeployTest, InARunTheFiredBuildingsAreTheRunsOwn) {
  ArmedStructure* structure = AddGarrison(3, 1);
  structure->SetId(3);
  CurrentEntryManager::Instance().battleCompositions.insert_or_assign(3, std::vector<UnitEntry>{{TroopTypeOf(kTroop), 2, 1}});
  InAttackBattle();
  BattleState& run = BattleState::Instance();
  run.phase = 1;
  flow().OnGarrisonFired(*structure);
  EXPECT_TRUE(flow().GetDeployBookkeeping().garrisonTriggers.empty());
  ASSERT_NE(run.deployPoints.find(3), nullptr);
  const FixedVector cell = FixedVector::FromFloats(12.0f, 4.0f);
  EXPECT_EQ(run.deployPoints.find(3)->point, cell);
  EXPECT_EQ(PrefabSpawner::SpawnedList(3).size(), 1u) << "the first unit at once";
  flow().OnGarrisonFired(*structure);
  EXPECT_EQ(PrefabSpawner::SpawnedList(3).size(), 1u) << "a started point keeps going as it is";
  const struct {
    float delta;
    size_t released;
    bool active;
  } steps[] = {{0.2f, 1, true}, {0.2f, 2, true}, {0.31f, 2, false}};
  for (const auto& c : steps) {
    run.StepDeployments(c.delta);
    EXPECT_EQ(PrefabSpawner::SpawnedList(3).size(), c.released);
    EXPECT_EQ(run.deployPoints.find(3)->active, c.active);
  }
  flow().OnDropBuildingFired(*structure);
  EXPECT_TRUE(run.squadDeployStarted);
  EXPECT_EQ(run.squadDeployPoint, cell);
  EXPECT_FALSE(run.squadDeployRepeating) << "an empty squad drops nothing";
  EXPECT_FALSE(flow().GetDeployBookkeeping().dropPending) << "not the flow's drop";
  run.Reset();
}

// A garrison slot the battle queues deploys one unit per frame in a player
// battle; a replay or a slot of 0 queues nothing.
TEST_F(FlowDeployTest, AQueuedSlotDeploysOneUnitPerFrame) {
  InAttackBattle();
  AddGarrison(3, 1);
  BattleSetup& setup = BattleSetup::Instance();
  setup.SetComposition(3, Composition({{TroopTypeOf(kTroop), 1, 1}, {TroopTypeOf(kTroop), 1, 1}}));
  setup.SetSpawnPosition(3, Fixed::FromRaw(8 * Fixed::kOneRaw), Fixed::FromRaw(6 * Fixed::kOneRaw));
  const size_t perFrame[] = {1, 2, 2};
  for (size_t expected : perFrame) {
    FlowFrame(0.05f);
    EXPECT_EQ(PrefabSpawner::SpawnedList(3).size(), expected);
  }
  EXPECT_FALSE(flow().GetDeployBookkeeping().deployMarks.at(3).active) << "the third frame found the slot empty";

  flow().QueueSlotDeploy(4);
  EXPECT_EQ(flow().GetDeployBookkeeping().deployMarks.count(4), 1u);
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  flow().QueueSlotDeploy(5);
  BattleCommandLog::Instance().State = CommandLogState::Idle;
  flow().SetStateForTesting(FlowState::LobbyBattle);
  flow().QueueSlotDeploy(6);
  EXPECT_EQ(flow().GetDeployBookkeeping().deployMarks.size(), 2u) << "no mark while replaying or in a lobby battle";
}

TEST_F(FlowDeployTest, DeploymentsAreCountedByModeSideAndType) {
  const struct {
    const char* name;
    GameMode mode;
    int32_t side;
    int32_t type;
    int32_t movementLayer;
    std::map<int32_t, int32_t> sinceReport;
    std::map<TroopType, int32_t> attack;
    std::map<TroopType, int32_t> attack2;
  } cases[] = {
      {"an attack on side 0", GameMode::Attack, 0, 5, 0, {{5, 1}}, {{TroopType{5}, 1}}, {}},
      {"a clan war on side 2", GameMode::ClanWar, 2, 5, 1, {{5, 1}}, {}, {{TroopType{5}, 1}}},
      {"another side counts in neither", GameMode::Attack, 1, 5, 0, {{5, 1}}, {}, {}},
      {"a type past 18", GameMode::Attack, 0, 19, 0, {}, {}, {}},
      {"a campaign", GameMode::Campaign, 0, 5, 0, {{5, 1}}, {}, {}},
      {"a lobby battle counts the hub's unit", GameMode::Lobby, 0, 19, 0, {{7, 1}}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBookkeeping();
    flow().SetModeForTesting(c.mode);
    flow().DeployBookkeepingForTesting().deploySide = c.side;
    flow().DeployBookkeepingForTesting().hubSelectedUnit = 7;
    flow().OnUnitDeployed(TroopTypeOf(c.type), nullptr);
    EXPECT_FALSE(flow().IsReportPending()) << "a missing object counts nothing";
    flow().OnUnitDeployed(TroopTypeOf(c.type), UnitObject(c.movementLayer));
    EXPECT_TRUE(flow().IsReportPending());
    EXPECT_EQ(flow().GetDeployBookkeeping().deployedByType, (std::map<int32_t, int32_t>{{c.mode == GameMode::Lobby ? 7 : c.type, 1}}));
    EXPECT_EQ(flow().GetDeployBookkeeping().deployedSinceReport, c.sinceReport);
    EXPECT_EQ(flow().GetDeployBookkeeping().attackDeployCounts, c.attack);
    EXPECT_EQ(flow().GetDeployBookkeeping().attackDeployCounts2, c.attack2);
    EXPECT_EQ(flow().DeployedOnlyGround(), c.movementLayer == 0);
    EXPECT_EQ(flow().DeployedOnlyAir(), c.movementLayer == 1);
  }
}

// A pickup pays by its type and is counted for the next phase report; one
// collected in a replay pays nothing (the replayed battle's loot never
// reaches the wallet) but is counted all the same.
TEST_F(FlowDeployTest, APickupPaysByItsTypeAndAReplayedOnePaysNothing) {
  const struct {
    const char* name;
    PickupType type;
    bool replaying;
    WalletAmounts wallet;
    size_t counter;  // 0: none
    int32_t textKind;  // -1: no text
    bool listed;
  } cases[] = {
      {"resource 1", PickupType::Resource1, false, {130, 100, 100, 10}, BattleRecord::kPickedUp1, 1, false},
      {"resource 3", PickupType::Resource3, false, {100, 100, 130, 10}, BattleRecord::kPickedUp1 + 2, 3, false},
      {"premium", PickupType::Premium, false, {100, 100, 100, 40}, BattleRecord::kPickedUp1 + 3, 5, false},
      {"resource 2 in a replay", PickupType::Resource2, true, {100, 100, 100, 10}, BattleRecord::kPickedUp1 + 1, 2, false},
      {"premium in a replay", PickupType::Premium, true, {100, 100, 100, 10}, BattleRecord::kPickedUp1 + 3, 5, false},
      {"an empty pickup", PickupType::Item, false, {100, 100, 100, 10}, 0, 9, true},
      {"a counted pickup", PickupType::BuildingBound, false, {100, 100, 100, 10}, 0, 8, true},
      {"battle points", PickupType::BattlePoints, false, {100, 100, 100, 10}, 0, -1, false},
  };
  PlayerData::SetCapacity1(1000);
  PlayerData::SetCapacity2(1000);
  PlayerData::SetCapacity3(1000);
  int32_t key = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBookkeeping();
    flow().BattleRecordForTesting() = BattleRecord();
    SetWallet(100, 100, 100, 10);
    BattleCommandLog::Instance().State = c.replaying ? CommandLogState::Replaying : CommandLogState::Idle;
    PickupEntry entry;
    entry.type = c.type;
    entry.state = PickupEntry::kStateSpawned;
    entry.values[0] = 30;
    entry.object = engine::GameObject::Create("Pickup");
    PickupRegistry::Instance().Put(++key, entry);
    const size_t texts = Texts().size();
    PickupEntry* collected = flow().CollectPickup(key);
    ASSERT_NE(collected, nullptr);
    EXPECT_EQ(collected->state, PickupEntry::kStateCollected);
    EXPECT_FALSE(collected->object) << "the object is the caller's";
    EXPECT_EQ(Wallet(), c.wallet);
    for (size_t i = BattleRecord::kPickedUp1; i < BattleRecord::kPickedUp1 + 4; ++i) {
      EXPECT_EQ(flow().GetCounter(i), i == c.counter && c.counter != 0 ? 30 : 0) << i;
    }
    ASSERT_EQ(Texts().size(), texts + (c.textKind >= 0 ? 1 : 0));
    if (c.textKind >= 0) {
      EXPECT_EQ(Texts().back().kind, c.textKind);
    }
    EXPECT_EQ(flow().GetTally().collectedPickupIds, c.listed ? std::vector<int32_t>{key} : std::vector<int32_t>{});
  }
  EXPECT_EQ(flow().CollectPickup(99), nullptr) << "no pickup of that key";
}

// Three stars end a battle at once with a 500 ms result delay; a lobby
// battle only takes the delay.
TEST_F(FlowDeployTest, ThreeStarsEndTheBattleWithAShortResultDelay) {
  for (GameMode mode : {GameMode::Campaign, GameMode::Lobby}) {
    SCOPED_TRACE(Code(mode));
    flow().SetModeForTesting(mode);
    flow().SetStateForTesting(mode == GameMode::Campaign ? FlowState::CampaignBattle : FlowState::LobbyBattle);
    flow().SetResultDelayActiveForTesting(false);
    flow().TallyForTesting().starFlags = {1, 1, 0};
    OwnSquad(kTroop, 1);
    flow().CheckBattleEnd();
    EXPECT_FALSE(flow().IsResultDelayActive()) << "two stars and an army left";
    flow().TallyForTesting().starFlags = {1, 1, 1};
    flow().CheckBattleEnd();
    EXPECT_TRUE(flow().IsResultDelayActive());
    EXPECT_EQ(flow().GetResultDelayMs(), 500);
    EXPECT_EQ(flow().GetState(), mode == GameMode::Campaign ? FlowState::CampaignResult : FlowState::LobbyBattle);
  }
}

// What a challenge's battle has the hub show: its limits with the loot
// panels hidden, full points and the loot; with nothing to loot, the start
// reaches the loot star.
TEST_F(FlowDeployTest, AChallengeHudHidesResource3AndCountsFullPoints) {
  using Call = FlowScreens::HubCall;
  std::vector<std::vector<FlowScreens::HubOrder>> orders;
  const auto given = FlowScreens::steps.hub;
  FlowScreens::steps.hub = [&](const std::vector<FlowScreens::HubOrder>& taken, bool openOnly) {
    EXPECT_TRUE(openOnly);
    orders.push_back(taken);
    return true;
  };
  const auto calls = [&](size_t at) {
    std::vector<Call> out;
    for (const FlowScreens::HubOrder& order : orders.at(at)) out.push_back(order.call);
    return out;
  };
  flow().OpponentForTesting().isChallenge = true;
  flow().SetModeForTesting(GameMode::Attack);
  flow().DeployBookkeepingForTesting().deployCapacity = 12;
  flow().TimersForTesting().battleTimeLimit = 180;
  flow().SetLootAvailable(2, 50);
  flow().PrepareBattleHud();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(calls(0), (std::vector<Call>{Call::SetCommanderSlotLimit, Call::SetBattleTimeLimit, Call::HideLootPanels}));
  EXPECT_EQ(orders[0][0].value, 12);
  EXPECT_EQ(orders[0][1].value, 180);
  EXPECT_EQ(flow().GetCounter2(BattleRecord::kPointsPercent), 100);
  ASSERT_EQ(calls(1).size(), 7u);
  EXPECT_EQ(calls(1)[4], Call::SetLoot3);
  EXPECT_EQ(orders[1][4].value, 50);
  EXPECT_EQ(calls(1)[5], Call::SetLootProgress);
  EXPECT_FLOAT_EQ(orders[1][5].share, 1.0f);
  EXPECT_EQ(calls(1)[6], Call::SetStarPopupsSuppressed);
  EXPECT_EQ(orders[1][6].value, 0);

  // With nothing to loot the loot star shows at the start.
  orders.clear();
  flow().SetLootAvailable(2, 0);
  flow().ShowBattleStart();
  EXPECT_EQ(flow().GetStarCount(), 1);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(calls(0), std::vector<Call>{Call::ShowBattlePhase});
  EXPECT_EQ(orders[0][0].value, 1);
  EXPECT_EQ(calls(1), std::vector<Call>{Call::ReachStars});
  EXPECT_EQ(orders[1][0].value, 1);

  FlowScreens::steps.hub = given;
}

}  // namespace
}  // namespace game
