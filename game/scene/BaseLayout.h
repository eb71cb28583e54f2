#pragma once
// The layout of the base shown in the main scene: the placement records of
// its objects and three grids over the 50 by 50 map, which a build fills
// from the records:
//   cellGrid         the placement id covering each cell (EmptyCellValue for
//                    none); the battle world's occupancy grid;
//   navGrid          the movement cost of each half-cell (each cell is 2 by
//                    2 half-cells): 0 blocked, 10 walkable, 100 wall; the
//                    battle world's navigation grid;
//   footprintCounts  how many footprints, grown by one cell on every side,
//                    cover each cell, which tells where a new object may go.
// A lazily created singleton that lives for the process.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/battle/core/Grid2D.h"

namespace game {

struct MapObjectData;
class Building;
class CombatEntity;

class BaseLayout {
 public:
  static constexpr int32_t GridRows = 50;     // width: extent of x
  static constexpr int32_t GridColumns = 50;  // height: extent of y
  static constexpr int32_t BorderMargin = 2;
  static constexpr int32_t EmptyCellValue = 0;
  static constexpr int32_t OutsideCellValue = -1000;
  static constexpr int32_t AreaFillValue = -1;
  static constexpr int32_t NavScale = 2;  // half-cells per cell along each axis
  static constexpr int32_t NavSize = 128;
  static constexpr uint8_t NavBlocked = 0;
  static constexpr uint8_t NavWalkable = 10;
  static constexpr uint8_t NavWall = 100;
  static constexpr int32_t kWallKind = 8;
  static constexpr int32_t kUnfinishedKind = 10;
  static constexpr int32_t kStorageKind = 4;
  static constexpr int32_t kReplayMode = 3;
  // With this build switch on, a replay's entities never reach the
  // destroyed state on their own.
  static constexpr size_t kKeepAliveSwitch = 5;

  using Placements = engine::OrderedMap<int32_t, std::shared_ptr<MapObjectData>>;

  static BaseLayout& Instance();
  static void ResetForTesting();

  // Picks the records of the visited base (while another base is shown) or
  // of the own base and builds them; entities are made unless the own base
  // is shown at home.
  void Load(bool homeMode);
  // Lays the records out: new grids, handed to the battle world, then one
  // building object per record. With entities, each building's battle
  // entity gets its footprint in the battle world and its event handlers
  // (a building of kind 9 or 12, or one not begun, gets none and moves to
  // layer 0); without, the layout marks its own grids.
  void Build(bool homeMode, bool createEntities);
  // The environment preset of the player's base.
  static void ApplyOwnEnvironment();
  // A wall's entity joins the battle map's wall registry at its cell; other
  // kinds do nothing.
  static void RegisterWall(Building& building, const MapObjectData& record);
  // Forgets the records and the entities; the grids stay.
  void ClearLayout();

  // Record operations.
  void WriteCells(const MapObjectData& record);
  // Buildings only: a wall's half-cells cost 100; another building blocks
  // its inside and leaves its outer ring walkable.
  void DrawNavigation(const MapObjectData& record);
  // Buildings other than kinds 9 and 11: +1 over the grown footprint, when
  // it stays on the map.
  void MarkFootprint(const MapObjectData& record);

  // Outside the playable part (x or y below 2 or above 47).
  static bool IsCellOutside(int32_t x, int32_t y);
  // OutsideCellValue for a cell that is not playable, else the cell's id.
  int32_t GetCell(int32_t x, int32_t y) const;
  // Kind 10, idle, level 0: a building whose construction has not begun.
  static bool IsUnfinished(const MapObjectData& record);

  const int32_t width = GridRows;
  const int32_t height = GridColumns;
  std::shared_ptr<Grid2D<int32_t>> cellGrid;  // 2·width by height
  std::shared_ptr<Grid2D<uint8_t>> navGrid;   // 128 by 128
  Grid2D<uint8_t> footprintCounts;            // width by height; counts wrap at 256
  const Placements* placements = nullptr;
  bool homeMode = true;
  std::vector<engine::Ref<CombatEntity>> entities;  // made for a replay

 private:
  BaseLayout();
  void SetUpEntity(MapObjectData& record, CombatEntity& entity, bool unfinished);
};

}  // namespace game
