/*
 * Maps the exchange catalogue's cells to rows, compiles the table keyed by id, and filters it by
 * type for the lists of the exchange window.
 */
#include "game/data/rows/ExchangeCatalogueRow.h"

namespace game {

std::span<const TableColumn<ExchangeCatalogueRow>> ExchangeCatalogueRow::Columns() {
  using R = ExchangeCatalogueRow;
  // Column 0 is read twice, as the numeric key and as text, since a cell such as "007" would lose
  // its zeros as a number. Column 8 is not bound.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),          Col<&R::idText>(0),      Col<&R::type>(1),        ColAt<&R::values, 0>(2),
      ColAt<&R::values, 1>(3), ColAt<&R::values, 2>(4), ColAt<&R::values, 3>(5), ColAt<&R::values, 4>(6),
      ColAt<&R::values, 5>(7), Col<&R::column9>(9),
  };
  return columns;
}

engine::OrderedMap<int32_t, ExchangeCatalogueTable::RowPtr> ExchangeCatalogueTable::RowsOfType(int32_t type) const {
  if (type == 0) return rows();
  engine::OrderedMap<int32_t, RowPtr> out;
  // A row with a type outside 1 to 3 is thus reached only through type 0.
  if (type < 1 || type > 3) return out;
  for (const auto& [id, row] : rows()) {
    if (row->type == type) out.insert_or_assign(id, row);
  }
  return out;
}

ExchangeCatalogueTable::ExchangeCatalogueTable() : KeyedTable(std::string(ResourceNames::kExchangeCatalogueTable)) {}
ExchangeCatalogueTable::~ExchangeCatalogueTable() = default;

template class KeyedTable<ExchangeCatalogueRow, &ExchangeCatalogueRow::id>;

}  // namespace game
