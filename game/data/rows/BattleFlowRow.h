#pragma once
// Battle set-ups by id; the battle code mostly finds them by the number in
// column 1. A later row with the same id replaces the earlier one.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/core/Fixed.h"
#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BattleFlowRow {
  int32_t id = 0;
  int32_t number = 0;   // what the battle code searches by
  std::string nameKey;  // localized name
  std::string column3;
  int32_t column4 = 0;
  float column5 = 0.0f;
  int32_t column6 = 0;
  int32_t column7 = 0;
  int32_t column8 = 0;
  int32_t column9 = 0;
  int32_t column10 = 0;
  // A decimal text; an empty or malformed cell stops the parse.
  Fixed battleValue;
  std::string column12;

  static std::span<const TableColumn<BattleFlowRow>> Columns();
};

class BattleFlowTable : public KeyedTable<BattleFlowRow, &BattleFlowRow::id, DuplicateKeys::Replace> {
 public:
  BattleFlowTable();
  ~BattleFlowTable() override;

  RowPtr GetRow(int32_t id) const { return Find(id); }
  // Every row, in the dictionary's order.
  std::vector<RowPtr> GetAllRows() const;
  // The first row of that order whose number (column 1) is `number`.
  RowPtr FindByNumber(int32_t number) const;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BattleFlowRow, &BattleFlowRow::id, DuplicateKeys::Replace>;

}  // namespace game
