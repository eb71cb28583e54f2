// The campaign set-up builds the stage's battle map: the layout places the
// map's structures in the battle world, the defenders wait for their trigger
// zone, and the battle takes the map's time limit.

#include <gtest/gtest.h>

#include <optional>

#include <string>

#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/control/MapObject.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleMap.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/EntityMarkerView.h"
#include "game/battle/units/MapPrefabs_test.h"
#include "game/battle/units/MapStructure.h"
#include "game/core/BoardEntry.h"
#include "game/core/ClientSession.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/PickupRegistry.h"
#include "game/models/PlayerStateModel.h"
#include "game/data/DataTestFixture_test.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/data/DemoTables_test.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/FlowStateFixture_test.h"
#include "game/models/SceneObjects.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitStatsModel.h"
#include "game/models/BaseGrid.h"
#include "game/scene/MainSceneController.h"

namespace game {
namespace {

// The flow fixture's resets on a data root of our own.
struct FlowReset : testing::FlowStateTest {
  using FlowStateTest::ResetAll;
};

class GameFlowMapSetupTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
    FlowReset::ResetAll();
    BuildConfig::NoNetwork = true;
    // FlowReset restarted the battle too: a replay left running would make
    // every loss a replayed one.
    GameDataRegistry::DropLevelTables();
    std::vector<PackedTable> tables;
    for (const char* name : {"building_types", "levels_headquarters", "levels_refinery", "levels_farm",
                             "levels_barracks", "levels_watchtower", "troops", "stages", "chapters",
                             "game_constants", "player_levels", "upgrade_levels", "battles", "combat_data",
                             "battle_settings", "tutorial_actions", "commanders", "lobby_battles"}) {
      tables.push_back(TablePacker::Pack(name, DemoTable(name)));
    }
    WriteTables(tables);
    ASSERT_TRUE(GameDataRegistry::Instance().PreloadBattleTables());
    WriteBundleBytes(MapLoader::kMapBundle, TablePacker::BuildMapBundle(engine::SourceTreePath("content/maps")));
    testing::RegisterEntityPrefab<MapStructure>("test/structure");
    testing::RegisterEntityPrefab<BattleUnit>("test/troop");
    testing::RegisterEntityPrefab<ArmedStructure>("test/armed");
    WriteBundle(PrefabSpawner::kEffectBundle, testing::EffectBundleOf({{"mdl_refinery_1", "test/structure"},
                                                                       {"mdl_farm_1", "test/structure"},
                                                                       {"mdl_barracks_1", "test/structure"},
                                                                       {"map_trigger", "test/structure"},
                                                                       {"Rifleman", "test/troop"}}));
    // The marker over an armed structure: the battle's structure-marker model.
    testing::RegisterEntityPrefab<EntityMarkerView>("test/marker");
    WriteBundle(PrefabSpawner::kModelBundle,
                testing::ModelBundleOf({{std::string(FixedMath::AssetName(4)), "test/marker"}}));

    engine::GameObject* root = engine::GameObject::Create(std::string(GameFlowController::kWorldRootName));
    SceneObjects::objectRoot = root;
    engine::GameObject::Create(std::string(GameFlowController::kMapGridName))->AddComponent<engine::AudioSource>();
  }
  void TearDown() override {
    SceneObjects::objectRoot = engine::Ref<engine::GameObject>();
    FlowReset::ResetAll();
    GameDataRegistry::DropLevelTables();
    DataTest::TearDown();
  }
  static GameFlowController& flow() { return GameFlowController::Instance(); }
};

TEST_F(GameFlowMapSetupTest, TheCampaignStagesMapIsBuiltIntoTheBattleWorld) {
  CampaignProgressModel::Instance().currentChapter = 1;
  CampaignProgressModel::Instance().currentStage = 1;  // map_outpost
  flow().StartMode(GameMode::Campaign);
  ASSERT_EQ(flow().GetState(), FlowState::BattleLoading);
  flow().OnSceneLoaded();

  EXPECT_EQ(flow().GetState(), FlowState::Deployment);
  EXPECT_TRUE(flow().GetScene().battleSceneReady);
  EXPECT_EQ(flow().GetTimers().battleTimeLimit, 90) << "the map's time limit";
  ASSERT_TRUE(flow().GetScene().mapLoader);
  EXPECT_EQ(flow().GetScene().mapLoader->GetHealthTotal(), 1300);

  // The refinery, the farm and the barracks stand in the world, at the
  // map's cells, with their level's health.
  EXPECT_EQ(BaseView::Instance().GetBuildings().size(), 3u);
  const auto& placed = BattleWorld::Instance().GetPlacements();
  EXPECT_EQ(placed.keys(), (std::vector<int32_t>{101, 102, 103}));
  EXPECT_EQ(BaseGrid::Instance().GetPosition(101), (GridPoint{19, 23}));
  MapStructure* refinery = nullptr;
  for (const auto& building : BaseView::Instance().GetBuildings()) {
    if (building && building->GetDataId() == 101) refinery = dynamic_cast<MapStructure*>(building->GetBattleEntity());
  }
  ASSERT_NE(refinery, nullptr);
  EXPECT_EQ(refinery->GetMaxHealth(), Fixed::FromRaw(400 * Fixed::kOneRaw));
  EXPECT_TRUE(refinery->IsRegistered()) << "activated after the layout";

  // The riflemen are still registered defenders, waiting for the gate zone;
  // the zone wakes them once the battle runs.
  ASSERT_EQ(PrefabSpawner::SpawnedList(3).size(), 2u);
  auto* rifleman = PrefabSpawner::SpawnedList(3)[0]->GetComponent<BattleUnit>();
  EXPECT_TRUE(rifleman->GetSecondarySensor()) << "the layout kept the world's defenders";
  EXPECT_TRUE(rifleman->IsDisabled());
  MapStructure* zone = nullptr;
  for (const auto& object : PrefabSpawner::SpawnedList(1)) {
    auto* entity = object ? object->GetComponent<MapStructure>() : nullptr;
    if (entity != nullptr && entity->GetId() == 301) zone = entity;
  }
  ASSERT_NE(zone, nullptr);
  flow().OnMapObjectFired(*zone);
  EXPECT_TRUE(rifleman->IsDisabled()) << "not in the deployment state";
  flow().SetStateForTesting(FlowState::CampaignBattle);
  zone->RaiseEvent(BattleMap::kTriggerEvent);
  EXPECT_FALSE(rifleman->IsDisabled());

  // The replay of the battle wakes them on the same tick, whatever state
  // the replaying flow is in.
  rifleman->SetDisabled(true);
  flow().SetStateForTesting(FlowState::Idle);
  BattleCommandLog::Instance().State = CommandLogState::Replaying;
  flow().OnMapObjectFired(*zone);
  BattleCommandLog::Instance().State = CommandLogState::Idle;
  EXPECT_FALSE(rifleman->IsDisabled());
}

TEST_F(GameFlowMapSetupTest, AMapThatDoesNotReadSendsThePlayerHome) {
  // Stage 4 of chapter 1 has no row; stage 1 of chapter 2 names map_harbor,
  // whose trigger is fine: break its radius through a map of our own.
  const std::string broken =
      "<map><timelimit>30</timelimit><objects><object id=\"1\" kind=\"5\" subtype=\"0\" level=\"0\" extraa=\"0\" "
      "extrab=\"0\" position=\"(1,0,1)\" rotation=\"(0,0,0,1)\" sharea=\"0\" shareb=\"0\" sharec=\"0\" "
      "params=\"x;1\"/></objects></map>";
  const std::string folder = dir_ + "/maps";
  ASSERT_TRUE(engine::FileIO::CreateDirectories(folder));
  ASSERT_TRUE(engine::FileIO::WriteAllText(folder + "/map_harbor.xml", broken));
  WriteBundleBytes(MapLoader::kMapBundle, TablePacker::BuildMapBundle(folder));
  CampaignProgressModel::Instance().currentChapter = 2;
  CampaignProgressModel::Instance().currentStage = 1;
  flow().StartMode(GameMode::Campaign);
  flow().OnSceneLoaded();
  EXPECT_EQ(flow().GetState(), FlowState::Idle);
  EXPECT_FALSE(flow().GetScene().battleSceneReady);
}

// A board battle runs four minutes, whatever time its map names.
TEST_F(GameFlowMapSetupTest, ABoardBattleRunsFourMinutesWhateverItsMap) {
  // The board entry's kind value names its map: map_outpost (90 s) under it.
  const std::string folder = dir_ + "/board-maps";
  ASSERT_TRUE(engine::FileIO::CreateDirectories(folder));
  const std::optional<std::string> outpost =
      engine::FileIO::ReadAllText(engine::SourceTreePath("content/maps/map_outpost.xml"));
  ASSERT_TRUE(outpost);
  ASSERT_TRUE(engine::FileIO::WriteAllText(folder + "/7.xml", *outpost));
  WriteBundleBytes(MapLoader::kMapBundle, TablePacker::BuildMapBundle(folder));
  PlayerStateModel& board = PlayerStateModel::Instance();
  BoardEntry entry;
  entry.entryId = 3;
  entry.kindValue = 7;
  board.entries.insert_or_assign(3, entry);
  board.battleEntryId = 3;
  flow().StartMode(GameMode::Board);
  ASSERT_EQ(flow().GetState(), FlowState::BattleLoading);
  flow().OnSceneLoaded();
  EXPECT_TRUE(flow().GetScene().battleSceneReady);
  EXPECT_EQ(flow().GetTimers().battleTimeLimit, 240);
  board.entries.clear();
  board.battleEntryId = -1;
}

// A lobby stage's battle takes its map, time limit and army space from the
// stage's row, on an empty field: without the space, or with the space the
// battles before filled, no lobby troop could go down.
TEST_F(GameFlowMapSetupTest, ALobbyBattleTakesItsStagesMapTimeAndArmySpace) {
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  lobby.stageList = {LobbyStageEntry{1, 1, LobbyStageState::Open}, LobbyStageEntry{2, 2, LobbyStageState::Open}};
  lobby.SelectedStage = 2;  // lobby_battle_2: map_ridge, army space 2
  const auto row = GameDataRegistry::Instance().GetLobbyBattleRow(2);
  ASSERT_TRUE(row);
  // What the battles before left on the field does not count.
  flow().LobbyBoardForTesting().lobbySpaceInUse = 56;
  flow().StartMode(GameMode::Lobby);
  ASSERT_EQ(flow().GetState(), FlowState::BattleLoading);
  flow().OnSceneLoaded();
  EXPECT_TRUE(flow().GetScene().battleSceneReady);
  EXPECT_EQ(flow().GetLobbyBoard().lobbySpaceCapacity, row->battleValue);
  EXPECT_EQ(flow().GetLobbyBoard().lobbySpaceInUse, 0);
  EXPECT_EQ(flow().GetTimers().battleTimeLimit, row->column7);
  lobby.Reset();
}

// The set-up's end: the first chapter points out the armed structures, and
// a pickup bound to a laid-out building is keyed into its placement record
// (its fall reveals it) while one bound to a missing building stays unbound.
TEST_F(GameFlowMapSetupTest, TheSetUpEndMarksArmedStructuresAndBindsPickupsToTheirBuildings) {
  struct Case {
    int32_t chapter;
    int32_t stage;
    int32_t boundBuilding;
    bool marked;
  };
  for (const Case c : {Case{1, 1, 102, true}, Case{2, 1, 0, false}}) {
    SCOPED_TRACE(c.chapter);
    TearDown();
    SetUp();
    CampaignProgressModel::Instance().currentChapter = c.chapter;
    CampaignProgressModel::Instance().currentStage = c.stage;
    // The map's barracks (id 103) stands for an armed structure here.
    WriteBundle(PrefabSpawner::kEffectBundle, testing::EffectBundleOf({{"mdl_refinery_1", "test/structure"},
                                                                       {"mdl_farm_1", "test/structure"},
                                                                       {"mdl_barracks_1", "test/armed"},
                                                                       {"map_trigger", "test/structure"},
                                                                       {"Rifleman", "test/troop"}}));
    flow().StartMode(GameMode::Campaign);
    PickupRegistry& pickups = PickupRegistry::Instance();
    pickups.Add(PickupType::BuildingBound);
    pickups.Add(PickupType::BuildingBound);
    pickups.Add(PickupType::Type8);
    pickups.Find(1)->buildingId = c.boundBuilding;
    pickups.Find(2)->buildingId = 999;  // not on the map
    pickups.Find(3)->buildingId = 101;  // not of the bound type
    EXPECT_TRUE(pickups.HasPickupsOfType(PickupType::Type8));
    EXPECT_FALSE(pickups.HasPickupsOfType(PickupType::BattlePoints));
    flow().OnSceneLoaded();
    ASSERT_EQ(flow().GetState(), FlowState::Deployment);

    ArmedStructure* structure = nullptr;
    for (const auto& object : PrefabSpawner::SpawnedList(2)) {
      if (auto* armed = object ? object->GetComponent<ArmedStructure>() : nullptr) structure = armed;
    }
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(structure->GetMarker() != nullptr, c.marked);
    std::vector<int32_t> keys;
    for (const auto& [id, record] : PlayerDataLoader::Instance().targetPlacements) {
      if (record && record->pickupKey != 0) keys.push_back(id * 100 + record->pickupKey);
    }
    EXPECT_EQ(keys, c.boundBuilding != 0 ? std::vector<int32_t>{c.boundBuilding * 100 + 1} : std::vector<int32_t>{});
  }
}

// An attack's set-up binds the pickups to the opponent's laid-out base.
TEST_F(GameFlowMapSetupTest, AnAttackBindsPickupsToTheOpponentsBuildings) {
  MainSceneController::visitView = true;
  auto record = std::make_shared<MapObjectData>();
  record->id = 5;
  record->typeId = 2;  // a refinery
  record->level = 1;
  record->cell = {10, 10};
  record->footprint = {3, 3};
  PlayerDataLoader::Instance().targetPlacements.insert_or_assign(5, record);
  PickupRegistry& pickups = PickupRegistry::Instance();
  flow().StartMode(GameMode::Attack);
  flow().SetState(FlowState::BattleLoading);  // the search found its opponent
  pickups.Add(PickupType::BuildingBound);
  pickups.Find(1)->buildingId = 5;
  flow().OnSceneLoaded();
  EXPECT_EQ(flow().GetState(), FlowState::Deployment);
  EXPECT_EQ(record->pickupKey, 1);
  MainSceneController::visitView = false;
}

TEST_F(GameFlowMapSetupTest, AnArmedStructuresMarkerIsMadeOnceAndGoesWhenHidden) {
  engine::GameObject* go = engine::GameObject::Create("tower");
  auto* structure = go->AddComponent<ArmedStructure>();
  structure->SetMarkerShown(true);
  engine::GameObject* marker = structure->GetMarker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform()->parent(), go->transform());
  EXPECT_EQ(marker->transform()->localPosition(), (engine::Vector3{0.0f, 2.0f, 0.0f}));
  EXPECT_NE(marker->GetComponent<EntityMarkerView>(), nullptr) << "the structure-marker model";
  structure->SetMarkerShown(true);
  EXPECT_EQ(structure->GetMarker(), marker) << "made once";
  structure->SetMarkerShown(false);
  EXPECT_EQ(structure->GetMarker(), nullptr);
  structure->SetMarkerShown(false);
  engine::Object::DestroyImmediate(go);
}

// A lobby troop's loss frees its army space, unless a building released it
// (it never took space).
TEST_F(GameFlowMapSetupTest, LobbyLossFreesSpaceOnlyOfDeployedTroops) {
  const int32_t space = UnitCountEntry{TroopType{1}, 0}.GetSpace();
  ASSERT_GT(space, 0);
  struct Case {
    const char* name;
    int32_t type;
    bool fromSlot;
    int32_t keptValue;  // 0: none kept for the unit's battle id
    int32_t inUseAfter;
  };
  const Case cases[] = {
      {"a troop", 1, false, 0, 100 - space},
      {"a troop a building released", 1, true, 0, 100},
      {"a lobby unit frees its kept value", 201, false, 30, 70},
      {"a lobby unit without a kept value", 402, false, 0, 100},
      {"a kept value above the space in use", 307, false, 130, 100},
      {"type 305", 305, false, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    flow().SetModeForTesting(GameMode::Lobby);
    flow().SetStateForTesting(FlowState::LobbyBattle);
    flow().LobbyBoardForTesting().lobbySpaceInUse = 100;
    engine::GameObject* object = engine::GameObject::Create("troop");
    auto* unit = object->AddComponent<BattleUnit>();
    unit->SetTypeId(c.type);
    unit->SetId(12);
    unit->deployedFromSlot = c.fromSlot;
    UnitStatsModel::Instance().KeepBattleValue(11, 5);  // another unit's
    if (c.keptValue != 0) UnitStatsModel::Instance().KeepBattleValue(12, c.keptValue);
    flow().OnUnitLost(*unit);
    EXPECT_EQ(flow().GetLobbyBoard().lobbySpaceInUse, c.inUseAfter);
    EXPECT_EQ(flow().GetUnitTally(), (UnitCountEntry{TroopTypeOf(c.type), 0}.GetSpace())) << "the loss counts either way";
  }
}

}  // namespace
}  // namespace game
