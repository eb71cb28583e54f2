#pragma once
// The armour multipliers of each damage kind, which replace the battle's
// built-in ones for armour classes 1 and 0.

#include <cstdint>
#include <span>

#include <string_view>

#include "game/data/KeyedTable.h"

namespace game {

struct DamageKindRow {
  int32_t id = 0;  // damage kind
  float armourClass1Multiplier = 1.0f;
  float armourClass0Multiplier = 1.0f;

  static std::span<const TableColumn<DamageKindRow>> Columns();
};

class DamageKindTable : public KeyedTable<DamageKindRow, &DamageKindRow::id> {
 public:
  // The resource name of the table.
  static constexpr std::string_view kTableName = "damage_kinds";
  DamageKindTable();
  ~DamageKindTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<DamageKindRow, &DamageKindRow::id>;

}  // namespace game
