/*
 * Binds columns 0 to 2 to a clan level's fields and holds the table's one instantiation, which the
 * header's extern declaration leaves other files to link against.
 */
#include "game/data/rows/ClanLevelRow.h"

namespace game {

std::span<const TableColumn<ClanLevelRow>> ClanLevelRow::Columns() {
  using R = ClanLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::level>(0),
      Col<&R::experience>(1),
      Col<&R::value>(2),
  };
  return columns;
}

ClanLevelTable::ClanLevelTable() : KeyedTable(std::string(ResourceNames::kClanLevelTable)) {}
ClanLevelTable::~ClanLevelTable() = default;

template class KeyedTable<ClanLevelRow, &ClanLevelRow::level>;

}  // namespace game
