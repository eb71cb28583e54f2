#include "game/data/rows/CommanderSlotLevelRow.h"

namespace game {

std::span<const TableColumn<CommanderSlotLevelRow>> CommanderSlotLevelRow::Columns() {
  using R = CommanderSlotLevelRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::kind>(2), Col<&R::value>(7), Col<&R::level>(13)};
  return columns;
}

CommanderSlotLevelTable::CommanderSlotLevelTable() : KeyedTable(std::string()) {}
CommanderSlotLevelTable::~CommanderSlotLevelTable() = default;

template class KeyedTable<CommanderSlotLevelRow, &CommanderSlotLevelRow::level>;

}  // namespace game
