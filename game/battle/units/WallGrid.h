#pragma once
// Knows which map cells hold walls, so each wall can show segments toward
// its neighbours. Placing, moving and removing a wall only marks cells and a
// dirty flag; the next rebuild (once per battle-world tick) reshapes every
// affected wall.
//
// Cell codes: 0 empty, 1 wall unchanged since the last rebuild, 11 wall
// placed since then, 10 wall removed since then; the rebuild turns 11 into 1
// and 10 into 0.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/core/Grid2D.h"

namespace game {

class Wall;

class WallGrid {
 public:
  static constexpr uint8_t kEmpty = 0;
  static constexpr uint8_t kSettled = 1;
  static constexpr uint8_t kFreed = 10;
  static constexpr uint8_t kClaimed = 11;

  static WallGrid& Instance();

  // A new grid of zeros.
  void SetSize(int32_t width, int32_t height);
  bool Contains(const Wall* wall) const;
  // Stores the cell in the wall; claims an empty or freed cell (the wall is
  // then on the grid); the wall is listed in either case.
  void Register(Wall* wall, int32_t x, int32_t y);
  // For a listed wall: frees its cell when it holds it, and sets the dirty
  // flag to the given value; the wall leaves the list.
  void Unregister(Wall* wall, bool dirty);
  // For a listed wall: frees the old cell as Unregister does (dirty), then
  // claims the new one as Register does; the wall stays listed.
  void Move(Wall* wall, int32_t x, int32_t y);
  // For a listed wall: frees its cell as Unregister does (dirty) and leaves
  // it off the grid, still listed, until a Move claims its new cell. A group
  // move lifts every wall first, so that walls of the group can swap cells.
  void Lift(Wall* wall);
  void Rebuild();

  bool IsDirty() const { return dirty_; }
  uint8_t CellAt(int32_t x, int32_t y) const { return grid_.Contains(x, y) ? grid_(x, y) : kEmpty; }
  size_t wallCount() const { return walls_.size(); }

  static void ResetForTesting();

 private:
  friend class Battle;
  WallGrid() = default;
  void Claim(Wall* wall, int32_t x, int32_t y);
  void Free(Wall* wall);
  int32_t IndexOf(const Wall* wall) const;

  bool dirty_ = false;
  std::vector<engine::Ref<Wall>> walls_;
  Grid2D<uint8_t> grid_;
};

}  // namespace game
