/*
 * Maps an offer's id, group and three values to columns 0 to 4 and compiles the table by id; the
 * group is a plain field, so listing one means filtering rows.
 */
#include "game/data/rows/ExchangeOfferRow.h"

namespace game {

std::span<const TableColumn<ExchangeOfferRow>> ExchangeOfferRow::Columns() {
  using R = ExchangeOfferRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::group>(1), ColAt<&R::values, 0>(2), ColAt<&R::values, 1>(3), ColAt<&R::values, 2>(4),
  };
  return columns;
}

ExchangeOfferTable::ExchangeOfferTable() : KeyedTable(std::string(ResourceNames::kExchangeOfferTable)) {}
ExchangeOfferTable::~ExchangeOfferTable() = default;

template class KeyedTable<ExchangeOfferRow, &ExchangeOfferRow::id, DuplicateKeys::Replace>;

}  // namespace game
