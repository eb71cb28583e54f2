#pragma once
// Two exchange values per main-building level.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ExchangeLevelRow {
  int32_t level = 0;  // main-building level
  int32_t value1 = 0;
  int32_t value2 = 0;

  static std::span<const TableColumn<ExchangeLevelRow>> Columns();
};

class ExchangeLevelTable : public KeyedTable<ExchangeLevelRow, &ExchangeLevelRow::level> {
 public:
  ExchangeLevelTable();
  ~ExchangeLevelTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ExchangeLevelRow, &ExchangeLevelRow::level>;

}  // namespace game
