#pragma once
// The chain of timed gifts: each gift's wait in seconds since the last claim.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct TimedGiftRow {
  int32_t index = 0;  // in the chain
  int32_t waitSeconds = 0;

  static std::span<const TableColumn<TimedGiftRow>> Columns();
};

class TimedGiftTable : public KeyedTable<TimedGiftRow, &TimedGiftRow::index> {
 public:
  TimedGiftTable();
  ~TimedGiftTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<TimedGiftRow, &TimedGiftRow::index>;

}  // namespace game
