#include "game/models/BaseLayout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/math/Random.h"
#include "game/base/BaseView.h"
#include "game/base/BattleSetup.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/models/BuildingLevels.h"
#include "game/base/StorageBuilding.h"
#include "game/battle/control/MapObject.h"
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
#include "game/battle/control/BattleInputController.h"
#include "game/base/EnvironmentPreset.h"
#include "game/data/rows/CapacityLevelRow.h"
#include "game/models/FlowLink.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/SceneRefs.h"
#include "game/core/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/models/SceneFlags.h"
#include "game/models/SlotEntryModel.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {

namespace {

// Obstacles and kind-9 buildings sit in a battle without taking part in it.
bool HiddenInBattle(BuildingKind kind) { return kind == BuildingKind::Obstacle || kind == BuildingKind::Kind9; }

std::unique_ptr<BaseLayout>& Slot() { return ClientSession::Held<BaseLayout>(); }

// Walks a square spiral from the start, legs +x, +y, -x, -y of lengths 1, 1,
// 2, 2, 3, 3, ..., each step (stepX, stepY) long, testing the position before
// each step; true with p at the first accepted position. The walk runs in 64
// bits (a huge step must not wrap), and a position beyond 32 bits is not
// tested: nothing there is free.
template <class Accept>
bool WalkSpiral(GridPoint& p, int32_t stepX, int32_t stepY, int32_t legs, Accept accept) {
  int64_t x = p.x;
  int64_t y = p.y;
  for (int32_t leg = 0; leg < legs; ++leg) {
    const int32_t length = leg / 2 + 1;
    int64_t dx = 0;
    int64_t dy = 0;
    switch (leg % 4) {
      case 0: dx = stepX; break;
      case 1: dy = stepY; break;
      case 2: dx = -int64_t{stepX}; break;
      default: dy = -int64_t{stepY}; break;
    }
    for (int32_t i = 0; i < length; ++i) {
      if (x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX) {
        const GridPoint at{static_cast<int32_t>(x), static_cast<int32_t>(y)};
        if (accept(at)) {
          p = at;
          return true;
        }
      }
      x += dx;
      y += dy;
    }
  }
  return false;
}

int32_t CoarseStep(int32_t size) { return size > 1 ? size / 2 : size; }

// Events of a building's battle entity the game flow listens to.
void AddFlowHandlers(CombatEntity& entity) {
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
  entity.AddEventHandler(1, [](CombatEntity& e) { BattleSetup::Instance().OnGarrisonBuildingDestroyed(e); });
  constexpr float kGarrisonPointOffset = 1.5f;
  const FixedVector point = FixedVector::FromFloats(static_cast<float>(record.cell.x) + kGarrisonPointOffset,
                                                    static_cast<float>(record.cell.y) + kGarrisonPointOffset);
  BattleSetup::Instance().SetSpawnPosition(record.id, point.x, point.y);
}
}  // namespace

void GridAreaBuffer::Reset(int32_t w, int32_t h) {
  hasOccupied = false;
  touchesOutside = false;
  if (cells.width() != std::max(w, 0) || cells.height() != std::max(h, 0)) {
    cells = Grid2D<int32_t>(w, h, BaseLayout::SnapshotClearValue);
  } else {
    cells.Fill(BaseLayout::SnapshotClearValue);
  }
}

BaseLayout::BaseLayout()
    : cellGrid(std::make_shared<Grid2D<int32_t>>(2 * GridRows, GridColumns, EmptyCellValue)),
      navGrid(std::make_shared<Grid2D<uint8_t>>(NavSize, NavSize, NavBlocked)),
      footprintCounts(GridRows, GridColumns, 0),
      randomRange([](int32_t min, int32_t max) { return engine::Random::Range(min, max); }) {}

BaseLayout& BaseLayout::Instance() {
  if (!Slot()) Slot().reset(new BaseLayout());
  return *Slot();
}

void BaseLayout::ResetToStart() { Slot().reset(); }

bool BaseLayout::IsOutside(int32_t x, int32_t y) {
  return x < BorderMargin || y < BorderMargin || x > GridRows - BorderMargin - 1 ||
         y > GridColumns - BorderMargin - 1;
}

bool BaseLayout::IsAreaOutside(int32_t x, int32_t y, int32_t w, int32_t h) {
  // Sums in 64 bits: a huge size must not wrap back inside.
  return x < BorderMargin || y < BorderMargin || x > GridRows - BorderMargin - 1 || w < 0 || h < 0 ||
         y > GridColumns - BorderMargin - 1 || int64_t{x} + w > GridRows - BorderMargin ||
         int64_t{y} + h > GridColumns - BorderMargin;
}

int32_t BaseLayout::GetCell(int32_t x, int32_t y) const {
  if (IsOutside(x, y)) return OutsideCellValue;
  return (*cellGrid)(x, y);
}

bool BaseLayout::IsCellEmpty(int32_t x, int32_t y) const {
  return cellGrid->Contains(x, y) && (*cellGrid)(x, y) == EmptyCellValue;
}

bool BaseLayout::IsOccupied(int32_t x, int32_t y) const {
  if (IsOutside(x, y)) return false;
  return (*cellGrid)(x, y) != EmptyCellValue;
}

bool BaseLayout::IsAreaFree(int32_t x, int32_t y, int32_t w, int32_t h) const {
  if (IsAreaOutside(x, y, w, h)) return false;
  const Grid2D<int32_t>& grid = *cellGrid;
  for (int32_t i = x; i < x + w; ++i) {
    for (int32_t j = y; j < y + h; ++j) {
      if (grid(i, j) != EmptyCellValue) return false;
    }
  }
  return true;
}

int32_t BaseLayout::GetBuildState(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || !footprintCounts.Contains(x, y)) return 0;
  return footprintCounts(x, y) == 0 ? 2 : 1;
}

bool BaseLayout::IsNavWalkable(int32_t halfX, int32_t halfY) const {
  if (halfX < 0 || halfY < 0 || halfX >= NavScale * width || halfY >= NavScale * height) return false;
  return navGrid->Contains(halfX, halfY) && (*navGrid)(halfX, halfY) == NavWalkable;
}

const GridAreaBuffer& BaseLayout::CopyArea(int32_t x, int32_t y, int32_t w, int32_t h) {
  areaBuffer_.Reset(w, h);
  const Grid2D<int32_t>& grid = *cellGrid;
  if (!IsAreaOutside(x, y, w, h)) {
    for (int32_t i = 0; i < w; ++i) {
      for (int32_t j = 0; j < h; ++j) {
        const int32_t value = grid(x + i, y + j);
        if (value == EmptyCellValue) continue;
        areaBuffer_.cells(i, j) = value;
        areaBuffer_.hasOccupied = true;
      }
    }
    return areaBuffer_;
  }
  areaBuffer_.touchesOutside = true;
  areaBuffer_.cells.Fill(SnapshotOutsideValue);
  if (w <= 0 || h <= 0) return areaBuffer_;
  // Only the playable part of the rectangle is read.
  const int32_t x0 = std::max(x, BorderMargin);
  const int32_t y0 = std::max(y, BorderMargin);
  const int64_t x1 = std::min<int64_t>(int64_t{x} + w, GridRows - BorderMargin);
  const int64_t y1 = std::min<int64_t>(int64_t{y} + h, GridColumns - BorderMargin);
  for (int32_t i = x0; i < x1; ++i) {
    for (int32_t j = y0; j < y1; ++j) {
      const int32_t value = grid(i, j);
      areaBuffer_.cells(i - x, j - y) = value;
      if (value != EmptyCellValue) areaBuffer_.hasOccupied = true;
    }
  }
  return areaBuffer_;
}

GridPoint BaseLayout::FindFreeSpot(GridPoint start, int32_t w, int32_t h) const {
  auto free = [&](const GridPoint& p) { return IsAreaFree(p.x, p.y, w, h); };
  GridPoint p = start;
  if (WalkSpiral(p, 1, 1, FineSpiralLegs, free)) return p;
  GridPoint coarse{FallbackSearchCell, FallbackSearchCell};
  GridPoint walker = coarse;
  if (WalkSpiral(walker, CoarseStep(w), CoarseStep(h), CoarseSpiralLegs, free)) return walker;
  return coarse;
}

GridPoint BaseLayout::ClampArea(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!IsAreaOutside(x, y, w, h)) return {x, y};
  if (x < BorderMargin) x = BorderMargin;
  if (y < BorderMargin) y = BorderMargin;
  // A clamped rectangle ends one cell before the last playable one.
  if (int64_t{x} + w > GridRows - BorderMargin) x = GridRows - w - 1 - BorderMargin;
  if (int64_t{y} + h > GridColumns - BorderMargin) y = GridColumns - h - 1 - BorderMargin;
  return {x, y};
}

GridPoint BaseLayout::FindFreeSpotNear(int32_t x, int32_t y, int32_t w, int32_t h) const {
  const GridPoint start = ClampArea(x, y, w, h);
  GridPoint walker = start;
  if (WalkSpiral(walker, CoarseStep(w), CoarseStep(h), CoarseSpiralLegs,
                 [&](const GridPoint& p) { return IsAreaFree(p.x, p.y, w, h); })) {
    return walker;
  }
  return start;
}

GridPoint BaseLayout::FindFreePositionNear(int32_t x, int32_t y, int32_t w, int32_t h) const {
  return FindFreeSpot(ClampArea(x, y, w, h), w, h);
}

GridPoint BaseLayout::RandomFreeCell() const {
  const int32_t tries = (width + height + 1) / 2;
  for (int32_t i = 0; i < tries; ++i) {
    const int32_t x = randomRange(0, width);
    const int32_t y = randomRange(0, height);
    if (!IsOccupied(x, y)) return {x, y};
  }
  return {width / 2, height / 2};
}

GridPoint BaseLayout::RandomFreeHalfCell() const { return ToHalfCell(RandomFreeCell()); }

CombatEntity* BaseLayout::FindEntity(int32_t id) const {
  for (const engine::Ref<CombatEntity>& entity : entities) {
    if (entity && entity->GetId() == id) return entity.Get();
  }
  return nullptr;
}

std::vector<std::shared_ptr<MapObjectData>> BaseLayout::GetFlaggedKind11Records() const {
  std::vector<std::shared_ptr<MapObjectData>> records;
  if (placements == nullptr) return records;
  for (const auto& [id, record] : *placements) {
    if (record && record->kind == BuildingKind::PaidLine && record->pending) records.push_back(record);
  }
  return records;
}

void BaseLayout::ReserveCell(const GridPoint& cell) {
  // A cell off the grid is not written.
  if (cellGrid->Contains(cell.x, cell.y)) (*cellGrid)(cell.x, cell.y) = ReservedCellValue;
}

void BaseLayout::ClearReservedCells() {
  Grid2D<int32_t>& grid = *cellGrid;
  for (int32_t x = 0; x < grid.width(); ++x) {
    for (int32_t y = 0; y < grid.height(); ++y) {
      if (std::as_const(grid)(x, y) == ReservedCellValue) grid(x, y) = EmptyCellValue;
    }
  }
}

std::shared_ptr<MapObjectData> BaseLayout::GetPlacement(int32_t id) const {
  if (placements == nullptr) return nullptr;
  const std::shared_ptr<MapObjectData>* record = placements->find(id);
  return record != nullptr ? *record : nullptr;
}

GridPoint BaseLayout::GetPosition(int32_t id) const {
  auto record = GetPlacement(id);
  return record ? record->cell : GridPoint{-1, -1};
}

GridPoint BaseLayout::GetSize(int32_t id) const {
  auto record = GetPlacement(id);
  return record ? record->footprint : GridPoint{-1, -1};
}

int32_t BaseLayout::GetState(int32_t id) const {
  auto record = GetPlacement(id);
  return record ? record->state : 0;
}

int32_t BaseLayout::GetStateAt(int32_t x, int32_t y) const {
  const int32_t id = GetCell(x, y);
  if (id == EmptyCellValue || id == OutsideCellValue) return 0;
  return GetState(id);
}

GridPoint BaseLayout::ToHalfCell(const GridPoint& point) {
  return {static_cast<int32_t>(static_cast<uint32_t>(point.x) * 2u),
          static_cast<int32_t>(static_cast<uint32_t>(point.y) * 2u)};
}

GridPoint BaseLayout::FromHalfCell(const GridPoint& point) { return {point.x >> 1, point.y >> 1}; }

GridPoint BaseLayout::GetHalfCellSize(const MapObjectData& record) { return ToHalfCell(record.footprint); }

int32_t BaseLayout::Distance(const GridPoint& a, const GridPoint& b) { return DistanceXY(a.x, a.y, b.x, b.y); }

int32_t BaseLayout::DistanceXY(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Differences in 64 bits; the sum wraps as the game's int did.
  const int64_t dx = int64_t{x1} - x2;
  const int64_t dy = int64_t{y1} - y2;
  return static_cast<int32_t>(static_cast<uint32_t>(dx < 0 ? -dx : dx) + static_cast<uint32_t>(dy < 0 ? -dy : dy));
}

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
  Build(home, !home || SceneFlags::ownBaseBattle);
  if (home && !SceneFlags::visitView) MainSceneController::RecalculateCapacities();
}

void BaseLayout::ApplyOwnEnvironment() {
  if (EnvironmentPreset* environment = SceneRefs::environment.Get()) {
    environment->Apply(SlotEntryModel::Instance().GetCounterA());
  }
}

void BaseLayout::Build(bool home, bool createEntities, bool keepWorld) {
  homeMode = home;
  cellGrid = std::make_shared<Grid2D<int32_t>>(2 * width, height, EmptyCellValue);
  // Only the part of the half-cell grid the map uses is reset.
  for (int32_t i = 0; i < NavScale * width && i < NavSize; ++i) {
    for (int32_t j = 0; j < NavScale * height && j < NavSize; ++j) (*navGrid)(i, j) = NavWalkable;
  }
  footprintCounts = Grid2D<uint8_t>(width, height, 0);

  BattleWorld& world = BattleWorld::Instance();
  if (!keepWorld) world.Clear();
  world.SetGrid(cellGrid);
  world.SetNavigationGrids(navGrid);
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
      if (CombatEntity* entity = building->GetBattleEntity()) SetUpEntity(*record, *entity, unfinished, !keepWorld);
      if (!unfinished) MarkFootprint(*record);
    } else {
      WriteCells(*record);
      DrawNavigation(*record);
      if (!unfinished) MarkFootprint(*record);
      RegisterWall(*building, *record);
    }
  }
  FrameCamera();
}

void BaseLayout::FrameCamera() const {
  const BattleInputController* input = SceneRefs::inputController.Get();
  CameraMover* mover = input != nullptr ? input->cameraMover.Get() : nullptr;
  if (mover == nullptr || !mover->framesLayout || placements == nullptr) return;
  // The cells the placed objects cover.
  int32_t x0 = width, z0 = height, x1 = 0, z1 = 0;
  for (const auto& [id, record] : *placements) {
    if (!record || record->cell.x < 0 || record->cell.y < 0) continue;
    x0 = std::min(x0, record->cell.x);
    z0 = std::min(z0, record->cell.y);
    x1 = std::max(x1, record->cell.x + std::max(1, record->footprint.x));
    z1 = std::max(z1, record->cell.y + std::max(1, record->footprint.y));
  }
  if (x1 <= x0 || z1 <= z0) return;
  // A battle's extent holds the ground round the defences where the
  // attackers are put down.
  const auto margin = static_cast<float>(homeMode ? kHomeFrameMargin : kBattleFrameMargin);
  engine::Vector3 min(static_cast<float>(x0) - margin, 0.0f, static_cast<float>(z0) - margin);
  engine::Vector3 max(static_cast<float>(x1) + margin, 0.0f, static_cast<float>(z1) + margin);
  if (const engine::GameObject* root = SceneRefs::objectRoot.Get()) {
    min = root->transform()->TransformPoint(min);
    max = root->transform()->TransformPoint(max);
  }
  mover->FrameArea(engine::Vector3::Min(min, max), engine::Vector3::Max(min, max));
}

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
  entity.Init();
  if (enterWorld) BattleMap::SetUpInWorld(entity);
  const bool waveBattle = BattleState::IsInBattle();
  if (record.state == Building::kStateWorking && !waveBattle) entity.SetHoldFlag(true);
  if (kind == BuildingKind::Storage) {
    if (flow.IsCampaignMode()) {
      entity.SetFillLevel(1.0f);
    } else if (flow.IsAttackMode() || flow.IsReplayMode()) {
      // The storage row of the building's level says how much it holds.
      if (auto row = BuildingLevels::GetLevelRowOf<CapacityLevelRow>(record.typeId, record.level)) {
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
    if (kind == BuildingKind::PaidLine) entity->ChangeState(6);
  }
}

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
      cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = footprintCounts(x, y) != 0;
    }
  }
  overlay->SetCells(std::move(cells));
}

void BaseLayout::WriteFootprint(const MapObjectData& record) {
  WriteCells(record);
  DrawNavigation(record);
  MarkFootprint(record);
}

void BaseLayout::EraseFootprint(const MapObjectData& record) {
  FillPlayableCells(record, EmptyCellValue);
  ClearNavigation(record);
  UnmarkFootprint(record);
}

std::shared_ptr<MapObjectData> BaseLayout::PlacedRecordOf(const Building* building) const {
  if (building == nullptr) return nullptr;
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
  if (IsAreaOutside(cell.x, cell.y, size.x, size.y)) {
    record->id = OutsideCellValue;
    return record;
  }
  record->id = PlayerDataLoader::Instance().nextOwnPlacementId++;
  record->cell = cell;
  placements->insert_or_assign(record->id, record);
  WriteFootprint(*record);
  if (record->kind == BuildingKind::Wall) {
    Wall* wall = WallOf(*building);
    if (wall != nullptr && !WallGrid::Instance().Contains(wall)) WallGrid::Instance().Register(wall, cell.x, cell.y);
  }
  ShowCoverage();
  return record;
}

bool BaseLayout::RemovePlacement(Building* building) {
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
    EraseFootprint(*record);
    // Walls leave their cells before any wall claims a new one.
    if (record->kind == BuildingKind::Wall) {
      if (Wall* wall = WallOf(*building)) WallGrid::Instance().Lift(wall);
    }
  }
  for (size_t i = 0; i < buildings.size(); ++i) {
    Building* building = buildings[i];
    const std::shared_ptr<MapObjectData>& record = records[i];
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
  MarkFootprint(*building->record());
  ShowCoverage();
}

void BaseLayout::ClearLayout() {
  placements = nullptr;
  entities.clear();
}

void BaseLayout::WriteCells(const MapObjectData& record) { FillPlayableCells(record, record.id); }

void BaseLayout::FillPlayableCells(const MapObjectData& record, int32_t value) {
  // Only the playable part of the footprint, in 64 bits: a record from
  // outside may hold any cell and size.
  const int64_t x0 = std::max<int64_t>(record.cell.x, BorderMargin);
  const int64_t y0 = std::max<int64_t>(record.cell.y, BorderMargin);
  const int64_t x1 = std::min<int64_t>(int64_t{record.cell.x} + record.footprint.x, GridRows - BorderMargin);
  const int64_t y1 = std::min<int64_t>(int64_t{record.cell.y} + record.footprint.y, GridColumns - BorderMargin);
  for (int64_t x = x0; x < x1; ++x) {
    for (int64_t y = y0; y < y1; ++y) (*cellGrid)(static_cast<int32_t>(x), static_cast<int32_t>(y)) = value;
  }
}

bool BaseLayout::HalfCellRect(const MapObjectData& record, int32_t limit, HalfRect& rect) {
  const int64_t r = int64_t{NavScale} * record.cell.x;
  const int64_t c = int64_t{NavScale} * record.cell.y;
  const int64_t rows = int64_t{NavScale} * record.footprint.x;
  const int64_t columns = int64_t{NavScale} * record.footprint.y;
  if (r < 0 || c < 0 || r + rows >= limit || c + columns >= limit) return false;
  rect = {static_cast<int32_t>(r), static_cast<int32_t>(c), static_cast<int32_t>(rows), static_cast<int32_t>(columns)};
  return true;
}

void BaseLayout::DrawNavigation(const MapObjectData& record) {
  if (record.objectClass != MapObjectData::kClassBuilding) return;
  HalfRect h;
  if (record.kind == BuildingKind::Wall) {
    if (!HalfCellRect(record, NavSize, h) || h.rows <= 0) return;
    for (int32_t i = h.r; i < h.r + h.rows; ++i) {
      for (int32_t j = h.c; j < h.c + h.columns; ++j) (*navGrid)(i, j) = NavWall;
    }
    return;
  }
  if (!HalfCellRect(record, NavSize - 1, h)) return;
  for (int32_t i = h.r; i < h.r + h.rows; ++i) {
    for (int32_t j = h.c; j < h.c + h.columns; ++j) {
      const bool ring = i == h.r || i == h.r + h.rows - 1 || j == h.c || j == h.c + h.columns - 1;
      (*navGrid)(i, j) = ring ? NavWalkable : NavBlocked;
    }
  }
}

void BaseLayout::ClearNavigation(const MapObjectData& record) {
  HalfRect h;
  if (!HalfCellRect(record, NavSize - 1, h)) return;
  for (int32_t i = h.r; i < h.r + h.rows; ++i) {
    for (int32_t j = h.c; j < h.c + h.columns; ++j) (*navGrid)(i, j) = NavWalkable;
  }
}

void BaseLayout::AddFootprintCount(const MapObjectData& record, int32_t delta) {
  if (record.objectClass != MapObjectData::kClassBuilding || record.kind == BuildingKind::Kind9 ||
      record.kind == BuildingKind::PaidLine) {
    return;
  }
  const int64_t x0 = int64_t{record.cell.x} - 1;
  const int64_t y0 = int64_t{record.cell.y} - 1;
  const int64_t x1 = int64_t{record.cell.x} + record.footprint.x + 1;
  const int64_t y1 = int64_t{record.cell.y} + record.footprint.y + 1;
  if (x0 < 0 || y0 < 0 || x1 > width || y1 > height) return;
  for (auto x = static_cast<int32_t>(x0); x < x1; ++x) {
    // Counts wrap at 256, as the byte grid did.
    for (auto y = static_cast<int32_t>(y0); y < y1; ++y) {
      footprintCounts(x, y) = static_cast<uint8_t>(footprintCounts(x, y) + delta);
    }
  }
}

void BaseLayout::MarkFootprint(const MapObjectData& record) { AddFootprintCount(record, 1); }

void BaseLayout::UnmarkFootprint(const MapObjectData& record) { AddFootprintCount(record, -1); }

void BaseLayout::MoveNavigation(const MapObjectData& oldRecord, const MapObjectData& newRecord) {
  ClearNavigation(oldRecord);
  UnmarkFootprint(oldRecord);
  DrawNavigation(newRecord);
  MarkFootprint(newRecord);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::BaseLayout, &BaseLayout::ResetToStart);
}  // namespace

}  // namespace game
