/*
 * Binds columns 0, 2, 3 and 4 to a commander rank's fields and keys the rows by rank; column 1 has
 * no binding, so its cell reaches no field.
 */
#include "game/data/rows/CommanderRankRow.h"

namespace game {

std::span<const TableColumn<CommanderRankRow>> CommanderRankRow::Columns() {
  using R = CommanderRankRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::rank>(0), Col<&R::column2>(2), Col<&R::levelCap>(3),
                                               Col<&R::column4>(4)};
  return columns;
}

CommanderRankTable::CommanderRankTable() : KeyedTable(std::string(ResourceNames::kCommanderRankTable)) {}
CommanderRankTable::~CommanderRankTable() = default;

template class KeyedTable<CommanderRankRow, &CommanderRankRow::rank>;

}  // namespace game
