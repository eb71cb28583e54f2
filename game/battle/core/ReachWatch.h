#pragma once
// Entities resting out of the group step while nothing stands within their
// search's reach (armed structures watching an empty stretch of the map),
// and what wakes them: an entry filed in a cell of their reach, or a list
// change no cell shows (an entry with no place, a list so short that the
// searches read it whole). Waking is conservative: a woken entity steps and
// rests again when its search still finds nothing near. A wake during a
// group pass comes in time: the woken entity steps later in the same pass
// when it stands after the one that moved, and otherwise it had already
// stepped (and seen nothing) before the move.

#include <cstdint>
#include <vector>

#include "game/battle/core/TargetGrid.h"

namespace game {

class BattleEntity;

class ReachWatch {
 public:
  // The entity wakes at the first entry filed in a cell of the span.
  void Watch(BattleEntity* entity, const TargetGrid::Span& span);
  // Nothing when the entity is not watching.
  void Unwatch(BattleEntity* entity);
  // An entry was filed in the cell (TargetGrid's index, or its no-place cell).
  void CellFilled(int32_t cell) {
    if (watchers_.empty()) return;
    CellFilledSlow(cell);
  }
  // Wakes every watcher.
  void WakeAll() {
    if (!watchers_.empty()) WakeAllSlow();
  }
  size_t watching() const { return watchers_.size(); }

 private:
  void CellFilledSlow(int32_t cell);
  void WakeAllSlow();
  void Wake(std::vector<BattleEntity*> entities);

  struct Watcher {
    BattleEntity* entity;
    TargetGrid::Span span;
  };
  std::vector<Watcher> watchers_;
  // The watchers of each cell, made at the first watch, and per row a bit
  // for each cell that has any.
  std::vector<std::vector<BattleEntity*>> cells_;
  std::vector<uint64_t> rowMarks_;
};

}  // namespace game
