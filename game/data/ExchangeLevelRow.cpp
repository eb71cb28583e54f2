/*
 * Binds columns 0 to 2 to level, value1 and value2 through a span over static storage.
 */
#include "game/data/ExchangeLevelRow.h"

namespace game {

std::span<const TableColumn<ExchangeLevelRow>> ExchangeLevelRow::Columns() {
  using R = ExchangeLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::level>(0),
      Col<&R::value1>(1),
      Col<&R::value2>(2),
  };
  return columns;
}

}  // namespace game
