// The battle unit set-up and the spawners of the unit stats model on small
// troop tables, a unit prefab in the effect bundle and a small battle map.
#include <gtest/gtest.h>

#include <map>

#include <filesystem>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleWorld.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MovementLayer.h"
#include "game/core/ClientSession.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/TroopRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/UnitModelsFixture_test.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/SceneFlags.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/flow/TutorialManager.h"

namespace game {
namespace {

class BattleUnitSetupTest : public UnitModelsTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    UnitModelsTest::SetUp();
    ResetBattleState();
    TutorialManager::Instance().SetDone(true);
    // Type 5: space 2, health 100 (+10 a level), damage 7.9999, range
    // 1.0005, interval 0.7. Types 17, 18 and 200 share its prefab.
    const std::map<size_t, std::string> cells = {{5, "Scout"}, {7, "2"},  {15, "1"},     {18, "100"},
                                                 {21, "7.9999"}, {22, "1.0005"}, {30, "1"}, {32, "0.7"}};
    WriteUnitTables({Troop(5, cells), Troop(17, cells), Troop(18, cells), Troop(200, cells), Troop(13, cells),
                     Troop(14, cells)},
                    {Level(5, 1, {{4, "10"}}), Level(5, 2, {{4, "10"}})});
    testing::WriteUnitPrefabBundle("prefabs/setup_unit", "SetupUnit", {"Scout"});
    BattleWorld& world = BattleWorld::Instance();
    world.SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(20, 20));
    world.SetNavigationGrids(std::make_shared<BattleWorld::NavigationGrid>(40, 40, uint8_t{10}));
  }
  void TearDown() override {
    SceneFlags::IsBattleLayout = false;
    ClientSession::Restart();
    ResetBattleState();
    UnitModelsTest::TearDown();
  }
  static BattleUnit& NewUnit() {
    return *engine::GameObject::Create("unit", nullptr)->AddComponent<BattleUnit>();
  }
  static std::shared_ptr<const TroopRow> Row(int32_t type) { return GameDataRegistry::Instance().GetTroopRow(type); }
  static std::vector<CommandRecord> Deploys() {
    std::vector<CommandRecord> out;
    const auto& records = BattleCommandLog::Instance().Records;
    if (!records) return out;
    for (const CommandRecord& r : *records) {
      if (r.size() > 1 && r[1] == static_cast<int64_t>(CommandCode::Deploy)) out.push_back(r);
    }
    return out;
  }
};

TEST_F(BattleUnitSetupTest, StatisticsTruncateToFixedAndTypesDecideTargetingAndCountedSpace) {
  struct Case {
    const char* name;
    int32_t type;
    int32_t level;
    bool uncounted;
    bool targetable;
    int32_t space;  // added to the deployed space
    float health;
  };
  const Case cases[] = {
      {"type 5 at level 2", 5, 2, false, true, 2, 120.0f},
      {"a negative level reads the current level (1)", 5, -1, false, true, 2, 110.0f},
      {"level 0: the row's base", 5, 0, false, true, 2, 100.0f},
      {"type 17 counts but is never targetable", 17, 0, false, false, 2, 100.0f},
      {"type 200 is not counted", 200, 0, false, true, 0, 100.0f},
      {"an uncounted unit", 5, 0, true, true, 0, 100.0f},
  };
  UnitStatsModel& model = UnitStatsModel::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFlowController::Instance().LobbyBoardForTesting().lobbySpaceInUse = 10;
    BattleUnit& unit = NewUnit();
    model.SetupBattleUnit(unit, *Row(c.type), TroopTypeOf(c.type), FixedVector::FromFloats(3.5f, 4.25f), 42, 0, 1, c.level, false,
                          c.uncounted);
    EXPECT_EQ(unit.GetMaxHealth(), Fixed::FromFloat(c.health));
    EXPECT_EQ(unit.attackDamage.Raw(), 16383) << "7.9999 x 2048 truncated";
    EXPECT_EQ(unit.attackRange.Raw(), 2049) << "1.0005 x 2048 truncated";
    EXPECT_EQ(unit.GetSpeed().Raw(), 1433) << "the attack interval 0.7";
    EXPECT_EQ(unit.IsTargetable(), c.targetable);
    EXPECT_EQ(unit.behaviourFlag, c.type == 17 ? 1 : 0);
    EXPECT_EQ(unit.notCounted, c.uncounted);
    EXPECT_EQ(GameFlowController::Instance().GetLobbyBoard().lobbySpaceInUse, 10 + c.space);
    EXPECT_EQ(unit.GetId(), 42);
    EXPECT_EQ(unit.spawnType, TroopTypeOf(c.type));
    EXPECT_EQ(unit.GetTypeId(), c.type);
    EXPECT_EQ(unit.markFlag, 1);
    EXPECT_EQ(unit.GetPosition(), FixedVector::FromFloats(3.5f, 4.25f));
  }
  EXPECT_EQ(model.GetTypeEighteenCollider(), nullptr);
  model.SetupBattleUnit(NewUnit(), *Row(18), TroopType::Heavy18, FixedVector{}, 43, 0, 0, 0, false, false);
  engine::GameObject* collider = model.GetTypeEighteenCollider();
  ASSERT_NE(collider, nullptr) << "type 18 makes the collider";
  model.SetupBattleUnit(NewUnit(), *Row(18), TroopType::Heavy18, FixedVector{}, 44, 0, 0, 0, true, false);
  EXPECT_EQ(model.GetTypeEighteenCollider(), collider) << "once";
}

TEST_F(BattleUnitSetupTest, TheSideFlagAgainstTheBattleLayoutPicksTheBonusTable) {
  // Own: health +50 %, interval -25 %. Opponent: health +10 %.
  InventoryCounts::Instance().ApplyOwn(BonusSourceRecord{{std::vector<BonusSourceEntry>{{1, 0, {{0, 4, 50}, {0, 5, 25}}}}}});
  InventoryCounts::Instance().ApplyOpponent(BonusSourceRecord{{std::vector<BonusSourceEntry>{{1, 0, {{0, 4, 10}}}}}});
  struct Case {
    const char* name;
    bool battleLayout;
    bool side;  // the unit's side flag before its set-up
    bool exempt;
    float health;
  };
  const Case cases[] = {
      {"battle layout, side 0: own table", true, false, false, 150.0f},
      {"battle layout, side 1: second table", true, true, false, 110.0f},
      {"no battle layout, side 0: second table", false, false, false, 110.0f},
      {"no battle layout, side 1: own table", false, true, false, 150.0f},
      {"a bonus-exempt unit keeps its health", true, false, true, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFlags::IsBattleLayout = c.battleLayout;
    BattleUnit& unit = NewUnit();
    unit.seeker = c.side;
    unit.fixedDamage = c.exempt;
    UnitStatsModel::Instance().SetupBattleUnit(unit, *Row(5), TroopTypeOf(5), FixedVector{}, 1, c.side ? 1 : 0, 0, 0, false, true);
    EXPECT_EQ(unit.GetMaxHealth(), Fixed::FromFloat(c.health));
    EXPECT_EQ(unit.GetSpeed(), Fixed::DivideByFloat(Fixed::MultiplyByFloat(Fixed::FromFloat(0.7f), 75.0f), 100.0f))
        << "bonus 5 of the own table, exempt or not";
  }
  // Bonuses that would zero or reverse a value are taken as none.
  InventoryCounts::Instance().ApplyOwn(BonusSourceRecord{{std::vector<BonusSourceEntry>{{1, 0, {{0, 4, -100}, {0, 5, 120}}}}}});
  SceneFlags::IsBattleLayout = true;
  BattleUnit& unit = NewUnit();
  UnitStatsModel::Instance().SetupBattleUnit(unit, *Row(5), TroopTypeOf(5), FixedVector{}, 1, 0, 0, 0, false, true);
  EXPECT_EQ(unit.GetMaxHealth(), Fixed::FromFloat(100.0f));
  EXPECT_EQ(unit.GetSpeed(), Fixed::FromFloat(0.7f));
}

TEST_F(BattleUnitSetupTest, TheLastUnitOfATypeDeploysAndIsRecordedTheNextReturnsNull) {
  UnitStatsModel& model = UnitStatsModel::Instance();
  model.AddCount(TroopType{5}, 1);
  model.RecalcArmySize();
  ASSERT_EQ(model.GetArmySize(), 2);
  BattleCommandLog::Instance().StartRecording();
  engine::GameObject* deployed = model.DeployUnit(TroopType{5}, 2.0f, 1.0f);
  ASSERT_NE(deployed, nullptr);
  BattleUnit* unit = deployed->GetComponent<BattleUnit>();
  EXPECT_EQ(unit->GetId(), 1);
  EXPECT_EQ(unit->GetMaxHealth(), Fixed::FromFloat(110.0f)) << "the current level";
  EXPECT_EQ(model.FindEntry(TroopType{5})->count, 0);
  EXPECT_EQ(model.GetArmySize(), 0);
  EXPECT_EQ(model.GetNextUnitId(), 2);
  EXPECT_EQ(model.DeployUnit(TroopType{5}, 2.0f, 1.0f), nullptr) << "none left";
  EXPECT_EQ(model.DeployUnit(TroopType{17}, 2.0f, 1.0f), nullptr) << "never owned";
  EXPECT_EQ(GameFlowController::Instance().GetDeployBookkeeping().deployedByType, (std::map<int32_t, int32_t>{{5, 1}}));
  const std::vector<CommandRecord> deploys = Deploys();
  ASSERT_EQ(deploys.size(), 1u);
  // After the tick: code, id, type, x, y, level, side, mark, flag, value, group -1 and 0.
  EXPECT_EQ(CommandRecord(deploys[0].begin() + 1, deploys[0].end()),
            (CommandRecord{0, 1, 5, 4096, 2048, 1, 0, 0, 0, 0, -1, 0}));
}

// Type 14 flies with its focus switch on, and its replay builds the same
// unit from the deploy record.
TEST_F(BattleUnitSetupTest, ADeployedChainShooterAndItsReplayAreTheSameUnit) {
  UnitStatsModel& model = UnitStatsModel::Instance();
  model.AddCount(TroopType::ChainShooter, 1);
  BattleCommandLog::Instance().StartRecording();
  engine::GameObject* deployed = model.DeployUnit(TroopType::ChainShooter, 2.0f, 1.0f);
  ASSERT_NE(deployed, nullptr);
  const BattleUnit* live = deployed->GetComponent<BattleUnit>();
  EXPECT_EQ(live->movementLayer, kLayerAir);
  EXPECT_EQ(live->typeFourteenFlag, 1);
  const int32_t armour = live->GetArmourClass();
  const std::vector<CommandRecord> deploys = Deploys();
  ASSERT_EQ(deploys.size(), 1u);
  deployed->GetComponent<BattleUnit>()->Unregister();
  engine::Object::DestroyImmediate(deployed);
  model.ResetBattleCounts();
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  BattleReplay::Instance().Run(deploys[0]);
  auto* replayed = dynamic_cast<BattleUnit*>(BattleCommandLog::Instance().FindReplayUnit(static_cast<int32_t>(deploys[0][2])));
  ASSERT_NE(replayed, nullptr);
  EXPECT_EQ(replayed->movementLayer, kLayerAir);
  EXPECT_EQ(replayed->typeFourteenFlag, 1);
  EXPECT_EQ(replayed->GetArmourClass(), armour) << "the unit's own, as it fought";
  BattleCommandLog::Instance().State = CommandLogState::Idle;
}

// The lobby battles deploy from the lobby's own troop list: the troop of
// that key, its level, its count, within the space limit.
TEST_F(BattleUnitSetupTest, ALobbyDeployTakesTheLobbyTroopWithinTheSpaceLimit) {
  UnitStatsModel& model = UnitStatsModel::Instance();
  GameFlowController& flow = GameFlowController::Instance();
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  lobby.Reset();
  // Key 9 stands for troop type 5 at level 2; key 8 for type 5 with none left.
  lobby.troopList = {LobbyTroopEntry{TroopType{5}, 2, 2, 9, 0, 0, 3}, LobbyTroopEntry{TroopType{5}, 1, 0, 8, 0, 0, 3}};
  model.AddCount(TroopType{9}, 3);
  model.AddCount(TroopType{8}, 1);
  flow.SetModeForTesting(GameMode::Lobby);
  EXPECT_EQ(model.GetUnitCount(TroopType{9}), 2) << "the lobby's count";
  EXPECT_EQ(model.GetUnitCount(TroopType{7}), 0) << "a key the lobby lacks";
  BattleCommandLog::Instance().StartRecording();
  struct Case {
    int32_t key;
    int32_t deployedSpace;
    bool deploys;
    int32_t ownedLeft;  // of the key's own entry after the deploy
    int32_t lobbyLeft;  // of the lobby troop after the deploy
  };
  const Case cases[] = {
      {9, 6, true, 2, 1},   // space 2 up to the limit of 8 exactly
      {9, 7, false, 2, 1},  // one point more is refused, and nothing is taken
      {8, 0, false, 1, 0},  // the lobby troop has none left
      {9, 0, true, 1, 0},
      {9, 0, false, 1, 0},  // none left in the lobby
  };
  for (const Case& c : cases) {
    flow.LobbyBoardForTesting().lobbySpaceCapacity = 8;
    flow.LobbyBoardForTesting().lobbySpaceInUse = c.deployedSpace;
    engine::GameObject* go = model.DeployUnit(TroopTypeOf(c.key), 2.0f, 1.0f);
    EXPECT_EQ(go != nullptr, c.deploys) << c.key << " at " << c.deployedSpace;
    EXPECT_EQ(model.FindEntry(TroopTypeOf(c.key))->count, c.ownedLeft) << c.key << " at " << c.deployedSpace;
    EXPECT_EQ(lobby.FindTroopEntry(c.key)->count, c.lobbyLeft) << c.key << " at " << c.deployedSpace;
    if (go == nullptr) continue;
    const BattleUnit* unit = go->GetComponent<BattleUnit>();
    EXPECT_EQ(unit->spawnType, TroopTypeOf(5));
    EXPECT_EQ(unit->lobbyTroopKey, c.key);
    EXPECT_EQ(unit->GetMaxHealth(), Fixed::FromFloat(120.0f)) << "the lobby troop's level 2";
    EXPECT_FALSE(unit->seeker);
  }
  // A lobby troop whose key the army does not hold goes down all the same,
  // and the army stays as it was.
  lobby.troopList.push_back(LobbyTroopEntry{TroopType{5}, 2, 1, 10, 0, 0, 3});
  flow.LobbyBoardForTesting().lobbySpaceInUse = 0;
  const int32_t army = model.GetArmySize();
  EXPECT_NE(model.DeployUnit(TroopType{10}, 2.0f, 1.0f), nullptr);
  EXPECT_EQ(lobby.FindTroopEntry(10)->count, 0);
  EXPECT_EQ(model.FindEntry(TroopType{10}), nullptr);
  EXPECT_EQ(model.GetArmySize(), army);
  // Each unit is recorded as the lobby's type at the level it fought at.
  const std::vector<CommandRecord> deploys = Deploys();
  ASSERT_EQ(deploys.size(), 3u);
  for (const CommandRecord& r : deploys) {
    EXPECT_EQ(r[3], 5);
    EXPECT_EQ(r[6], 2);
  }
  flow.SetModeForTesting(GameMode::None);
  lobby.Reset();
}

// A deploy whose prefab does not spawn takes nothing: the unit stays in the
// army (or the lobby's list) and nothing is recorded.
TEST_F(BattleUnitSetupTest, ADeployWhosePrefabDoesNotSpawnKeepsTheUnit) {
  struct Case {
    const char* name;
    bool lobby;
    bool unitless;  // the prefab spawns but has no battle unit; else the bundle lacks it
  };
  const Case cases[] = {
      {"the bundle lacks the prefab", false, false},
      {"the prefab has no battle unit", false, true},
      {"a lobby troop whose prefab is missing", true, false},
  };
  UnitStatsModel& model = UnitStatsModel::Instance();
  GameFlowController& flow = GameFlowController::Instance();
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  model.AddCount(TroopType{5}, 1);
  model.AddCount(TroopType{9}, 1);
  model.RecalcArmySize();
  BattleCommandLog::Instance().StartRecording();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientSession::ReloadContent();  // the case's bundle is read, not the last one
    if (c.unitless) {
      engine::Prefabs::Register("prefabs/unitless", [](engine::Transform* parent) {
        return engine::GameObject::Create("Unitless", parent);
      });
      engine::AssetBundleWriter writer;
      writer.AddPrefab("Scout", "prefabs/unitless");
      writer.AddTextAsset("1|effects", "");
      writer.SetMainAsset("1|effects");
      testing::WriteBuiltInBundle(PrefabSpawner::kEffectBundle, writer.ToBytes());
    } else {
      testing::WriteUnitPrefabBundle("prefabs/setup_unit", "SetupUnit", {"Other"});
    }
    lobby.Reset();
    lobby.troopList = {LobbyTroopEntry{TroopType{5}, 1, 1, 9, 0, 0, 3}};
    flow.SetModeForTesting(c.lobby ? GameMode::Lobby : GameMode::None);
    flow.LobbyBoardForTesting().lobbySpaceCapacity = 8;
    flow.LobbyBoardForTesting().lobbySpaceInUse = 0;
    const int32_t army = model.GetArmySize();
    const int32_t key = c.lobby ? 9 : 5;
    EXPECT_EQ(model.DeployUnit(TroopTypeOf(key), 2.0f, 1.0f), nullptr);
    EXPECT_EQ(model.FindEntry(TroopTypeOf(key))->count, 1);
    EXPECT_EQ(model.GetArmySize(), army);
    EXPECT_EQ(lobby.FindTroopEntry(9)->count, 1);
    EXPECT_EQ(model.GetNextUnitId(), 1);
    EXPECT_TRUE(flow.GetDeployBookkeeping().deployedByType.empty());
    EXPECT_TRUE(Deploys().empty());
  }
  flow.SetModeForTesting(GameMode::None);
  lobby.Reset();
  // With its prefab back the same unit deploys and is taken.
  ClientSession::ReloadContent();
  testing::WriteUnitPrefabBundle("prefabs/setup_unit", "SetupUnit", {"Scout"});
  ASSERT_NE(model.DeployUnit(TroopType{5}, 2.0f, 1.0f), nullptr);
  EXPECT_EQ(model.FindEntry(TroopType{5})->count, 0);
  EXPECT_EQ(Deploys().size(), 1u);
}

// The other spawners record their units and spawn nothing in a replay,
// which builds them from the records; the battle's own spawns (a raised or
// converted unit, a drop-in's payload) record nothing and spawn in a replay
// as live, the simulation asking for them at the same place of its tick.
TEST_F(BattleUnitSetupTest, OtherSpawnersRecordTheirUnitsAndTheBattlesOwnSpawnsSpawnAlikeInAReplay) {
  UnitStatsModel& model = UnitStatsModel::Instance();
  BattleCommandLog::Instance().StartRecording();
  BattleUnit* summoned = model.SpawnSummonedUnit(TroopTypeOf(5), 6, 1.0f, 1.0f)->GetComponent<BattleUnit>();
  EXPECT_EQ(summoned->highLevelFlag, 1);
  EXPECT_EQ(summoned->GetMaxHealth(), Fixed::FromFloat(120.0f)) << "the given level (rows to 2)";
  BattleUnit* scripted = model.SpawnScriptedUnit(TroopTypeOf(5), 77, 1, 1, 1, true, 2.0f, 2.0f)->GetComponent<BattleUnit>();
  EXPECT_EQ(scripted->highLevelFlag, 0);
  EXPECT_TRUE(scripted->seeker);
  const int32_t* spawnKey = model.GetBattleIdMap().find(scripted->GetId());
  ASSERT_NE(spawnKey, nullptr);
  EXPECT_EQ(*spawnKey, 77);
  const int32_t abilityId = AbilityRegistry::Instance().spawnCounter;
  BattleUnit* ability = model.SpawnAbilityUnit(TroopTypeOf(5), 2, 3.0f, 3.0f)->GetComponent<BattleUnit>();
  EXPECT_EQ(ability->GetId(), abilityId);
  EXPECT_EQ(AbilityRegistry::Instance().spawnCounter, abilityId + 1);
  BattleUnit* raised = model.SpawnAbilityUnitAt(TroopTypeOf(5), FixedVector::FromFloats(4.0f, 4.0f), 2)->GetComponent<BattleUnit>();
  BattleUnit* payload =
      model.SpawnPayloadUnit(TroopTypeOf(5), 78, 1, 1, 1, true, FixedVector::FromFloats(5.0f, 5.0f))->GetComponent<BattleUnit>();
  EXPECT_EQ(payload->GetId(), raised->GetId() + 1) << "both take ids of the unit counter";
  EXPECT_TRUE(payload->seeker);
  ASSERT_NE(model.GetBattleIdMap().find(payload->GetId()), nullptr);
  EXPECT_EQ(*model.GetBattleIdMap().find(payload->GetId()), 78);
  const std::vector<CommandRecord> deploys = Deploys();
  ASSERT_EQ(deploys.size(), 3u) << "every other spawner records its unit";
  EXPECT_EQ(deploys[0][6], 6) << "the summon's level";
  EXPECT_EQ(deploys[1][7], 1) << "the scripted side";
  EXPECT_EQ(deploys[1][8], 1) << "the scripted mark";
  EXPECT_EQ(deploys[2][2], abilityId);
  // A replay builds them again from their records: at the level they had.
  EXPECT_EQ(deploys[2][6], 2) << "the ability's level override";

  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  EXPECT_EQ(model.SpawnSummonedUnit(TroopTypeOf(5), 1, 1.0f, 1.0f), nullptr);
  EXPECT_EQ(model.SpawnScriptedUnit(TroopTypeOf(5), 1, 1, 0, 0, false, 1.0f, 1.0f), nullptr);
  EXPECT_EQ(model.SpawnAbilityUnit(TroopTypeOf(5), 0, 1.0f, 1.0f), nullptr);
  const int32_t nextId = model.GetNextUnitId();
  BattleUnit* raisedAgain = model.SpawnAbilityUnitAt(TroopTypeOf(5), FixedVector{}, 2)->GetComponent<BattleUnit>();
  EXPECT_EQ(raisedAgain->GetId(), nextId);
  EXPECT_EQ(raisedAgain->GetMaxHealth(), raised->GetMaxHealth()) << "built as live";
  ASSERT_NE(model.SpawnPayloadUnit(TroopTypeOf(5), 1, 1, 0, 0, false, FixedVector{}), nullptr);
  EXPECT_EQ(Deploys().size(), 3u) << "nothing recorded in the replay";

  // The records, replayed by the unit model in a fresh battle, bring the
  // units back under their ids, sides, marks and levels.
  std::vector<engine::GameObject*> live;
  for (BattleEntity* e : BattleEntity::AllEntities()) live.push_back(e->gameObject());
  for (engine::GameObject* go : live) {
    go->GetComponent<BattleUnit>()->Unregister();
    engine::Object::DestroyImmediate(go);
  }
  model.ResetBattleCounts();
  const float health[] = {120.0f, 110.0f, 120.0f};
  for (size_t i = 0; i < deploys.size(); ++i) {
    BattleReplay::Instance().Run(deploys[i]);
    auto* unit =
        dynamic_cast<BattleUnit*>(BattleCommandLog::Instance().FindReplayUnit(static_cast<int32_t>(deploys[i][2])));
    ASSERT_NE(unit, nullptr) << i;
    EXPECT_EQ(unit->GetId(), deploys[i][2]) << i;
    EXPECT_EQ(unit->seeker, deploys[i][7] == 1) << i;
    EXPECT_EQ(unit->markFlag, deploys[i][8]) << i;
    EXPECT_EQ(unit->GetMaxHealth(), Fixed::FromFloat(health[i])) << i;
  }
  // Past the counter's own ids, not past the ability registry's.
  EXPECT_EQ(model.GetNextUnitId(), static_cast<int32_t>(deploys[1][2]) + 1);
  BattleCommandLog::Instance().State = CommandLogState::Idle;
}

}  // namespace
}  // namespace game
