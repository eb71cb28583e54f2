#pragma once
// The cost of raising the exchange tier from each tier.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ExchangeTierRow {
  int32_t tier = 0;
  int32_t premiumCost = 0;
  int32_t counterPointCost = 0;

  static std::span<const TableColumn<ExchangeTierRow>> Columns();
};

class ExchangeTierTable : public KeyedTable<ExchangeTierRow, &ExchangeTierRow::tier> {
 public:
  ExchangeTierTable();
  ~ExchangeTierTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ExchangeTierRow, &ExchangeTierRow::tier>;

}  // namespace game
