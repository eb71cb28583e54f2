/*
 * Binds a main-building level and its two exchange values to columns 0 to 2 and compiles the table
 * keyed by level, so a lookup needs the exact level.
 */
#include "game/data/rows/ExchangeLevelRow.h"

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

ExchangeLevelTable::ExchangeLevelTable() : KeyedTable(std::string(ResourceNames::kExchangeLevelTable)) {}
ExchangeLevelTable::~ExchangeLevelTable() = default;

template class KeyedTable<ExchangeLevelRow, &ExchangeLevelRow::level>;

}  // namespace game
