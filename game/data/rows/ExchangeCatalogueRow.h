#pragma once
// The exchange catalogue: every exchangeable entry with its type (1, 2 or
// 3, the three lists of the exchange window) and six values.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ExchangeCatalogueRow {
  int32_t id = 0;
  std::string idText;               // column 0 as written
  int32_t type = 0;                 // 1, 2 or 3
  std::array<int32_t, 6> values{};  // columns 2 to 7
  std::string column9;

  static std::span<const TableColumn<ExchangeCatalogueRow>> Columns();
};

class ExchangeCatalogueTable : public KeyedTable<ExchangeCatalogueRow, &ExchangeCatalogueRow::id> {
 public:
  ExchangeCatalogueTable();
  ~ExchangeCatalogueTable() override;

  // Type 0: every row; 1, 2 or 3: the rows of that type, in the table's
  // order; any other type: none.
  engine::OrderedMap<int32_t, RowPtr> RowsOfType(int32_t type) const;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ExchangeCatalogueRow, &ExchangeCatalogueRow::id>;

}  // namespace game
