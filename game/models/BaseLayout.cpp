/*
 * Turns placement records into the running base: fresh grids, a building object per record, battle
 * entities with their event handlers, the wall registry, the camera frame and the coverage
 * overlay. Load picks the record set, and Build then resets the grids, hands them to the battle
 * world and passes over the records, going through SetUpEntity when entities are wanted. The
 * editing methods need the records Load chose; they take a record's old footprint out of the grids
 * before changing it and write the new one after. The layout lives in a client session slot and is
 * made again on the first use after a reset.
 */
#include "game/models/SceneLink.h"
#include "game/models/BaseLayout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/BaseLink.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/BuildingLevels.h"
#include "game/base/StorageBuilding.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleMap.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/Wall.h"
#include "game/battle/units/WallGrid.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/base/presentation/CameraMover.h"
#include "game/base/presentation/GridOverlay.h"
#include "game/base/EnvironmentPreset.h"
#include "game/data/rows/CapacityLevelRow.h"
#include "game/models/FlowLink.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/SceneRefs.h"
#include "game/core/BuildConfig.h"
#include "game/models/SceneFlags.h"
#include "game/models/SlotEntryModel.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {

namespace {

// Obstacles and kind-9 buildings sit in a battle without taking part in it.
bool HiddenInBattle(BuildingKind kind) { return kind == BuildingKind::Obstacle || kind == BuildingKind::Kind9; }

// Returns the session's own pointer by reference, so filling or resetting it here creates or
// destroys the layout for the whole session.
std::unique_ptr<BaseLayout>& Slot() { return ClientSession::Held<BaseLayout>(); }

// Events of a building's battle entity the game flow listens to.
void AddFlowHandlers(CombatEntity& entity) {
  // The handlers capture nothing and ask for FlowLink when the event fires, so they hold no
  // pointer that could go stale. Event 0 is damage, 1 destruction, and 2, in the helpers below, a
  // shot.
  entity.AddEventHandler(0, [](CombatEntity& e) { FlowLink::Get().OnBuildingDamaged(e); });
  entity.AddEventHandler(1, [](CombatEntity& e) { FlowLink::Get().OnBuildingDestroyed(e); });
}
void AddGarrisonFiredHandler(CombatEntity& entity) {
  entity.AddEventHandler(2, [](CombatEntity& e) { FlowLink::Get().OnGarrisonFired(e); });
}
void AddDropFiredHandler(CombatEntity& entity) {
  entity.AddEventHandler(2, [](CombatEntity& e) { FlowLink::Get().OnDropBuildingFired(e); });
}
// A garrison's fall lets its units out; they come out at its point, the
// middle of its 3x3 footprint.
void AddGarrisonHandlers(const MapObjectData& record, CombatEntity& entity) {
  entity.AddEventHandler(1, [](CombatEntity& e) { BaseLink::Get().OnGarrisonBuildingDestroyed(e); });
  constexpr float kGarrisonPointOffset = 1.5f;
  // A record at cell (10, 20) gives the point (11.5, 21.5).
  const FixedVector point = FixedVector::FromFloats(static_cast<float>(record.cell.x) + kGarrisonPointOffset,
                                                    static_cast<float>(record.cell.y) + kGarrisonPointOffset);
  BaseLink::Get().SetSpawnPosition(record.id, point.x, point.y);
}
}  // namespace

BaseLayout::BaseLayout() = default;

BaseLayout& BaseLayout::Instance() {
  // Plain new is used because the constructor is private, which std::make_unique could not reach.
  if (!Slot()) Slot().reset(new BaseLayout());
  return *Slot();
}

// References taken from Instance() before this call dangle after it, so callers should ask again
// and not keep one across a reset.
void BaseLayout::ResetToStart() { Slot().reset(); }

namespace {
// The grid the state level reads is this layout's.
BaseGrid& LayoutGrid() { return BaseLayout::Instance(); }
// The comma expression stores the function pointer while the program's statics are initialised;
// the bool exists only to give that assignment a place to run. instanceStep itself starts as a
// constant null, so its own initialisation cannot overwrite the pointer later.
[[maybe_unused]] const bool kGridGiven = (BaseGrid::instanceStep = &LayoutGrid, true);
}  // namespace

// Build and SetUpEntity both rely on this test: such a building gets no footprint count and no
// flow handlers, and its entity is flagged unfinished.
bool BaseLayout::IsUnfinished(const MapObjectData& record) {
  return record.kind == BuildingKind::Clan && record.state == Building::kStateIdle && record.level == 0;
}

void BaseLayout::Load(bool home) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  if (SceneFlags::visitView) {
    placements = &loader.targetPlacements;
  } else {
    placements = &loader.ownPlacements;
    ApplyOwnEnvironment();
  }
  // Load(false) always makes entities; Load(true) makes them only while ownBaseBattle is set.
  Build(home, !home || SceneFlags::ownBaseBattle);
  if (home && !SceneFlags::visitView) SceneLink::Get().RecalculateCapacities();
}

void BaseLayout::ApplyOwnEnvironment() {
  if (EnvironmentPreset* environment = SceneRefs::environment.Get()) {
    environment->Apply(SlotEntryModel::Instance().GetCounterA());
  }
}

void BaseLayout::Build(bool home, bool createEntities, bool keepWorld) {
  homeMode = home;
  // A new grid object replaces the old one, so whoever still shares the old pointer sees stale
  // cells; this is why SetGrid has to follow. navGrid, in contrast, is reset in place and must
  // already exist.
  cellGrid = std::make_shared<Grid2D<int32_t>>(2 * width, height, EmptyCellValue);
  // Only the part of the half-cell grid the map uses is reset.
  for (int32_t i = 0; i < NavScale * width && i < NavSize; ++i) {
    // With 50 cells and 2 half-cells each, indices 0 to 99 become walkable on both axes; 100 to
    // 127 keep what they held.
    for (int32_t j = 0; j < NavScale * height && j < NavSize; ++j) (*navGrid)(i, j) = NavWalkable;
  }
  footprintCounts = Grid2D<uint8_t>(width, height, 0);

  BattleWorld& world = BattleWorld::Instance();
  if (!keepWorld) world.Clear();
  world.SetGrid(cellGrid);
  world.SetNavigationGrids(navGrid);
  // Without records the battle world still has the new grids, but the entity list, the view and
  // the camera stay as they were.
  if (placements == nullptr) return;

  entities.clear();
  BaseView& view = BaseView::Instance();
  view.ResetState();
  for (const auto& [id, record] : *placements) {
    if (!record) continue;
    Building* building = view.CreateBuildingObject(record);
    if (building == nullptr) continue;
    const bool unfinished = IsUnfinished(*record);
    if (createEntities) {
      // In this branch the layout does not call WriteCells or DrawNavigation; the footprint goes
      // in through PlaceFootprint in SetUpEntity. The world set-up is left out exactly when
      // keepWorld is set.
      if (CombatEntity* entity = building->GetBattleEntity()) SetUpEntity(*record, *entity, unfinished, !keepWorld);
      // An unfinished building adds no count, so by itself it does not turn GetBuildState's 2 into
      // 1 around it.
      if (!unfinished) MarkFootprint(*record);
    } else {
      WriteCells(*record);
      DrawNavigation(*record);
      if (!unfinished) MarkFootprint(*record);
      RegisterWall(*building, *record);
    }
  }
  // Runs last and depends on homeMode, set at the top, for the width of the margin.
  FrameCamera();
}

void BaseLayout::FrameCamera() const {
  CameraMover* mover = SceneRefs::InputCameraMover();
  if (mover == nullptr || !mover->framesLayout || placements == nullptr) return;
  // The cells the placed objects cover.
  int32_t x0 = width, z0 = height, x1 = 0, z1 = 0;
  for (const auto& [id, record] : *placements) {
    if (!record || record->cell.x < 0 || record->cell.y < 0) continue;
    // The bounds start inverted (50 low, 0 high), so the first record taken sets both ends.
    x0 = std::min(x0, record->cell.x);
    z0 = std::min(z0, record->cell.y);
    // The high end is exclusive, and a size of zero or less counts as one cell, so such an object
    // still widens the frame.
    x1 = std::max(x1, record->cell.x + std::max(1, record->footprint.x));
    z1 = std::max(z1, record->cell.y + std::max(1, record->footprint.y));
  }
  // Still inverted when no record was taken, in which case the camera is left alone.
  if (x1 <= x0 || z1 <= z0) return;
  // A battle's extent holds the ground round the defences where the
  // attackers are put down.
  const auto margin = static_cast<float>(homeMode ? kHomeFrameMargin : kBattleFrameMargin);
  // A single 3x3 object at (10, 20) covers x 10 to 13 and z 20 to 23; at home the frame is (9, 19)
  // to (14, 24), in battle (6, 16) to (17, 27).
  engine::Vector3 min(static_cast<float>(x0) - margin, 0.0f, static_cast<float>(z0) - margin);
  engine::Vector3 max(static_cast<float>(x1) + margin, 0.0f, static_cast<float>(z1) + margin);
  if (const engine::GameObject* root = SceneRefs::objectRoot.Get()) {
    min = root->transform()->TransformPoint(min);
    max = root->transform()->TransformPoint(max);
  }
  // The root's transform may turn or mirror the axes, so the corners are sorted again per
  // component before they are passed on.
  mover->FrameArea(engine::Vector3::Min(min, max), engine::Vector3::Max(min, max));
}

// The record is taken by mutable reference because a storage building's fill ratio is written back
// into it.
void BaseLayout::SetUpEntity(MapObjectData& record, CombatEntity& entity, bool unfinished, bool enterWorld) {
  const FlowLink& flow = FlowLink::Get();
  if (flow.IsReplayMode()) entities.emplace_back(&entity);
  BattleWorld::Instance().PlaceFootprint(&entity, record.id, record.cell.x, record.cell.y, record.footprint.x,
                                         record.footprint.y);
  const BuildingKind kind = record.kind;
  if (!HiddenInBattle(kind) && !unfinished) {
    AddFlowHandlers(entity);
  } else {
    entity.gameObject()->SetLayer(0);
  }
  if (kind == BuildingKind::Clan) {
    if (unfinished) {
      entity.SetUnfinished(true);
    } else {
      AddGarrisonFiredHandler(entity);
    }
  } else if (kind == BuildingKind::SquadDrop) {
    entity.AddEventHandler(1, [](CombatEntity& e) { CurrentEntryManager::Instance().OnGarrisonBuildingDown(e); });
    AddDropFiredHandler(entity);
  } else if (kind == BuildingKind::ItemSlots) {
    AddGarrisonHandlers(record, entity);
  }
  // Handlers are attached before Init and before the world set-up, so an event raised during
  // either already finds its listeners.
  entity.Init();
  if (enterWorld) BattleMap::SetUpInWorld(entity);
  const bool waveBattle = BattleState::IsInBattle();
  // A building at work is held, except in a wave battle, where it takes part like the others.
  if (record.state == Building::kStateWorking && !waveBattle) entity.SetHoldFlag(true);
  if (kind == BuildingKind::Storage) {
    if (flow.IsCampaignMode()) {
      entity.SetFillLevel(1.0f);
    } else if (flow.IsAttackMode() || flow.IsReplayMode()) {
      // The storage row of the building's level says how much it holds.
      if (auto row = BuildingLevels::GetLevelRowOf<CapacityLevelRow>(record.typeId, record.level)) {
        // Outside campaign, attack and replay modes the fill level is not touched, nor is it when
        // the level has no capacity row.
        const float ratio = StorageBuilding::FillRatio(record.storedAmount, row->amount);
        entity.SetFillLevel(ratio);
        record.fillRatio = ratio;
      }
    }
  } else if (kind == BuildingKind::PaidLine && waveBattle) {
    entity.ChangeState(6);
  }
  if (BuildConfig::switches[kKeepAliveSwitch] && flow.IsReplayMode()) entity.SetKeepAlive(true);
}

// Works on buildings the view already shows and creates none. The set-up is shorter than
// SetUpEntity's: it sets no hold flag or storage fill and does not list the entity for a replay.
void BaseLayout::BuildBattleEntities(const std::vector<int32_t>& ids) {
  BattleWorld& world = BattleWorld::Instance();
  BaseView& view = BaseView::Instance();
  for (int32_t id : ids) {
    auto record = GetPlacement(id);
    if (!record) continue;
    Building* building = view.FindBuildingById(id);
    if (building == nullptr) continue;
    CombatEntity* entity = building->GetBattleEntity();
    if (entity == nullptr) continue;
    world.PlaceFootprint(entity, id, record->cell.x, record->cell.y, record->footprint.x, record->footprint.y);
    const BuildingKind kind = record->kind;
    if (HiddenInBattle(kind)) {
      entity->gameObject()->SetLayer(0);
    } else {
      AddFlowHandlers(*entity);
      if (kind == BuildingKind::Clan) AddGarrisonFiredHandler(*entity);
      if (kind == BuildingKind::SquadDrop) AddDropFiredHandler(*entity);
    }
    entity->Init();
    BattleMap::SetUpInWorld(*entity);
    // Unconditional here, whereas SetUpEntity changes the state only while BattleState reports a
    // battle.
    if (kind == BuildingKind::PaidLine) entity->ChangeState(6);
  }
}

// Unlike BuildBattleEntities, this creates the building objects anew and gives them the full
// SetUpEntity. Grids and footprint counts are not reset first, and the counts are not marked
// again.
void BaseLayout::RebuildBuildings(const std::vector<int32_t>& ids) {
  BaseView& view = BaseView::Instance();
  for (int32_t id : ids) {
    auto record = GetPlacement(id);
    if (!record) continue;
    Building* building = view.CreateBuildingObject(record);
    if (building == nullptr) continue;
    if (CombatEntity* entity = building->GetBattleEntity()) SetUpEntity(*record, *entity, IsUnfinished(*record), true);
  }
}

// The wall is a component on the building's own game object; null means there is no object or it
// carries no Wall, and callers then skip the registry.
Wall* BaseLayout::WallOf(Building& building) {
  engine::GameObject* object = building.gameObject();
  return object != nullptr ? object->GetComponent<Wall>() : nullptr;
}

void BaseLayout::RegisterWall(Building& building, const MapObjectData& record) {
  if (record.kind != BuildingKind::Wall) return;
  if (Wall* wall = WallOf(building)) WallGrid::Instance().Register(wall, record.cell.x, record.cell.y);
}

void BaseLayout::ShowCoverage() const {
  GridOverlay* overlay = SceneRefs::gridOverlay.Get();
  if (overlay == nullptr) return;
  GridOverlay::CellArray cells(static_cast<size_t>(footprintCounts.width()),
                               std::vector<bool>(static_cast<size_t>(footprintCounts.height())));
  for (int32_t x = 0; x < footprintCounts.width(); ++x) {
    for (int32_t y = 0; y < footprintCounts.height(); ++y) {
      // Counts are reduced to covered or not. Grown 1x1 footprints at (10, 10) and (12, 10) both
      // cover (11, 10), which counts 2; removing one leaves 1, and the cell still shows as
      // covered.
      cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = footprintCounts(x, y) != 0;
    }
  }
  overlay->SetCells(std::move(cells));
}

std::shared_ptr<MapObjectData> BaseLayout::PlacedRecordOf(const Building* building) const {
  if (building == nullptr) return nullptr;
  // The record comes from the placements by id, not from the building's own pointer, so a building
  // that was never added yields null.
  auto record = GetPlacement(building->GetDataId());
  if (!record) return nullptr;
  // -1 is what a missing placement reports.
  if (record->cell.x == -1 || record->cell.y == -1 || record->footprint.x == -1 || record->footprint.y == -1) {
    return nullptr;
  }
  return record;
}

std::shared_ptr<MapObjectData> BaseLayout::AddPlacement(Building* building) {
  if (building == nullptr) return nullptr;
  if (placements == nullptr) {
    DebugLog::Error("BaseLayout: a placement was added while no base is laid out");
    return nullptr;
  }
  if (!building->record()) {
    DebugLog::Error("BaseLayout: a building without a placement record was added; it gets an empty one");
    building->AttachRecord(std::make_shared<MapObjectData>());
  }
  std::shared_ptr<MapObjectData> record = building->record();
  const GridPoint cell = building->GetCell();
  const GridPoint size = building->GetFootprintSize();
  // Playable cells run from 2 to 47: a size of 3 fits at 45 (45 to 47) but not at 46, which would
  // reach 48. The check comes before the id is drawn, so a refused building uses up no id. The
  // caller gets a non-null record and must look at its id.
  if (IsAreaOutside(cell.x, cell.y, size.x, size.y)) {
    record->id = OutsideCellValue;
    return record;
  }
  // Id and cell are set before WriteFootprint, which works from the record and marks the cells
  // with its id.
  record->id = PlayerDataLoader::Instance().nextOwnPlacementId++;
  record->cell = cell;
  placements->insert_or_assign(record->id, record);
  WriteFootprint(*record);
  if (record->kind == BuildingKind::Wall) {
    Wall* wall = WallOf(*building);
    // The wall may already be in the registry, so it is registered only when absent.
    if (wall != nullptr && !WallGrid::Instance().Contains(wall)) WallGrid::Instance().Register(wall, cell.x, cell.y);
  }
  ShowCoverage();
  return record;
}

bool BaseLayout::RemovePlacement(Building* building) {
  // This shared pointer keeps the record alive once the placements drop it below.
  std::shared_ptr<MapObjectData> record = PlacedRecordOf(building);
  if (!record) return false;
  EraseFootprint(*record);
  if (record->kind == BuildingKind::Wall) {
    if (Wall* wall = WallOf(*building)) WallGrid::Instance().Unregister(wall, true);
  }
  placements->erase(record->id);
  ShowCoverage();
  return true;
}

bool BaseLayout::MoveBuilding(Building* building, int32_t x, int32_t y, int32_t w, int32_t h) {
  std::shared_ptr<MapObjectData> record = PlacedRecordOf(building);
  if (!record) return false;
  // The base-layout editing window, which writes an unchanged placement
  // again, is not part of this client yet; an unchanged placement is no move.
  if (record->cell == GridPoint{x, y} && record->footprint == GridPoint{w, h}) return false;
  // Erasing reads the old rectangle from the record, so it has to run before the cell and size
  // change; afterwards it would clear the new place and leave the old one marked. Whether the
  // target is free is not checked here.
  EraseFootprint(*record);
  record->cell = {x, y};
  record->footprint = {w, h};
  WriteFootprint(*record);
  if (record->kind == BuildingKind::Wall) {
    if (Wall* wall = WallOf(*building)) WallGrid::Instance().Move(wall, x, y);
  }
  ShowCoverage();
  return true;
}

bool BaseLayout::MoveGroup(const std::vector<Building*>& buildings) {
  std::vector<std::shared_ptr<MapObjectData>> records;
  records.reserve(buildings.size());
  for (Building* building : buildings) {
    std::shared_ptr<MapObjectData> record = PlacedRecordOf(building);
    if (!record) return false;
    records.push_back(record);
    // The buildings already report their new cells, while the records still hold the old ones,
    // which is what gets erased. If A at (10, 10) and B at (11, 10) swapped one at a time, erasing
    // B's old cell would wipe the cell A had just taken.
    EraseFootprint(*record);
    // Walls leave their cells before any wall claims a new one.
    if (record->kind == BuildingKind::Wall) {
      if (Wall* wall = WallOf(*building)) WallGrid::Instance().Lift(wall);
    }
  }
  for (size_t i = 0; i < buildings.size(); ++i) {
    Building* building = buildings[i];
    const std::shared_ptr<MapObjectData>& record = records[i];
    // Entry i of records belongs to building i, since the first pass adds exactly one record per
    // building or returns.
    record->cell = building->GetCell();
    record->footprint = building->GetFootprintSize();
    WriteFootprint(*record);
    if (record->kind == BuildingKind::Wall) {
      if (Wall* wall = WallOf(*building)) WallGrid::Instance().Move(wall, record->cell.x, record->cell.y);
    }
  }
  ShowCoverage();
  return true;
}

void BaseLayout::RefreshFootprint(Building* building) {
  if (building == nullptr || !building->record()) return;
  // Only the footprint counts change, by one more over the grown footprint; the cell grid and the
  // half-cell grid stay as they are. The building's own record is used, with no lookup in the
  // placements.
  MarkFootprint(*building->record());
  ShowCoverage();
}

// Enters the client session.
namespace {
// Constructed as the program loads, this ties ResetToStart to the session's BaseLayout part.
const ClientSession::Part kSessionPart(SessionPart::BaseLayout, &BaseLayout::ResetToStart);
}  // namespace

}  // namespace game
