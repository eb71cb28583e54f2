#pragma once
// Battle modifiers, named by the stage being played: two offsets and a
// scale adjustment in percent that unit and building battle values pass
// through.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BattleModifierRow {
  int32_t id = 0;
  float offsetA = 0.0f;
  float offsetB = 0.0f;
  float scalePercent = 0.0f;  // x becomes x * (scalePercent + 100) / 100

  static std::span<const TableColumn<BattleModifierRow>> Columns();
};

class BattleModifierTable : public KeyedTable<BattleModifierRow, &BattleModifierRow::id> {
 public:
  BattleModifierTable();
  ~BattleModifierTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BattleModifierRow, &BattleModifierRow::id>;

}  // namespace game
