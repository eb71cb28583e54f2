#pragma once
// Cost sets: for a cost key, the ids of the cost groups (CostEntryRow) that
// make up the cost. The first row of a key wins.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct CostSetRow {
  std::string key;
  std::vector<int32_t> groups;  // column 2, split at ','

  static std::span<const TableColumn<CostSetRow>> Columns();
};

class CostSetTable : public KeyedTable<CostSetRow, &CostSetRow::key, DuplicateKeys::KeepFirst> {
 public:
  CostSetTable();
  ~CostSetTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CostSetRow, &CostSetRow::key, DuplicateKeys::KeepFirst>;

}  // namespace game
