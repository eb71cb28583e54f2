#pragma once
// The grids of the base shown in the main scene, over the 50 by 50 map,
// and the placement records they are filled from:
//   cellGrid         the placement id covering each cell (EmptyCellValue for
//                    none); the battle world's occupancy grid;
//   navGrid          the movement cost of each half-cell (each cell is 2 by
//                    2 half-cells): 0 blocked, 10 walkable, 100 wall; the
//                    battle world's navigation grid;
//   footprintCounts  how many footprints, grown by one cell on every side,
//                    cover each cell, which tells where a new object may go.
// The records and the grids only: the play's BaseLayout derives from it and
// adds the buildings, their battle entities and the scene. Instance() is
// that layout, which the play gives as the program loads; a program
// without the play keeps a grid of its own in the session.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/battle/core/Grid2D.h"
#include "game/core/GridPoint.h"
#include "game/data/MapObjectData.h"

namespace game {

class CombatEntity;

// The reusable copy of a rectangle of the cell grid that a placement check
// reads: the check fails when either flag is set, and the cells tell which
// placements block the place (their ids) and where the map ends (-1).
struct GridAreaBuffer {
  bool hasOccupied = false;     // a copied cell is not empty
  bool touchesOutside = false;  // the rectangle reaches outside the playable part
  Grid2D<int32_t> cells;        // [x offset, y offset]

  // Clears both flags; keeps the array when it has this size, and sets
  // every cell to the clear value.
  void Reset(int32_t width, int32_t height);
};

class BaseGrid {
 public:
  static constexpr int32_t GridRows = 50;     // width: extent of x
  static constexpr int32_t GridColumns = 50;  // height: extent of y
  static constexpr int32_t BorderMargin = 2;
  static constexpr int32_t EmptyCellValue = 0;
  static constexpr int32_t OutsideCellValue = -1000;
  static constexpr int32_t PendingPlacementId = -10000000;  // a new building the server has not confirmed
  static constexpr int32_t SnapshotClearValue = 0;
  static constexpr int32_t SnapshotOutsideValue = -1;
  // Written by the unit placement into cells its units take.
  static constexpr int32_t ReservedCellValue = 7777777;
  static constexpr int32_t FineSpiralLegs = 999;
  static constexpr int32_t CoarseSpiralLegs = 399;
  // Where the coarse search starts after the fine one failed.
  static constexpr int32_t FallbackSearchCell = 20;
  static constexpr int32_t NavScale = 2;  // half-cells per cell along each axis
  static constexpr int32_t NavSize = 128;
  static constexpr uint8_t NavBlocked = 0;
  static constexpr uint8_t NavWalkable = 10;
  static constexpr uint8_t NavWall = 100;
  // With this build switch on, a replay's entities never reach the
  // destroyed state on their own.
  static constexpr size_t kKeepAliveSwitch = 5;

  using Placements = engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>>;
  // A uniform draw from [min, max): engine::Random's unless a test scripts it.
  using RangeDraw = std::function<int32_t(int32_t, int32_t)>;

  static BaseGrid& Instance();
  using InstanceStep = BaseGrid& (*)();
  static inline InstanceStep instanceStep = nullptr;

  // Forgets the records and the entities; the grids stay.
  void ClearLayout();

  // Record operations.
  void WriteCells(const MapObjectData& record);
  // Buildings only: a wall's half-cells cost 100; another building blocks
  // its inside and leaves its outer ring walkable.
  void DrawNavigation(const MapObjectData& record);
  // Every half-cell of the footprint walkable again, when it lies inside
  // the half-cell grid.
  void ClearNavigation(const MapObjectData& record);
  // Buildings other than kind-9 ones and paid lines: +1 (or -1) over the grown
  // footprint, when it stays on the map.
  void MarkFootprint(const MapObjectData& record);
  void UnmarkFootprint(const MapObjectData& record);
  // The old record's half-cells and marks cleared, the new one's drawn.
  void MoveNavigation(const MapObjectData& oldRecord, const MapObjectData& newRecord);

  // Queries by id; (-1, -1) or state 0 without a record.
  std::shared_ptr<MapObjectData> GetPlacement(int32_t id) const;
  GridPoint GetPosition(int32_t id) const;
  GridPoint GetSize(int32_t id) const;
  int32_t GetState(int32_t id) const;
  // The state of the record whose id the cell holds; 0 for an empty or
  // unplayable cell or an id without a record.
  int32_t GetStateAt(int32_t x, int32_t y) const;

  // Outside the playable part (x or y below 2 or above 47).
  static bool IsOutside(int32_t x, int32_t y);
  // The rectangle is not wholly playable; a negative size never is, a size
  // of 0 at a playable cell is.
  static bool IsAreaOutside(int32_t x, int32_t y, int32_t width, int32_t height);
  // OutsideCellValue for a cell that is not playable, else the cell's id.
  int32_t GetCell(int32_t x, int32_t y) const;
  // Cells off the grid are neither empty nor occupied.
  bool IsCellEmpty(int32_t x, int32_t y) const;
  // False in the unplayable border.
  bool IsOccupied(int32_t x, int32_t y) const;
  // Playable and every covered cell empty.
  bool IsAreaFree(int32_t x, int32_t y, int32_t width, int32_t height) const;
  // 0 off the map, 2 where no grown footprint lies (a unit may be put
  // down), 1 otherwise.
  int32_t GetBuildState(int32_t x, int32_t y) const;
  bool IsNavWalkable(int32_t halfX, int32_t halfY) const;
  const std::shared_ptr<Grid2D<int32_t>>& GetCellGrid() const { return cellGrid; }
  // Copies the rectangle into the reusable buffer; the next call overwrites it.
  const GridAreaBuffer& CopyArea(int32_t x, int32_t y, int32_t width, int32_t height);

  // Searches for a free rectangle. The fine search walks a square spiral
  // from the start (legs +x, +y, -x, -y of lengths 1, 1, 2, 2, ...) for 999
  // legs, then runs the coarse search from (20, 20); the coarse one steps
  // by half the size and gives up after 399 legs, keeping its start.
  GridPoint FindFreeSpot(GridPoint start, int32_t width, int32_t height) const;
  // Clamped into the map, then the coarse search.
  GridPoint FindFreeSpotNear(int32_t x, int32_t y, int32_t width, int32_t height) const;
  // Clamped into the map, then the fine and coarse searches.
  GridPoint FindFreePositionNear(int32_t x, int32_t y, int32_t width, int32_t height) const;
  // A random cell that is not occupied (border cells count as free) in up
  // to (width + height) / 2 tries; the map centre when every try failed.
  GridPoint RandomFreeCell() const;
  GridPoint RandomFreeHalfCell() const;
  // The first listed entity with the battle id; null for none.
  CombatEntity* FindEntity(int32_t id) const;
  // The paid-line records waiting to be finished, in dictionary order.
  std::vector<std::shared_ptr<MapObjectData>> GetFlaggedKind11Records() const;

  // Reserved marks of the unit placement.
  void ReserveCell(const GridPoint& cell);
  void ClearReservedCells();

  static GridPoint ToHalfCell(const GridPoint& point);
  // Halved toward minus infinity.
  static GridPoint FromHalfCell(const GridPoint& point);
  static GridPoint GetHalfCellSize(const MapObjectData& record);
  static int32_t Distance(const GridPoint& a, const GridPoint& b);
  static int32_t DistanceXY(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  const int32_t width = GridRows;
  const int32_t height = GridColumns;
  std::shared_ptr<Grid2D<int32_t>> cellGrid;  // 2·width by height
  std::shared_ptr<Grid2D<uint8_t>> navGrid;   // 128 by 128
  Grid2D<uint8_t> footprintCounts;            // width by height; counts wrap at 256
  Placements* placements = nullptr;
  bool homeMode = true;
  std::vector<engine::Ref<CombatEntity>> entities;  // made for a replay
  RangeDraw randomRange;

 protected:
  BaseGrid();
  static GridPoint ClampArea(int32_t x, int32_t y, int32_t width, int32_t height);
  // The record's footprint into the three grids, or out of them.
  void WriteFootprint(const MapObjectData& record);
  void EraseFootprint(const MapObjectData& record);
  void AddFootprintCount(const MapObjectData& record, int32_t delta);
  // The playable cells of the record's footprint set to the value.
  void FillPlayableCells(const MapObjectData& record, int32_t value);
  // The record's footprint in half-cells when it starts inside the grid and
  // ends below the limit.
  struct HalfRect {
    int32_t r = 0, c = 0, rows = 0, columns = 0;
  };
  static bool HalfCellRect(const MapObjectData& record, int32_t limit, HalfRect& rect);

  GridAreaBuffer areaBuffer_;
};

}  // namespace game
