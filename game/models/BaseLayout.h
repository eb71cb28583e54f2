#pragma once
// The layout of the base shown in the main scene: the grids and placement
// records of BaseGrid, with the buildings made from the records, their
// battle entities and the scene's camera and overlay kept in step. A
// session part, made on first use.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/MapObjectData.h"
#include "game/models/BaseGrid.h"

namespace game {

class Building;
class CombatEntity;
class Wall;

class BaseLayout : public BaseGrid {
 public:
  static BaseLayout& Instance();
  static void ResetToStart();

  // Picks the records of the visited base (while another base is shown) or
  // of the own base and builds them; entities are made unless the own base
  // is shown at home.
  void Load(bool homeMode);
  // Lays the records out: new grids, handed to the battle world, then one
  // building object per record. With entities, each building's battle
  // entity gets its footprint in the battle world and its event handlers
  // (an obstacle, a kind-9 building or one not begun gets none and moves to
  // layer 0) and its after-spawn set-up, so that it takes part in the
  // battle; without, the layout marks its own grids. keepWorld keeps what
  // the battle world holds (a battle map's defenders spawned before) and
  // leaves the set-up to the map, which activates all its objects at once.
  void Build(bool homeMode, bool createEntities, bool keepWorld = false);
  // The environment preset of the player's base.
  static void ApplyOwnEnvironment();
  // A wall's entity joins the battle map's wall registry at its cell; other
  // kinds do nothing.
  static void RegisterWall(Building& building, const MapObjectData& record);
  // Registers the listed records' battle entities with the battle world, in
  // list order: footprint, layer or game-flow handlers by kind, the
  // after-spawn set-up; a paid line goes to state 6. An id without a record, a
  // building object or an entity is skipped.
  void BuildBattleEntities(const std::vector<int32_t>& ids);
  // Makes the listed records' buildings again, each with its battle entity
  // set up as the layout's build does (footprint, handlers by kind); an id
  // without a record or a shown building is skipped.
  void RebuildBuildings(const std::vector<int32_t>& ids);

  // Placement changes of the base view and the base editing. Each keeps the
  // cell grid, the half-cell grid, the footprint counts, the placements and
  // the wall registry in step, then hands the counts to the grid overlay.
  // A new building confirmed at its current cell: it takes the loader's
  // next id. A rectangle outside the playable part gets the id
  // OutsideCellValue and changes nothing. Null for a null building or while
  // no layout is loaded.
  std::shared_ptr<MapObjectData> AddPlacement(Building* building);
  // False for a null building or one without a placement.
  bool RemovePlacement(Building* building);
  // Moves a placement to a rectangle its caller's placement check accepted;
  // false when nothing changes or the building has no placement.
  bool MoveBuilding(Building* building, int32_t x, int32_t y, int32_t width, int32_t height);
  // Every old footprint is cleared before any new one is written, so the
  // members may swap cells. False at the first member without a placement
  // (the members before it stay cleared).
  bool MoveGroup(const std::vector<Building*>& buildings);
  // Marks the building's footprint again (an upgrade starts).
  void RefreshFootprint(Building* building);

  // A clan building, idle, level 0: one whose construction has not begun.
  static bool IsUnfinished(const MapObjectData& record);

 private:
  BaseLayout();
  // enterWorld: the entity takes its after-spawn world set-up here (it
  // registers, scans, arms); a battle map's objects take theirs from the
  // map once every one of them is laid out.
  void SetUpEntity(MapObjectData& record, CombatEntity& entity, bool unfinished, bool enterWorld);
  // The main scene's camera framed on the placed objects' cells and the
  // cells round them.
  void FrameCamera() const;
  static constexpr int32_t kHomeFrameMargin = 1;
  static constexpr int32_t kBattleFrameMargin = 4;
  // The placement of a building whose record has no -1 cell or size; null otherwise.
  std::shared_ptr<MapObjectData> PlacedRecordOf(const Building* building) const;
  // The footprint counts to the grid overlay, when the scene has one.
  void ShowCoverage() const;
  static Wall* WallOf(Building& building);
};

}  // namespace game
