/*
 * Turns the placement records of the own or the visited base into building objects and fills the
 * map grids from them. Load picks the record map, and Build hands fresh grids to the battle world
 * before it walks the records. From there a record takes one of two routes: with entities the
 * battle world places the footprint, without them this class writes the cells and movement costs
 * itself. The record map belongs to the loader and is only pointed to here, so it must outlive its
 * use or be dropped with ClearLayout.
 */
#include "game/scene/BaseLayout.h"

#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/control/GridEntity.h"
#include "game/battle/control/BattleState.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/Wall.h"
#include "game/battle/units/WallGrid.h"
#include "game/data/EnvironmentPreset.h"
#include "game/data/rows/CapacityLevelRow.h"
#include "game/flow/GameFlowController.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/clan/SlotEntryModel.h"

namespace game {

namespace {
std::unique_ptr<BaseLayout>& Slot() {
  static std::unique_ptr<BaseLayout> slot;
  return slot;
}
}  // namespace

// The navigation grid starts fully blocked. Build opens only the part the map uses, so the rest
// keeps this value as a closed border.
BaseLayout::BaseLayout()
    : cellGrid(std::make_shared<Grid2D<int32_t>>(2 * GridRows, GridColumns, EmptyCellValue)),
      navGrid(std::make_shared<Grid2D<uint8_t>>(NavSize, NavSize, NavBlocked)),
      footprintCounts(GridRows, GridColumns, 0) {}

BaseLayout& BaseLayout::Instance() {
  if (!Slot()) Slot().reset(new BaseLayout());
  return *Slot();
}

// References obtained from Instance dangle after this; the next call to Instance makes a new
// layout.
void BaseLayout::ResetForTesting() { Slot().reset(); }

bool BaseLayout::IsCellOutside(int32_t x, int32_t y) {
  return x < BorderMargin || y < BorderMargin || x > GridRows - BorderMargin - 1 ||
         y > GridColumns - BorderMargin - 1;
}

int32_t BaseLayout::GetCell(int32_t x, int32_t y) const {
  if (IsCellOutside(x, y)) return OutsideCellValue;
  return (*cellGrid)(x, y);
}

bool BaseLayout::IsUnfinished(const MapObjectData& record) {
  return record.kind == kUnfinishedKind && record.state == Building::kStateIdle && record.level == 0;
}

void BaseLayout::Load(bool home) {
  PlayerDataLoader& loader = PlayerDataLoader::Instance();
  if (MainSceneController::visitView) {
    placements = &loader.targetPlacements;
  } else {
    placements = &loader.ownPlacements;
    ApplyOwnEnvironment();
  }
  // Away from home entities are always made; at home only while ownBaseBattle is set, whichever
  // base's records were picked.
  Build(home, !home || MainSceneController::ownBaseBattle);
  if (home && !MainSceneController::visitView) MainSceneController::RecalculateCapacities();
}

void BaseLayout::ApplyOwnEnvironment() {
  if (EnvironmentPreset* environment = SceneRefs::environment.Get()) {
    environment->Apply(SlotEntryModel::Instance().GetCounterA());
  }
}

void BaseLayout::Build(bool home, bool createEntities) {
  homeMode = home;
  // This is a new grid object on each build, so a holder of the old pointer keeps the old contents
  // until it is given the new one. navGrid is refilled in place and stays the same object.
  cellGrid = std::make_shared<Grid2D<int32_t>>(2 * width, height, EmptyCellValue);
  // Only the part of the half-cell grid the map uses is reset.
  for (int32_t i = 0; i < NavScale * width && i < NavSize; ++i) {
    // With 50 cells of 2 half-cells, indices 0 to 99 of the 128 become walkable.
    for (int32_t j = 0; j < NavScale * height && j < NavSize; ++j) (*navGrid)(i, j) = NavWalkable;
  }
  footprintCounts = Grid2D<uint8_t>(width, height, 0);

  BattleWorld& world = BattleWorld::Instance();
  world.Clear();
  world.SetGrid(cellGrid);
  world.SetNavigationGrids(navGrid);
  // The grids are already handed over here, so without records the battle world still gets an
  // empty map.
  if (placements == nullptr) return;

  entities.clear();
  BaseView& view = BaseView::Instance();
  view.ResetState();
  for (const auto& [id, record] : *placements) {
    if (!record) continue;
    Building* building = view.CreateBuildingObject(record);
    // A record without a building object leaves no mark in the grids.
    if (building == nullptr) continue;
    const bool unfinished = IsUnfinished(*record);
    if (createEntities) {
      if (CombatEntity* entity = building->GetBattleEntity()) SetUpEntity(*record, *entity, unfinished);
      // Does not depend on the building having a battle entity. An unfinished building is left out
      // of the counts on both routes.
      if (!unfinished) MarkFootprint(*record);
    } else {
      WriteCells(*record);
      DrawNavigation(*record);
      if (!unfinished) MarkFootprint(*record);
      RegisterWall(*building, *record);
    }
  }
}

void BaseLayout::SetUpEntity(MapObjectData& record, CombatEntity& entity, bool unfinished) {
  const int32_t mode = GameFlowController::Instance().gameMode;
  if (mode == kReplayMode) entities.emplace_back(&entity);
  // Takes the place of WriteCells and DrawNavigation on this route.
  BattleWorld::Instance().PlaceFootprint(&entity, record.id, record.cell.x, record.cell.y, record.footprint.x,
                                         record.footprint.y);
  const int32_t kind = record.kind;
  if (kind != 12 && kind != 9 && !unfinished) {
    entity.AddEventHandler(0, [](CombatEntity& e) { GameFlowController::Instance().OnBuildingDamaged(e); });
    entity.AddEventHandler(1, [](CombatEntity& e) { GameFlowController::Instance().OnBuildingDestroyed(e); });
  } else {
    entity.gameObject()->SetLayer(0);
  }
  if (kind == kUnfinishedKind) {
    if (unfinished) {
      entity.SetUnfinished(true);
    } else {
      entity.AddEventHandler(2, [](CombatEntity& e) { GameFlowController::Instance().OnGarrisonFired(e); });
    }
  } else if (kind == 17) {
    // Kind 17 also passed the test above, so event 1 now has two handlers on this entity.
    entity.AddEventHandler(1, [](CombatEntity& e) { CurrentEntryManager::Instance().OnGarrisonBuildingDown(e); });
    entity.AddEventHandler(2, [](CombatEntity& e) { GameFlowController::Instance().OnDropBuildingFired(e); });
  }
  // Handlers and the unfinished flag are set before Init, so an event raised during it already
  // finds its handlers; the hold flag, fill level and state change come after it.
  entity.Init();
  const bool waveBattle = BattleState::IsInBattle();
  if (record.state == Building::kStateWorking && !waveBattle) entity.SetHoldFlag(true);
  if (kind == kStorageKind) {
    if (mode == 1) {
      entity.SetFillLevel(1.0f);
    } else if (mode == 2 || mode == kReplayMode) {
      // The storage row of the building's level says how much it holds.
      if (auto row = PlayerProfile::Instance().GetLevelRowOf<CapacityLevelRow>(record.typeId, record.level)) {
        // A row that holds nothing shows an empty storage, not a division by 0.
        const float ratio = row->amount != 0 ? static_cast<float>(record.storedAmount) / static_cast<float>(row->amount)
                                             : 0.0f;
        // For example, 300 stored of 1200 gives 0.25. The ratio is also written to the loader's
        // shared record, so it outlasts this entity. Without a level row neither value is touched.
        entity.SetFillLevel(ratio);
        record.fillRatio = ratio;
      }
    }
  } else if (kind == 11 && waveBattle) {
    entity.ChangeState(6);
  }
  if (BuildConfig::switches[kKeepAliveSwitch] && mode == kReplayMode) entity.SetKeepAlive(true);
}

void BaseLayout::RegisterWall(Building& building, const MapObjectData& record) {
  if (record.kind != kWallKind) return;
  if (Wall* wall = building.gameObject()->GetComponent<Wall>()) WallGrid::Instance().Register(wall, record.cell.x, record.cell.y);
}

void BaseLayout::ClearLayout() {
  placements = nullptr;
  entities.clear();
}

// Clips at the border instead of refusing the object: a 3 by 3 footprint at x = 1 writes only x =
// 2 and 3. Where footprints overlap, the record later in the map's order wins.
void BaseLayout::WriteCells(const MapObjectData& record) {
  for (int32_t dx = 0; dx < record.footprint.x; ++dx) {
    for (int32_t dy = 0; dy < record.footprint.y; ++dy) {
      const int32_t x = record.cell.x + dx;
      const int32_t y = record.cell.y + dy;
      if (IsCellOutside(x, y)) continue;
      (*cellGrid)(x, y) = record.id;
    }
  }
}

// Unlike WriteCells, this leaves an object out entirely when its half-cells don't fit the grid.
void BaseLayout::DrawNavigation(const MapObjectData& record) {
  if (record.objectClass != MapObjectData::kClassBuilding) return;
  const int32_t r = NavScale * record.cell.x;
  const int32_t c = NavScale * record.cell.y;
  const int32_t rows = NavScale * record.footprint.x;
  const int32_t columns = NavScale * record.footprint.y;
  if (r < 0 || c < 0) return;
  if (record.kind == kWallKind) {
    if (r + rows >= NavSize || c + columns >= NavSize || rows <= 0) return;
    for (int32_t i = r; i < r + rows; ++i) {
      for (int32_t j = c; j < c + columns; ++j) (*navGrid)(i, j) = NavWall;
    }
    return;
  }
  if (r + rows >= NavSize - 1 || c + columns >= NavSize - 1) return;
  for (int32_t i = r; i < r + rows; ++i) {
    for (int32_t j = c; j < c + columns; ++j) {
      // A 3 by 3 building at cell (10, 10) covers half-cells 20 to 25 on each axis: 20 and 25 stay
      // walkable and 21 to 24 are blocked. Two buildings side by side thus keep a lane two
      // half-cells wide between them. A 1 by 1 building is all ring and blocks nothing.
      const bool ring = i == r || i == r + rows - 1 || j == c || j == c + columns - 1;
      (*navGrid)(i, j) = ring ? NavWalkable : NavBlocked;
    }
  }
}

void BaseLayout::MarkFootprint(const MapObjectData& record) {
  if (record.objectClass != MapObjectData::kClassBuilding || record.kind == 9 || record.kind == 11) return;
  const int32_t x0 = record.cell.x - 1;
  const int32_t y0 = record.cell.y - 1;
  // The end bounds are exclusive: a 3 by 3 footprint at (10, 10) counts cells 9 to 13 on each
  // axis, 25 in all.
  const int32_t x1 = record.cell.x + record.footprint.x + 1;
  const int32_t y1 = record.cell.y + record.footprint.y + 1;
  // A grown footprint that crosses the map edge is not counted at all. With size 3, x = 46 ends at
  // 50 and still fits, while x = 47 does not.
  if (x0 < 0 || y0 < 0 || x1 > width || y1 > height) return;
  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) ++footprintCounts(x, y);
  }
}

}  // namespace game
