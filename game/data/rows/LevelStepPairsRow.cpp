/*
 * Maps two key columns and five value pairs to a row, looked up by x and y together.
 */
#include "game/data/rows/LevelStepPairsRow.h"

namespace game {

std::span<const TableColumn<LevelStepPairsRow>> LevelStepPairsRow::Columns() {
  using R = LevelStepPairsRow;
  // Pair i takes columns 2 + 2i and 3 + 2i, so pair 4 ends at column 11. A larger kPairCount needs
  // two more entries here per pair, or the new elements stay 0.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::x>(0),
      Col<&R::y>(1),
      ColAt<&R::firsts, 0>(2),
      ColAt<&R::seconds, 0>(3),
      ColAt<&R::firsts, 1>(4),
      ColAt<&R::seconds, 1>(5),
      ColAt<&R::firsts, 2>(6),
      ColAt<&R::seconds, 2>(7),
      ColAt<&R::firsts, 3>(8),
      ColAt<&R::seconds, 3>(9),
      ColAt<&R::firsts, 4>(10),
      ColAt<&R::seconds, 4>(11),
  };
  return columns;
}

LevelStepPairsTable::LevelStepPairsTable() : KeyedTable(std::string(ResourceNames::kLevelStepPairsTable)) {}
LevelStepPairsTable::~LevelStepPairsTable() = default;

template class KeyedTable<LevelStepPairsRow, &LevelStepPairsRow::key>;

}  // namespace game
