/*
 * Maps a gift's place in the chain and its wait in seconds; the table is keyed by that place, not
 * by the wait.
 */
#include "game/data/rows/TimedGiftRow.h"

namespace game {

std::span<const TableColumn<TimedGiftRow>> TimedGiftRow::Columns() {
  using R = TimedGiftRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::index>(0),
      Col<&R::waitSeconds>(1),
  };
  return columns;
}

TimedGiftTable::TimedGiftTable() : KeyedTable(std::string(ResourceNames::kTimedGiftTable)) {}
TimedGiftTable::~TimedGiftTable() = default;

template class KeyedTable<TimedGiftRow, &TimedGiftRow::index>;

}  // namespace game
