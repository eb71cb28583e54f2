/*
 * Tracks wall cells as codes in a grid, beside a list of the walls themselves. Register, Move,
 * Lift and Unregister change the codes through Claim and Free or in the same manner, and Rebuild
 * later turns them into shape masks for the walls. A wall can be listed without holding its cell;
 * its onGrid flag tells which.
 */
#include "game/battle/units/WallGrid.h"

#include "game/battle/core/Battle.h"
#include "game/battle/units/Wall.h"

namespace game {

WallGrid& WallGrid::Instance() { return Battle::Current().wallGrid(); }

void WallGrid::ResetForTesting() { Instance() = WallGrid(); }

// Listed walls stay listed but their cells start empty, so the size is to be set before walls are
// registered.
void WallGrid::SetSize(int32_t width, int32_t height) { grid_ = Grid2D<uint8_t>(width, height); }

int32_t WallGrid::IndexOf(const Wall* wall) const {
  for (size_t i = 0; i < walls_.size(); ++i) {
    // A null argument would match a destroyed wall's entry, so callers rule out null first.
    if (walls_[i].Get() == wall) return static_cast<int32_t>(i);
  }
  return -1;
}

bool WallGrid::Contains(const Wall* wall) const { return wall != nullptr && IndexOf(wall) >= 0; }

void WallGrid::Claim(Wall* wall, int32_t x, int32_t y) {
  wall->cellX = x;
  wall->cellY = y;
  // A cell outside the grid cannot be held.
  const uint8_t v = CellAt(x, y);
  // When two walls ask for one cell, the first holds it and the second is left with onGrid false.
  if (grid_.Contains(x, y) && (v == kEmpty || v == kFreed)) {
    grid_(x, y) = kClaimed;
    dirty_ = true;
    wall->onGrid = true;
  } else {
    wall->onGrid = false;
  }
}

void WallGrid::Free(Wall* wall) {
  // Without the onGrid test, a wall refused its cell would free the one another wall holds there.
  if (!wall->onGrid || !grid_.Contains(wall->cellX, wall->cellY)) return;
  uint8_t& v = grid_(wall->cellX, wall->cellY);
  if (v == kSettled || v == kClaimed) {
    v = kFreed;
    dirty_ = true;
  }
}

void WallGrid::Register(Wall* wall, int32_t x, int32_t y) {
  if (wall == nullptr) return;
  Claim(wall, x, y);
  walls_.emplace_back(wall);
}

void WallGrid::Unregister(Wall* wall, bool dirty) {
  const int32_t i = wall == nullptr ? -1 : IndexOf(wall);
  if (i < 0) return;
  if (wall->onGrid && grid_.Contains(wall->cellX, wall->cellY)) {
    uint8_t& v = grid_(wall->cellX, wall->cellY);
    if (v == kSettled || v == kClaimed) {
      v = kFreed;
      // The battle passes false: the neighbours keep their shape until some
      // later change asks for a rebuild.
      dirty_ = dirty;
    }
  }
  walls_.erase(walls_.begin() + i);
}

void WallGrid::Move(Wall* wall, int32_t x, int32_t y) {
  if (wall == nullptr || IndexOf(wall) < 0) return;
  // Freeing first lets a wall move onto its own cell: 1 becomes 10, then 11.
  Free(wall);
  Claim(wall, x, y);
}

void WallGrid::Lift(Wall* wall) {
  if (wall == nullptr || IndexOf(wall) < 0) return;
  Free(wall);
  // Keeps the later Move from freeing the old cell, which another wall may have claimed by then.
  wall->onGrid = false;
}

void WallGrid::Rebuild() {
  if (!dirty_) return;
  dirty_ = false;
  for (size_t i = 0; i < walls_.size(); ++i) {
    Wall* wall = walls_[i].Get();
    if (wall == nullptr) continue;  // destroyed without leaving the grid
    const int32_t x = wall->cellX;
    const int32_t y = wall->cellY;
    if (!grid_.Contains(x, y)) continue;
    // Codes 10 and 11 mark a change. Two new walls at (4,4) and (5,4) give the first mask 2; once
    // the second is freed, its code 10 still triggers a reshape but adds no bit, so the mask is 0.
    bool changed = grid_(x, y) > kSettled;
    int32_t mask = 0;
    const struct {
      int32_t dx, dy, bit;
    } neighbours[] = {{-1, 0, 1}, {1, 0, 2}, {0, -1, 4}, {0, 1, 8}};
    for (const auto& n : neighbours) {
      if (!grid_.Contains(x + n.dx, y + n.dy)) continue;
      const uint8_t v = grid_(x + n.dx, y + n.dy);
      if (v == kEmpty) continue;
      if (v > kSettled) changed = true;
      if (v == kSettled || v == kClaimed) mask |= n.bit;
    }
    if (changed) wall->SetShapeByMask(mask);
  }
  // Settled in a separate pass, since each wall above must still see its neighbours' change codes.
  for (int32_t x = 0; x < grid_.width(); ++x) {
    for (int32_t y = 0; y < grid_.height(); ++y) {
      if (grid_(x, y) > kSettled) grid_(x, y) = static_cast<uint8_t>(grid_(x, y) - 10);
    }
  }
}

}  // namespace game
