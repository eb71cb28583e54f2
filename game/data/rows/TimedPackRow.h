#pragma once
// Catalogue entries with a duration in whole days (the second list of a
// catalogue tab).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct TimedPackRow {
  int32_t id = 0;
  std::string nameKey;  // localized
  std::string textKey;  // localized
  std::string iconName;
  int32_t column4 = 0;
  int32_t amount = 0;
  int32_t durationDays = 0;

  const std::string& GetName() const;
  const std::string& GetText() const;
  static std::span<const TableColumn<TimedPackRow>> Columns();
};

class TimedPackTable : public KeyedTable<TimedPackRow, &TimedPackRow::id> {
 public:
  TimedPackTable();
  ~TimedPackTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<TimedPackRow, &TimedPackRow::id>;

}  // namespace game
