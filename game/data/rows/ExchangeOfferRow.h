#pragma once
// Exchange offers by id, each in a group the exchange screen lists; a later
// row with the same id replaces the earlier one.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ExchangeOfferRow {
  int32_t id = 0;
  int32_t group = 0;
  std::array<int32_t, 3> values{};  // columns 2 to 4

  static std::span<const TableColumn<ExchangeOfferRow>> Columns();
};

class ExchangeOfferTable : public KeyedTable<ExchangeOfferRow, &ExchangeOfferRow::id, DuplicateKeys::Replace> {
 public:
  ExchangeOfferTable();
  ~ExchangeOfferTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ExchangeOfferRow, &ExchangeOfferRow::id, DuplicateKeys::Replace>;

}  // namespace game
