/*
 * A row carries text keys that its getters resolve on demand; the table adds to its keyed base
 * only the resource to load.
 */
#pragma once
// Timed item definitions by id.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct TimedItemRow {
  int32_t id = 0;
  int32_t column1 = 0;
  std::string nameKey;         // localized
  std::string descriptionKey;  // localized
  float column4 = 0.0f;
  int32_t column5 = 0;
  std::string column6;

  const std::string& GetName() const;
  const std::string& GetDescription() const;
  // Ties members to column numbers; a member not listed there keeps its default after reading, so
  // a new field needs an entry too.
  static std::span<const TableColumn<TimedItemRow>> Columns();
};

class TimedItemTable : public KeyedTable<TimedItemRow, &TimedItemRow::id> {
 public:
  TimedItemTable();
  ~TimedItemTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<TimedItemRow, &TimedItemRow::id>;

}  // namespace game
