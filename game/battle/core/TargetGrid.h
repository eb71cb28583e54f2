#pragma once
// A uniform grid over the battle ground holding the entries of one of the
// battle world's registration lists, so that a search box visits the entries
// near it instead of the whole list. Each entry carries the sequence number
// its list gave it when it was appended; a query hands back the entries of the
// cells under the box sorted by that number, which is the list's own order,
// so a search over the query's result makes the same choices and breaks the
// same ties as a walk over the whole list.
//
// The grid follows its entities: BattleEntity::SetPosition refiles every
// entry of the entity whose cell changed. Entries whose registration has no
// entity are kept apart and come back from every query. Positions beyond the
// grid's edge fall into the edge cells, and a query box is clipped the same
// way, so nothing is ever missed; a query only ever returns more entries than
// the box holds, never fewer.

#include <cstdint>
#include <vector>

#include "game/core/Fixed.h"

namespace game {

class BattleEntity;
class ReachWatch;
class WorldRegistration;

class TargetGrid {
 public:
  // Four ground units a cell (a power of two, so a cell is a shift of the
  // raw coordinate, which rounds toward minus infinity as the box test's
  // bounds need); 64 cells a side cover every battle map.
  static constexpr int kCellShift = Fixed::kFractionBits + 2;
  static constexpr int32_t kCellsPerSide = 64;  // a row's cells are the bits of a uint64_t
  // Below this many entries the searches walk a list whole: that costs
  // less than the grid's cells.
  static constexpr size_t kWholeListBelow = 24;

  TargetGrid();
  TargetGrid(const TargetGrid&) = delete;
  TargetGrid& operator=(const TargetGrid&) = delete;

  void Add(WorldRegistration* registration, uint64_t seq);
  void Remove(WorldRegistration* registration, uint64_t seq);
  size_t size() const { return count_; }
  // Told of every entry filed in a cell (not owned).
  void SetWatch(ReachWatch* watch) { watch_ = watch; }

  // Appends to `out`, in sequence order, every entry whose entity stands in a
  // cell that the box [minX, maxX] x [minY, maxY] touches, and every entry
  // without an entity.
  void Query(Fixed minX, Fixed maxX, Fixed minY, Fixed maxY, std::vector<WorldRegistration*>& out) const;
  // The rows a box touches and, as a row's marks, its columns: the same for
  // every grid.
  struct Span {
    int32_t y0, y1;
    uint64_t columns;
  };
  static Span SpanOf(Fixed minX, Fixed maxX, Fixed minY, Fixed maxY) {
    const int32_t x0 = Column(minX), x1 = Column(maxX);
    const int32_t width = x1 - x0 + 1;
    const uint64_t columns = width <= 0                ? 0
                             : width >= kCellsPerSide ? ~uint64_t{0}
                                                      : ((uint64_t{1} << width) - 1) << x0;
    return {Column(minY), Column(maxY), columns};
  }
  // Whether Query with the span's box would append anything, without
  // gathering: most searches of a quiet battle find nothing near.
  bool AnyIn(const Span& span) const {
    if (!cells_[static_cast<size_t>(kNowhere)].empty()) return true;
    for (int32_t y = span.y0; span.columns != 0 && y <= span.y1; ++y) {
      if ((rowMarks_[static_cast<size_t>(y)] & span.columns) != 0) return true;
    }
    return false;
  }

  // Refiles the entries of an entity that moved.
  static void EntityMoved(BattleEntity& entity);

 private:
  struct Entry {
    uint64_t seq;
    WorldRegistration* registration;
  };
  static constexpr int32_t kNowhere = kCellsPerSide * kCellsPerSide;

  static int32_t Column(Fixed v) {
    const int64_t c = v.Raw() >> kCellShift;
    return c < 0 ? 0 : c >= kCellsPerSide ? kCellsPerSide - 1 : static_cast<int32_t>(c);
  }
  static int32_t CellAt(const BattleEntity* entity);
  void Refile(WorldRegistration* registration, uint64_t seq, int32_t from, int32_t to);

  // Files an entry in a cell / takes one out, keeping the row's marks.
  void Put(int32_t cell, const Entry& entry);
  void TakeOut(int32_t cell, std::vector<Entry>::iterator entry);

  // kCellsPerSide rows of kCellsPerSide cells, then the entries without an
  // entity.
  std::vector<std::vector<Entry>> cells_;
  // Per row, a bit for each cell that holds entries: a query visits only
  // those (most cells under a search box are empty).
  std::vector<uint64_t> rowMarks_;
  size_t count_ = 0;
  ReachWatch* watch_ = nullptr;
};

}  // namespace game
