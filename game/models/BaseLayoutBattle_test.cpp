// A base laid out for a battle: every building's model brings its battle
// entity, which gets its footprint in the battle world, its handlers, its
// layer and its storage fill from the layout.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "game/base/BaseView.h"
#include "game/base/BattleSetup.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/Wall.h"
#include "game/battle/units/WallGrid.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/flow/GameFlowController.h"
#include "game/models/BaseLayout.h"
#include "game/models/BattleState.h"
#include "game/models/SceneFlags.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

constexpr int32_t kPlainType = 5;         // a level table of the shared columns only
constexpr int32_t kStoreType = 11;        // a storage level table: 1000 at level 1
constexpr int32_t kEmptyStoreType = 12;   // a storage level table: 0 at level 1
constexpr int32_t kWallType = 6;          // its model carries a wall
constexpr int kModelLayer = 8;

std::vector<std::string> Row(size_t columns, std::map<size_t, std::string> cells) {
  std::vector<std::string> row(columns, "0");
  for (auto& [column, text] : cells) row.at(column) = std::move(text);
  return row;
}
// A type of the kind whose model (object code 1) comes from the effect
// bundle; a building takes its kind from its type row.
std::vector<std::string> TypeCells(int32_t id, const std::string& levelTable, BuildingKind kind) {
  return Row(25, {{0, std::to_string(id)}, {4, std::to_string(Code(kind))}, {5, "1"}, {6, "2,2"}, {10, levelTable}});
}
// The plain type of each kind the cases place.
using K = BuildingKind;
constexpr BuildingKind kKinds[] = {K::Resource, K::Kind9, K::Clan, K::PaidLine,
                                   K::Obstacle, K::SquadDrop, K::ItemSlots};
// Each type reads a level table of its own name.
std::string PlainLevels(BuildingKind kind) { return "plain_levels_" + std::to_string(Code(kind)); }
// Types whose level tables hold only the shared columns.
int32_t PlainTypeOf(BuildingKind kind) {
  switch (kind) {
    case K::Resource: return kPlainType;
    case K::Kind9: return 14;
    case K::Clan: return 25;
    case K::Obstacle: return 26;
    case K::PaidLine: return 28;
    case K::ItemSlots: return 29;
    default: return 27;
  }
}
std::vector<std::string> LevelCells(size_t columns, std::map<size_t, std::string> cells) {
  cells.emplace(0, "1");
  cells.emplace(1, "model");
  return Row(columns, std::move(cells));
}

class BaseLayoutBattleTest : public DataTest {
 protected:
  static TableGrid TypeRows() {
    TableGrid rows = {TypeCells(kStoreType, "store_levels", K::Storage),
                      TypeCells(kEmptyStoreType, "empty_store_levels", K::Storage),
                      TypeCells(kWallType, "wall_levels", K::Wall)};
    for (BuildingKind kind : kKinds) rows.push_back(TypeCells(PlainTypeOf(kind), PlainLevels(kind), kind));
    return rows;
  }
  void SetUp() override {
    DataTest::SetUp();
    Reset();
    std::vector<PackedTable> tables = {
        TablePacker::Pack("building_types", TypeRows()),
        TablePacker::Pack("wall_levels", {LevelCells(8, {{1, "wall"}})}),
        TablePacker::Pack("store_levels", {LevelCells(10, {{8, "1"}, {9, "1000"}})}),
        TablePacker::Pack("empty_store_levels", {LevelCells(10, {{8, "2"}, {9, "0"}})}),
    };
    for (BuildingKind kind : kKinds) tables.push_back(TablePacker::Pack(PlainLevels(kind), {LevelCells(40, {})}));
    WriteTables(tables);
    GameDataRegistry::Instance().PreloadBattleTables();
    engine::Prefabs::Register("prefabs/model", [](engine::Transform* parent) {
      engine::GameObject* model = engine::GameObject::Create("Model", parent);
      model->SetLayer(kModelLayer);
      model->AddComponent<CombatEntity>();
      return model;
    });
    engine::Prefabs::Register("prefabs/wall", [](engine::Transform* parent) {
      engine::GameObject* model = engine::GameObject::Create("Wall", parent);
      model->AddComponent<Wall>();
      return model;
    });
    engine::AssetBundleWriter writer;
    writer.AddPrefab("model", "prefabs/model");
    writer.AddPrefab("wall", "prefabs/wall");
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    WriteBundle(PrefabSpawner::kEffectBundle, writer);
  }
  void TearDown() override {
    Reset();
    DataTest::TearDown();
  }
  static void Reset() {
    ResetBattleState();
    BattleState::Instance().Reset();
    BaseView::Instance().Reset();
    GameDataRegistry::DropLevelTables();
    SceneFlags::visitView = false;
    SceneFlags::ownBaseBattle = false;
  }

  struct Placed {
    int32_t id;
    int32_t type;
    BuildingKind kind;
    int32_t state = 2;
    int32_t level = 1;
    int32_t stored = 0;
    bool pending = false;
  };
  static std::shared_ptr<MapObjectData> Place(const Placed& p) {
    auto record = std::make_shared<MapObjectData>();
    record->id = p.id;
    record->typeId = p.type == kPlainType ? PlainTypeOf(p.kind) : p.type;
    record->kind = p.kind;
    record->cell = {4 * p.id, 10};
    record->footprint = {2, 2};
    record->state = p.state;
    record->level = p.level;
    record->storedAmount = p.stored;
    record->pending = p.pending;
    PlayerDataLoader::Instance().ownPlacements.insert_or_assign(p.id, record);
    return record;
  }
  static CombatEntity* EntityOf(int32_t id) {
    Building* building = BaseView::Instance().FindBuildingById(id);
    return building != nullptr ? building->GetBattleEntity() : nullptr;
  }
};

TEST_F(BaseLayoutBattleTest, EachBuildingsEntityIsSetUpByItsKindAndState) {
  struct Case {
    const char* name;
    Placed placed;
    size_t damaged, destroyed, fired;  // handlers of events 0, 1 and 2
    bool layer0, unfinished, hold, marked;
  };
  const Case cases[] = {
      {"plain", {1, kPlainType, K::Resource}, 1, 1, 0, false, false, false, true},
      {"unfinished kind 10", {2, kPlainType, K::Clan, 2, 0}, 0, 0, 0, true, true, false, false},
      {"begun kind 10", {3, kPlainType, K::Clan}, 1, 1, 1, false, false, false, true},
      {"kind 9", {4, kPlainType, K::Kind9}, 0, 0, 0, true, false, false, false},
      {"kind 12", {5, kPlainType, K::Obstacle}, 0, 0, 0, true, false, false, true},
      {"kind 17", {6, kPlainType, K::SquadDrop}, 1, 2, 1, false, false, false, true},
      {"under work", {7, kPlainType, K::Resource, 1}, 1, 1, 0, false, false, true, true},
      {"kind 18", {8, kPlainType, K::ItemSlots}, 1, 2, 0, false, false, false, true},
  };
  for (const Case& c : cases) Place(c.placed);
  GameFlowController::Instance().SetModeForTesting(GameMode::Attack);
  SceneFlags::ownBaseBattle = true;
  BaseLayout& layout = BaseLayout::Instance();
  layout.Load(true);

  EXPECT_TRUE(layout.entities.empty()) << "listed in replays only";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatEntity* entity = EntityOf(c.placed.id);
    ASSERT_NE(entity, nullptr);
    const GridPoint cell{4 * c.placed.id, 10};
    EXPECT_EQ(layout.GetCell(cell.x + 1, cell.y + 1), c.placed.id) << "the footprint in the battle world";
    EXPECT_EQ(entity->CountEventHandlers(0), c.damaged);
    EXPECT_EQ(entity->CountEventHandlers(1), c.destroyed);
    EXPECT_EQ(entity->CountEventHandlers(2), c.fired);
    EXPECT_EQ(entity->gameObject()->layer() == 0, c.layer0);
    EXPECT_EQ(entity->IsUnfinished(), c.unfinished);
    EXPECT_EQ(entity->GetHoldFlag(), c.hold);
    EXPECT_EQ(layout.footprintCounts(cell.x, cell.y) > 0, c.marked) << "the layout's footprint marks";
    // Only a garrison gets the point its units come out at.
    const FixedVector point = BattleSetup::Instance().GetSpawnPosition(c.placed.id);
    if (c.placed.kind == BuildingKind::ItemSlots) {
      EXPECT_EQ(point, FixedVector::FromFloats(cell.x + 1.5f, cell.y + 1.5f));
    } else {
      EXPECT_EQ(point, FixedVector::FromFloats(-1.0f, -1.0f));
    }
  }
}

TEST_F(BaseLayoutBattleTest, StorageFillFollowsTheGameMode) {
  struct Case {
    GameMode mode;
    int32_t type;
    int32_t stored;
    float fill;
    float ratio;  // written into the record
  };
  const Case cases[] = {
      {GameMode::Campaign, kStoreType, 250, 1.0f, 0.0f},      // a campaign base shows every storage full
      {GameMode::Attack, kStoreType, 250, 0.25f, 0.25f},
      {GameMode::Replay, kStoreType, 500, 0.5f, 0.5f},
      {GameMode::Attack, kEmptyStoreType, 250, 0.0f, 0.0f},  // a row that holds nothing: empty, not a division by 0
      {GameMode::OwnBase, kStoreType, 250, 0.0f, 0.0f},      // other modes leave the fill alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << Code(c.mode) << " type " << c.type);
    PlayerDataLoader::Instance().ownPlacements.clear();
    auto record = Place({1, c.type, K::Storage, 2, 1, c.stored});
    GameFlowController::Instance().SetModeForTesting(c.mode);
    BaseLayout::Instance().Load(false);
    CombatEntity* entity = EntityOf(1);
    ASSERT_NE(entity, nullptr);
    EXPECT_FLOAT_EQ(entity->GetFillLevel(), c.fill);
    EXPECT_FLOAT_EQ(record->fillRatio, c.ratio);
  }
}

TEST_F(BaseLayoutBattleTest, ReplayListsItsEntitiesAndHomeSetsUpNone) {
  Place({1, kPlainType, K::Resource});
  Place({2, kPlainType, K::Clan, 2, 0});
  Place({3, kWallType, K::Wall});
  BaseLayout& layout = BaseLayout::Instance();
  GameFlowController::Instance().SetModeForTesting(GameMode::Replay);
  layout.Load(false);
  ASSERT_EQ(layout.entities.size(), 3u);
  EXPECT_EQ(layout.entities[0].Get(), EntityOf(1));

  // The own base at home: the layout marks its own grids, no entity is set up.
  layout.Load(true);
  EXPECT_TRUE(layout.entities.empty());
  CombatEntity* entity = EntityOf(1);
  ASSERT_NE(entity, nullptr) << "the model still comes with its entity";
  EXPECT_EQ(entity->CountEventHandlers(0), 0u);
  EXPECT_EQ(entity->gameObject()->layer(), kModelLayer);
  EXPECT_EQ(layout.GetCell(5, 11), 1) << "written by the layout itself";
  auto* wall = dynamic_cast<Wall*>(EntityOf(3));
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(WallGrid::Instance().Contains(wall)) << "a wall joins the wall registry";
}

TEST_F(BaseLayoutBattleTest, BattleEntitiesOfListedIdsAreRegisteredByKind) {
  struct Case {
    const char* name;
    Placed placed;
    size_t damaged, destroyed, fired;  // handlers of events 0, 1 and 2
    bool layer0;
    int32_t state;
  };
  const Case cases[] = {
      {"plain", {1, kPlainType, K::Resource}, 1, 1, 0, false, 0},
      {"kind 9", {2, kPlainType, K::Kind9}, 0, 0, 0, true, 0},
      {"kind 10", {3, kPlainType, K::Clan}, 1, 1, 1, false, 0},
      {"kind 11", {4, kPlainType, K::PaidLine}, 1, 1, 0, false, 6},
      {"kind 12", {5, kPlainType, K::Obstacle}, 0, 0, 0, true, 0},
      {"kind 17", {6, kPlainType, K::SquadDrop}, 1, 1, 1, false, 0},
  };
  for (const Case& c : cases) Place(c.placed);
  Place({7, kPlainType, K::Resource});  // not listed
  BaseLayout& layout = BaseLayout::Instance();
  layout.Load(true);  // at home: no entity is set up
  layout.BuildBattleEntities({1, 2, 3, 4, 5, 6, 42});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatEntity* entity = EntityOf(c.placed.id);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetId(), c.placed.id) << "its footprint placed in the battle world";
    EXPECT_EQ(entity->CountEventHandlers(0), c.damaged);
    EXPECT_EQ(entity->CountEventHandlers(1), c.destroyed);
    EXPECT_EQ(entity->CountEventHandlers(2), c.fired);
    EXPECT_EQ(entity->gameObject()->layer() == 0, c.layer0);
    EXPECT_EQ(entity->GetState(), c.state);
  }
  CombatEntity* unlisted = EntityOf(7);
  ASSERT_NE(unlisted, nullptr);
  EXPECT_EQ(unlisted->CountEventHandlers(0), 0u);
  EXPECT_NE(unlisted->GetId(), 7);
}

// A wave-defence stage's replay lays out the own base its fight was laid
// out on, from the stage's start record, in a replay scene (a visit view):
// every building its fight set up, each set up as it was, whatever its
// work, level and mark.
TEST_F(BaseLayoutBattleTest, AWaveStagesReplaySetsUpTheBaseItsFightSetUp) {
  const Placed placed[] = {
      {1, kPlainType, K::Resource},
      {2, kPlainType, K::Resource, 1, 1, 0, true},  // its work running, marked
      {3, kPlainType, K::Resource, 1, 0},           // a new building at work
      {4, kPlainType, K::Clan, 1, 0},               // a garrison being built
      {5, kPlainType, K::Clan, 2, 0},               // one not begun
  };
  for (const Placed& p : placed) Place(p);
  // What each building's entity is: its state, its layer, whether it is
  // unfinished, its handlers and its footprint.
  const auto setUp = [&placed] {
    std::vector<std::vector<int64_t>> out;
    for (const Placed& p : placed) {
      const CombatEntity* entity = EntityOf(p.id);
      if (entity == nullptr) {
        out.push_back({p.id});
        continue;
      }
      out.push_back({p.id, entity->GetState(), entity->gameObject()->layer() == 0, entity->IsUnfinished(),
                     static_cast<int64_t>(entity->CountEventHandlers(1)),
                     static_cast<int64_t>(entity->CountEventHandlers(2)), BaseLayout::Instance().GetCell(4 * p.id, 10)});
    }
    return out;
  };
  // The fight: the run's own base, the stage recorded as its data comes.
  BattleState& state = BattleState::Instance();
  GameFlowController::Instance().SetModeForTesting(GameMode::UnitScreen);
  state.phase = BattleState::kEnteredPhase;
  BaseLayout::Instance().Load(false);
  const auto fought = setUp();
  state.phase = BattleState::kLoadingPhase;
  state.stageDataReceived = true;
  state.Tick();
  ASSERT_TRUE(state.recordedStart.has_value());
  EXPECT_EQ(state.recordedStart->layoutStates, (std::vector<int32_t>{2, 1, 1, 1, 2}));

  const WaveStageStart start = *state.recordedStart;
  Reset();
  SceneFlags::visitView = true;
  GameFlowController::Instance().SetModeForTesting(GameMode::Replay);
  state.replayStart = start;
  state.EnterStageReplay();
  BaseLayout::Instance().Load(false);
  EXPECT_EQ(setUp(), fought);
  state.EndStageReplay();
}

}  // namespace
}  // namespace game
