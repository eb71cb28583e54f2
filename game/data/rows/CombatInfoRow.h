#pragma once
// The combat figures a defence's information panel shows at a level, by
// building type: the figure value and two category values that pick the
// target and second-category texts.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct CombatInfoRow {
  int32_t buildingType = 0;
  int32_t level = 0;
  int32_t figureValue = 0;
  int32_t firstCategory = 0;
  int32_t secondCategory = 0;

  std::string key() const { return JoinKey(buildingType, level); }
  static std::span<const TableColumn<CombatInfoRow>> Columns();
};

class CombatInfoTable : public KeyedTable<CombatInfoRow, &CombatInfoRow::key> {
 public:
  CombatInfoTable();
  ~CombatInfoTable() override;
  RowPtr GetRow(int32_t buildingType, int32_t level) const { return Find(JoinKey(buildingType, level)); }
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CombatInfoRow, &CombatInfoRow::key>;

}  // namespace game
