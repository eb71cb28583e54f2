/*
 * Ties IconLabelSetRow's fields to table columns and gives the table its resource name. Icons and
 * labels alternate from column 10 on, so pair i has its icon in column 10 + 2i and its label in 11
 * + 2i; pair 2 is read from columns 14 and 15.
 */
#include "game/data/rows/IconLabelSetRow.h"

namespace game {

std::span<const TableColumn<IconLabelSetRow>> IconLabelSetRow::Columns() {
  using R = IconLabelSetRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::column3>(3),
      ColAt<&R::texts, 0>(4),
      ColAt<&R::texts, 1>(5),
      ColAt<&R::texts, 2>(6),
      ColAt<&R::texts, 3>(7),
      ColAt<&R::iconNames, 0>(10),
      ColAt<&R::labelKeys, 0>(11),
      ColAt<&R::iconNames, 1>(12),
      ColAt<&R::labelKeys, 1>(13),
      ColAt<&R::iconNames, 2>(14),
      ColAt<&R::labelKeys, 2>(15),
      ColAt<&R::iconNames, 3>(16),
      ColAt<&R::labelKeys, 3>(17),
  };
  return columns;
}

IconLabelSetTable::IconLabelSetTable() : KeyedTable(std::string(ResourceNames::kIconLabelSetTable)) {}
IconLabelSetTable::~IconLabelSetTable() = default;

// The header declares this instantiation extern, so the files that include it rely on this line
// for the template's code and would not link without it.
template class KeyedTable<IconLabelSetRow, &IconLabelSetRow::id>;

}  // namespace game
