#pragma once
// The figure a commander post's information panel shows at a level, by
// building type.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

struct CommanderSlotInfoRow {
  int32_t buildingType = 0;
  int32_t level = 0;
  int32_t figureValue = 0;

  std::string key() const { return JoinKey(buildingType, level); }
  static std::span<const TableColumn<CommanderSlotInfoRow>> Columns();
};

class CommanderSlotInfoTable : public KeyedTable<CommanderSlotInfoRow, &CommanderSlotInfoRow::key> {
 public:
  CommanderSlotInfoTable();
  ~CommanderSlotInfoTable() override;
  RowPtr GetRow(int32_t buildingType, int32_t level) const { return Find(JoinKey(buildingType, level)); }
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CommanderSlotInfoRow, &CommanderSlotInfoRow::key>;

}  // namespace game
