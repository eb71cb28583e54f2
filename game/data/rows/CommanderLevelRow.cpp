/*
 * Binds columns 0 to 8 to one level of a commander and holds the instantiation of the table keyed
 * by level.
 */
#include "game/data/rows/CommanderLevelRow.h"

namespace game {

std::span<const TableColumn<CommanderLevelRow>> CommanderLevelRow::Columns() {
  using R = CommanderLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::level>(0),           Col<&R::stat1>(1),      Col<&R::stat2>(2),
      Col<&R::stat3>(3),           Col<&R::intStat>(4),    Col<&R::stat5>(5),
      Col<&R::durationSeconds>(6), Col<&R::experience>(7), Col<&R::levelBonus>(8),
  };
  return columns;
}

// This name is only a starting value; each commander has its own file, which the creator sets
// before loading.
CommanderLevelTable::CommanderLevelTable() : KeyedTable(std::string(ResourceNames::kCommanderLevelTable)) {}
CommanderLevelTable::~CommanderLevelTable() = default;

template class KeyedTable<CommanderLevelRow, &CommanderLevelRow::level>;

}  // namespace game
