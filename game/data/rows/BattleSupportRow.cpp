/*
 * Binds seven cells of a support entry, the last three filling one array so that values[i] comes
 * from column 4 + i, and resolves the entry's texts.
 */
#include "game/data/rows/BattleSupportRow.h"

#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<BattleSupportRow>> BattleSupportRow::Columns() {
  using R = BattleSupportRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          Col<&R::nameKey>(1),     Col<&R::textKey>(2),     Col<&R::column3>(3),
      ColAt<&R::values, 0>(4), ColAt<&R::values, 1>(5), ColAt<&R::values, 2>(6),
  };
  return columns;
}

// The key is looked up on each call, so the row stores no localized text of its own.
const std::string& BattleSupportRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }
const std::string& BattleSupportRow::GetText() const { return LocalizedStringTable::Instance().GetTextByKey(textKey); }

BattleSupportTable::BattleSupportTable() : KeyedTable(std::string(ResourceNames::kBattleSupportTable)) {}
BattleSupportTable::~BattleSupportTable() = default;

template class KeyedTable<BattleSupportRow, &BattleSupportRow::id>;

}  // namespace game
