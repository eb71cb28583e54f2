/*
 * Maps table columns 0 to 7 one to one onto the row's fields, names the resource the table is
 * built with, and holds the single instantiation of the keyed table that the header declares
 * extern.
 */
#include "game/data/rows/LobbyBattleRow.h"

namespace game {

std::span<const TableColumn<LobbyBattleRow>> LobbyBattleRow::Columns() {
  using R = LobbyBattleRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          Col<&R::nameKey>(1),    Col<&R::column2>(2), Col<&R::column3>(3),
      Col<&R::battleValue>(4), Col<&R::countLimit>(5), Col<&R::column6>(6), Col<&R::column7>(7),
  };
  return columns;
}

LobbyBattleTable::LobbyBattleTable() : KeyedTable(std::string(ResourceNames::kLobbyBattleTable)) {}
LobbyBattleTable::~LobbyBattleTable() = default;

template class KeyedTable<LobbyBattleRow, &LobbyBattleRow::id, DuplicateKeys::Replace>;

}  // namespace game
