/*
 * Binds columns 0 to 2 to the figure of a commander post; the first two, building type and level,
 * also form the joined string key that GetRow looks up.
 */
#include "game/data/rows/CommanderSlotInfoRow.h"

namespace game {

std::span<const TableColumn<CommanderSlotInfoRow>> CommanderSlotInfoRow::Columns() {
  using R = CommanderSlotInfoRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::buildingType>(0), Col<&R::level>(1), Col<&R::figureValue>(2)};
  return columns;
}

CommanderSlotInfoTable::CommanderSlotInfoTable() : KeyedTable(std::string(ResourceNames::kCommanderSlotInfoTable)) {}
CommanderSlotInfoTable::~CommanderSlotInfoTable() = default;

template class KeyedTable<CommanderSlotInfoRow, &CommanderSlotInfoRow::key>;

}  // namespace game
