/*
 * Binds each tier to its premium and counter-point costs and compiles the table keyed by tier, the
 * one being left rather than the one reached.
 */
#include "game/data/rows/ExchangeTierRow.h"

namespace game {

std::span<const TableColumn<ExchangeTierRow>> ExchangeTierRow::Columns() {
  using R = ExchangeTierRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::tier>(0),
      Col<&R::premiumCost>(1),
      Col<&R::counterPointCost>(2),
  };
  return columns;
}

ExchangeTierTable::ExchangeTierTable() : KeyedTable(std::string(ResourceNames::kExchangeTierTable)) {}
ExchangeTierTable::~ExchangeTierTable() = default;

template class KeyedTable<ExchangeTierRow, &ExchangeTierRow::tier>;

}  // namespace game
