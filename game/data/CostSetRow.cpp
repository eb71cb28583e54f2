/*
 * Binds key to column index 0 and groups to index 2; index 1 is unbound.
 */
#include "game/data/CostSetRow.h"

namespace game {

std::span<const TableColumn<CostSetRow>> CostSetRow::Columns() {
  static constexpr TableColumn<CostSetRow> columns[] = {Col<&CostSetRow::key>(0), Col<&CostSetRow::groups>(2)};
  return columns;
}

}  // namespace game
