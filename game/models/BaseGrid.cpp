/*
 * Holds a base's layout in three grids that must agree: an object id per cell, walkability per
 * half cell, and a count of building footprints with their margins. WriteFootprint and
 * EraseFootprint carry a placement record into all three, while MoveNavigation updates only the
 * last two. Placement searches walk a spiral and test each position with IsAreaFree, which reads
 * the id grid. Lookups by id go to the placement records instead, so grids and records have to be
 * changed together.
 */
#include "game/models/BaseGrid.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/math/Random.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ClientSession.h"
#include "game/data/rows/BuildingKind.h"

namespace game {

namespace {

std::unique_ptr<BaseGrid>& OwnSlot() { return ClientSession::Held<BaseGrid>(); }

// Walks a square spiral from the start, legs +x, +y, -x, -y of lengths 1, 1,
// 2, 2, 3, 3, ..., each step (stepX, stepY) long, testing the position before
// each step; true with p at the first accepted position. The walk runs in 64
// bits (a huge step must not wrap), and a position beyond 32 bits is not
// tested: nothing there is free.
template <class Accept>
bool WalkSpiral(GridPoint& p, int32_t stepX, int32_t stepY, int32_t legs, Accept accept) {
  int64_t x = p.x;
  int64_t y = p.y;
  // From (0, 0) with steps of 1 the tested positions are (0, 0), (1, 0), (1, 1), (0, 1), (-1, 1),
  // (-1, 0) and so on. The position reached by the very last step is not tested.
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
  // The caller's point is written only on success, so here it still holds the start.
  return false;
}

// Half the size, rounded down, so a size of 5 steps by 2. A size of 1 passes through, because
// halving it would give a step of 0 and keep the walk on one spot.
int32_t CoarseStep(int32_t size) { return size > 1 ? size / 2 : size; }

}  // namespace

// Half cells start blocked; ClearNavigation and the ring drawn by DrawNavigation are what open
// them here.
BaseGrid::BaseGrid()
    : cellGrid(std::make_shared<Grid2D<int32_t>>(2 * GridRows, GridColumns, EmptyCellValue)),
      navGrid(std::make_shared<Grid2D<uint8_t>>(NavSize, NavSize, NavBlocked)),
      footprintCounts(GridRows, GridColumns, 0),
      randomRange([](int32_t min, int32_t max) { return engine::Random::Range(min, max); }) {}

// An installed instanceStep takes over the whole lookup. Otherwise the grid is made on first use,
// and again whenever the slot has been emptied, so a reference must not be kept past that.
BaseGrid& BaseGrid::Instance() {
  if (instanceStep != nullptr) return instanceStep();
  if (!OwnSlot()) OwnSlot().reset(new BaseGrid());
  return *OwnSlot();
}

void GridAreaBuffer::Reset(int32_t w, int32_t h) {
  hasOccupied = false;
  touchesOutside = false;
  // A buffer of the same size is refilled in place instead of being allocated again; negative
  // sizes are compared as 0.
  if (cells.width() != std::max(w, 0) || cells.height() != std::max(h, 0)) {
    cells = Grid2D<int32_t>(w, h, BaseGrid::SnapshotClearValue);
  } else {
    cells.Fill(BaseGrid::SnapshotClearValue);
  }
}

bool BaseGrid::IsOutside(int32_t x, int32_t y) {
  return x < BorderMargin || y < BorderMargin || x > GridRows - BorderMargin - 1 ||
         y > GridColumns - BorderMargin - 1;
}

// An area may end on the last playable cell, since x + w is the first cell past it. An area of
// size 0 is inside when its corner is, and a negative size is outside.
bool BaseGrid::IsAreaOutside(int32_t x, int32_t y, int32_t w, int32_t h) {
  // Sums in 64 bits: a huge size must not wrap back inside.
  return x < BorderMargin || y < BorderMargin || x > GridRows - BorderMargin - 1 || w < 0 || h < 0 ||
         y > GridColumns - BorderMargin - 1 || int64_t{x} + w > GridRows - BorderMargin ||
         int64_t{y} + h > GridColumns - BorderMargin;
}

int32_t BaseGrid::GetCell(int32_t x, int32_t y) const {
  if (IsOutside(x, y)) return OutsideCellValue;
  return (*cellGrid)(x, y);
}

// Looks at the raw grid, border included, whereas IsOccupied answers false for the whole border.
// The two are therefore not opposites: a cell off the grid is neither empty nor occupied.
bool BaseGrid::IsCellEmpty(int32_t x, int32_t y) const {
  return cellGrid->Contains(x, y) && (*cellGrid)(x, y) == EmptyCellValue;
}

bool BaseGrid::IsOccupied(int32_t x, int32_t y) const {
  if (IsOutside(x, y)) return false;
  return (*cellGrid)(x, y) != EmptyCellValue;
}

bool BaseGrid::IsAreaFree(int32_t x, int32_t y, int32_t w, int32_t h) const {
  // Must come first: it keeps the sums and grid indexes below in range.
  if (IsAreaOutside(x, y, w, h)) return false;
  const Grid2D<int32_t>& grid = *cellGrid;
  for (int32_t i = x; i < x + w; ++i) {
    for (int32_t j = y; j < y + h; ++j) {
      if (grid(i, j) != EmptyCellValue) return false;
    }
  }
  return true;
}

// Gives 0 off the layout, 1 where a counted building covers the cell or its margin reaches it, and
// 2 where none does.
int32_t BaseGrid::GetBuildState(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || !footprintCounts.Contains(x, y)) return 0;
  return footprintCounts(x, y) == 0 ? 2 : 1;
}

bool BaseGrid::IsNavWalkable(int32_t halfX, int32_t halfY) const {
  // The navigation grid has a fixed size, so the current layout's size is checked as well.
  if (halfX < 0 || halfY < 0 || halfX >= NavScale * width || halfY >= NavScale * height) return false;
  return navGrid->Contains(halfX, halfY) && (*navGrid)(halfX, halfY) == NavWalkable;
}

// The result refers to one buffer that each call refills, so use or copy it before the next call.
const GridAreaBuffer& BaseGrid::CopyArea(int32_t x, int32_t y, int32_t w, int32_t h) {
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
  // Everything is first marked as outside, then the playable part is written over it.
  areaBuffer_.cells.Fill(SnapshotOutsideValue);
  if (w <= 0 || h <= 0) return areaBuffer_;
  // Only the playable part of the rectangle is read.
  const int32_t x0 = std::max(x, BorderMargin);
  const int32_t y0 = std::max(y, BorderMargin);
  // Summed in 64 bits so that a huge size cannot wrap to a small end.
  const int64_t x1 = std::min<int64_t>(int64_t{x} + w, GridRows - BorderMargin);
  const int64_t y1 = std::min<int64_t>(int64_t{y} + h, GridColumns - BorderMargin);
  for (int32_t i = x0; i < x1; ++i) {
    for (int32_t j = y0; j < y1; ++j) {
      const int32_t value = grid(i, j);
      // Cells keep their place relative to the requested corner: with x two below BorderMargin,
      // the first playable cell lands at index 2.
      areaBuffer_.cells(i - x, j - y) = value;
      if (value != EmptyCellValue) areaBuffer_.hasOccupied = true;
    }
  }
  return areaBuffer_;
}

// Searches cell by cell around the start, which is itself tested first, then in strides of half
// the size around the fallback cell.
GridPoint BaseGrid::FindFreeSpot(GridPoint start, int32_t w, int32_t h) const {
  auto free = [&](const GridPoint& p) { return IsAreaFree(p.x, p.y, w, h); };
  GridPoint p = start;
  if (WalkSpiral(p, 1, 1, FineSpiralLegs, free)) return p;
  GridPoint coarse{FallbackSearchCell, FallbackSearchCell};
  GridPoint walker = coarse;
  if (WalkSpiral(walker, CoarseStep(w), CoarseStep(h), CoarseSpiralLegs, free)) return walker;
  // Nothing was found, so this cell may well be taken; a caller that needs a free area has to
  // check it with IsAreaFree.
  return coarse;
}

// A rectangle that fits comes back unchanged, even one touching the last playable cell. One pushed
// back from the far edge stops short of it: with w = 3, x becomes GridRows - BorderMargin - 4 and
// the last cell covered is GridRows - BorderMargin - 2.
GridPoint BaseGrid::ClampArea(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!IsAreaOutside(x, y, w, h)) return {x, y};
  if (x < BorderMargin) x = BorderMargin;
  if (y < BorderMargin) y = BorderMargin;
  // A clamped rectangle ends one cell before the last playable one.
  if (int64_t{x} + w > GridRows - BorderMargin) x = GridRows - w - 1 - BorderMargin;
  if (int64_t{y} + h > GridColumns - BorderMargin) y = GridColumns - h - 1 - BorderMargin;
  return {x, y};
}

// Makes the coarse walk only and falls back to the clamped start, free or not.
// FindFreePositionNear searches finely first and may end up around the fallback cell, far from the
// request.
GridPoint BaseGrid::FindFreeSpotNear(int32_t x, int32_t y, int32_t w, int32_t h) const {
  const GridPoint start = ClampArea(x, y, w, h);
  GridPoint walker = start;
  if (WalkSpiral(walker, CoarseStep(w), CoarseStep(h), CoarseSpiralLegs,
                 [&](const GridPoint& p) { return IsAreaFree(p.x, p.y, w, h); })) {
    return walker;
  }
  return start;
}

GridPoint BaseGrid::FindFreePositionNear(int32_t x, int32_t y, int32_t w, int32_t h) const {
  return FindFreeSpot(ClampArea(x, y, w, h), w, h);
}

GridPoint BaseGrid::RandomFreeCell() const {
  // Half of width plus height, rounded up: 40 by 41 gives 41 tries.
  const int32_t tries = (width + height + 1) / 2;
  for (int32_t i = 0; i < tries; ++i) {
    const int32_t x = randomRange(0, width);
    const int32_t y = randomRange(0, height);
    if (!IsOccupied(x, y)) return {x, y};
  }
  // After too many misses the middle is returned without a check, so it may be occupied.
  return {width / 2, height / 2};
}

GridPoint BaseGrid::RandomFreeHalfCell() const { return ToHalfCell(RandomFreeCell()); }

CombatEntity* BaseGrid::FindEntity(int32_t id) const {
  for (const engine::Ref<CombatEntity>& entity : entities) {
    // A reference may be empty, so it is tested before its id is read.
    if (entity && entity->GetId() == id) return entity.Get();
  }
  return nullptr;
}

std::vector<std::shared_ptr<MapObjectData>> BaseGrid::GetFlaggedKind11Records() const {
  std::vector<std::shared_ptr<MapObjectData>> records;
  if (placements == nullptr) return records;
  for (const auto& [id, record] : *placements) {
    // The list shares its records with the placements, so a change made through it shows there
    // too.
    if (record && record->kind == BuildingKind::PaidLine && record->pending) records.push_back(record);
  }
  return records;
}

// Overwrites whatever id the cell held and leaves navigation and counts alone. ClearReservedCells
// later makes the cell empty; it does not bring the earlier id back.
void BaseGrid::ReserveCell(const GridPoint& cell) {
  // A cell off the grid is not written.
  if (cellGrid->Contains(cell.x, cell.y)) (*cellGrid)(cell.x, cell.y) = ReservedCellValue;
}

void BaseGrid::ClearReservedCells() {
  Grid2D<int32_t>& grid = *cellGrid;
  for (int32_t x = 0; x < grid.width(); ++x) {
    for (int32_t y = 0; y < grid.height(); ++y) {
      if (std::as_const(grid)(x, y) == ReservedCellValue) grid(x, y) = EmptyCellValue;
    }
  }
}

std::shared_ptr<MapObjectData> BaseGrid::GetPlacement(int32_t id) const {
  if (placements == nullptr) return nullptr;
  const std::shared_ptr<MapObjectData>* record = placements->find(id);
  return record != nullptr ? *record : nullptr;
}

GridPoint BaseGrid::GetPosition(int32_t id) const {
  auto record = GetPlacement(id);
  return record ? record->cell : GridPoint{-1, -1};
}

GridPoint BaseGrid::GetSize(int32_t id) const {
  auto record = GetPlacement(id);
  return record ? record->footprint : GridPoint{-1, -1};
}

// An unknown id also gives 0, so the result cannot tell it from a record whose state is 0.
int32_t BaseGrid::GetState(int32_t id) const {
  auto record = GetPlacement(id);
  return record ? record->state : 0;
}

int32_t BaseGrid::GetStateAt(int32_t x, int32_t y) const {
  const int32_t id = GetCell(x, y);
  if (id == EmptyCellValue || id == OutsideCellValue) return 0;
  return GetState(id);
}

// Doubles in unsigned arithmetic, where overflow wraps instead of being undefined.
GridPoint BaseGrid::ToHalfCell(const GridPoint& point) {
  return {static_cast<int32_t>(static_cast<uint32_t>(point.x) * 2u),
          static_cast<int32_t>(static_cast<uint32_t>(point.y) * 2u)};
}

// The shift rounds down, so half cells 6 and 7 both give 3, and -1 gives -1 where a division would
// give 0.
GridPoint BaseGrid::FromHalfCell(const GridPoint& point) { return {point.x >> 1, point.y >> 1}; }

GridPoint BaseGrid::GetHalfCellSize(const MapObjectData& record) { return ToHalfCell(record.footprint); }

int32_t BaseGrid::Distance(const GridPoint& a, const GridPoint& b) { return DistanceXY(a.x, a.y, b.x, b.y); }

// Adds the absolute differences along both axes: (1, 5) to (4, 1) gives 3 + 4 = 7. For points
// extremely far apart the wrapped sum can be negative.
int32_t BaseGrid::DistanceXY(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // Differences in 64 bits; the sum wraps as the game's int did.
  const int64_t dx = int64_t{x1} - x2;
  const int64_t dy = int64_t{y1} - y2;
  return static_cast<int32_t>(static_cast<uint32_t>(dx < 0 ? -dx : dx) + static_cast<uint32_t>(dy < 0 ? -dy : dy));
}

void BaseGrid::WriteFootprint(const MapObjectData& record) {
  WriteCells(record);
  DrawNavigation(record);
  MarkFootprint(record);
}

// The record must still have the cell and size it was written with, or the wrong cells are cleared
// and the counts no longer balance. Cells in the rectangle are emptied whatever id they hold.
void BaseGrid::EraseFootprint(const MapObjectData& record) {
  FillPlayableCells(record, EmptyCellValue);
  ClearNavigation(record);
  UnmarkFootprint(record);
}

// Drops the records and entities only; the three grids keep their contents.
void BaseGrid::ClearLayout() {
  placements = nullptr;
  entities.clear();
}

void BaseGrid::WriteCells(const MapObjectData& record) { FillPlayableCells(record, record.id); }

void BaseGrid::FillPlayableCells(const MapObjectData& record, int32_t value) {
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

bool BaseGrid::HalfCellRect(const MapObjectData& record, int32_t limit, HalfRect& rect) {
  const int64_t r = int64_t{NavScale} * record.cell.x;
  const int64_t c = int64_t{NavScale} * record.cell.y;
  const int64_t rows = int64_t{NavScale} * record.footprint.x;
  const int64_t columns = int64_t{NavScale} * record.footprint.y;
  // The rectangle is refused as a whole, not clipped as in FillPlayableCells. Its end must stay
  // below the limit, so one that ends exactly on it is refused too.
  if (r < 0 || c < 0 || r + rows >= limit || c + columns >= limit) return false;
  rect = {static_cast<int32_t>(r), static_cast<int32_t>(c), static_cast<int32_t>(rows), static_cast<int32_t>(columns)};
  return true;
}

void BaseGrid::DrawNavigation(const MapObjectData& record) {
  if (record.objectClass != MapObjectData::kClassBuilding) return;
  HalfRect h;
  if (record.kind == BuildingKind::Wall) {
    if (!HalfCellRect(record, NavSize, h) || h.rows <= 0) return;
    // A wall fills its whole rectangle, with no walkable ring.
    for (int32_t i = h.r; i < h.r + h.rows; ++i) {
      for (int32_t j = h.c; j < h.c + h.columns; ++j) (*navGrid)(i, j) = NavWall;
    }
    return;
  }
  if (!HalfCellRect(record, NavSize - 1, h)) return;
  for (int32_t i = h.r; i < h.r + h.rows; ++i) {
    for (int32_t j = h.c; j < h.c + h.columns; ++j) {
      // Units can walk along the outermost half cells: a 4 by 4 rectangle gets 12 walkable ones
      // around a blocked 2 by 2 core. A rectangle only 2 wide is all ring.
      const bool ring = i == h.r || i == h.r + h.rows - 1 || j == h.c || j == h.c + h.columns - 1;
      (*navGrid)(i, j) = ring ? NavWalkable : NavBlocked;
    }
  }
}

// Has no class check, so it opens the ground even under a record for which DrawNavigation draws
// nothing.
void BaseGrid::ClearNavigation(const MapObjectData& record) {
  HalfRect h;
  if (!HalfCellRect(record, NavSize - 1, h)) return;
  for (int32_t i = h.r; i < h.r + h.rows; ++i) {
    for (int32_t j = h.c; j < h.c + h.columns; ++j) (*navGrid)(i, j) = NavWalkable;
  }
}

void BaseGrid::AddFootprintCount(const MapObjectData& record, int32_t delta) {
  if (record.objectClass != MapObjectData::kClassBuilding || record.kind == BuildingKind::Kind9 ||
      record.kind == BuildingKind::PaidLine) {
    return;
  }
  // The counted area is the footprint plus one cell on each side: 3 by 3 at (10, 10) covers 9 to
  // 13 both ways, 25 cells. Margins of neighbours overlap and add up, so removing one building
  // leaves the other's count in place.
  const int64_t x0 = int64_t{record.cell.x} - 1;
  const int64_t y0 = int64_t{record.cell.y} - 1;
  const int64_t x1 = int64_t{record.cell.x} + record.footprint.x + 1;
  const int64_t y1 = int64_t{record.cell.y} + record.footprint.y + 1;
  // A building whose margin leaves the layout is not counted at all. Width and height must be the
  // same when marking and unmarking, or only one of the two takes effect.
  if (x0 < 0 || y0 < 0 || x1 > width || y1 > height) return;
  for (auto x = static_cast<int32_t>(x0); x < x1; ++x) {
    // Counts wrap at 256, as the byte grid did.
    for (auto y = static_cast<int32_t>(y0); y < y1; ++y) {
      // Unmarking a cell at 0 gives 255, which GetBuildState reports as covered.
      footprintCounts(x, y) = static_cast<uint8_t>(footprintCounts(x, y) + delta);
    }
  }
}

void BaseGrid::MarkFootprint(const MapObjectData& record) { AddFootprintCount(record, 1); }

void BaseGrid::UnmarkFootprint(const MapObjectData& record) { AddFootprintCount(record, -1); }

// The old place is cleared first, because the two rectangles may overlap and clearing later would
// open the new building's blocked core. The ids in the cell grid are not moved here.
void BaseGrid::MoveNavigation(const MapObjectData& oldRecord, const MapObjectData& newRecord) {
  ClearNavigation(oldRecord);
  UnmarkFootprint(oldRecord);
  DrawNavigation(newRecord);
  MarkFootprint(newRecord);
}

}  // namespace game
