#pragma once
// The bonus group in which the values of each effect type are summed.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct EffectTypeRow {
  int32_t id = 0;  // effect type
  int32_t bonusGroup = 0;

  static std::span<const TableColumn<EffectTypeRow>> Columns();
};

class EffectTypeTable : public KeyedTable<EffectTypeRow, &EffectTypeRow::id> {
 public:
  EffectTypeTable();
  ~EffectTypeTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<EffectTypeRow, &EffectTypeRow::id>;

}  // namespace game
