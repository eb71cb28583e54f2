#include "game/scene/BaseLayout.h"

#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/control/GridEntity.h"
#include "game/battle/core/BattleWorld.h"
#include "game/scene/MainSceneController.h"

namespace game {

namespace {
std::unique_ptr<BaseLayout>& Slot() {
  static std::unique_ptr<BaseLayout> slot;
  return slot;
}
}  // namespace

BaseLayout::BaseLayout()
    : cellGrid(std::make_shared<Grid2D<int32_t>>(2 * GridRows, GridColumns, EmptyCellValue)),
      navGrid(std::make_shared<Grid2D<uint8_t>>(NavSize, NavSize, NavBlocked)),
      footprintCounts(GridRows, GridColumns, 0) {}

BaseLayout& BaseLayout::Instance() {
  if (!Slot()) Slot().reset(new BaseLayout());
  return *Slot();
}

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
  placements = MainSceneController::visitView ? &loader.targetPlacements : &loader.ownPlacements;
  Build(home, !home || MainSceneController::ownBaseBattle);
  if (home && !MainSceneController::visitView) MainSceneController::RecalculateCapacities();
}

void BaseLayout::Build(bool home, bool createEntities) {
  homeMode = home;
  cellGrid = std::make_shared<Grid2D<int32_t>>(2 * width, height, EmptyCellValue);
  // Only the part of the half-cell grid the map uses is reset.
  for (int32_t i = 0; i < NavScale * width && i < NavSize; ++i) {
    for (int32_t j = 0; j < NavScale * height && j < NavSize; ++j) (*navGrid)(i, j) = NavWalkable;
  }
  footprintCounts = Grid2D<uint8_t>(width, height, 0);

  BattleWorld& world = BattleWorld::Instance();
  world.Clear();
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
      // Buildings carry no battle entity yet, so only the footprint marks
      // remain of the entity set-up.
      if (!unfinished) MarkFootprint(*record);
    } else {
      WriteCells(*record);
      DrawNavigation(*record);
      if (!unfinished) MarkFootprint(*record);
    }
  }
}

void BaseLayout::ClearLayout() {
  placements = nullptr;
  entities.clear();
}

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
      const bool ring = i == r || i == r + rows - 1 || j == c || j == c + columns - 1;
      (*navGrid)(i, j) = ring ? NavWalkable : NavBlocked;
    }
  }
}

void BaseLayout::MarkFootprint(const MapObjectData& record) {
  if (record.objectClass != MapObjectData::kClassBuilding || record.kind == 9 || record.kind == 11) return;
  const int32_t x0 = record.cell.x - 1;
  const int32_t y0 = record.cell.y - 1;
  const int32_t x1 = record.cell.x + record.footprint.x + 1;
  const int32_t y1 = record.cell.y + record.footprint.y + 1;
  if (x0 < 0 || y0 < 0 || x1 > width || y1 > height) return;
  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) ++footprintCounts(x, y);
  }
}

}  // namespace game
