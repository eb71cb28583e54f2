#pragma once
// The three battle support entries (ids 1, 2 and 3) with their texts and
// the values the battle state copies into its records.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BattleSupportRow {
  int32_t id = 0;
  std::string nameKey;  // localized
  std::string textKey;  // localized
  std::string column3;
  std::array<int32_t, 3> values{};  // columns 4 to 6

  const std::string& GetName() const;
  const std::string& GetText() const;
  static std::span<const TableColumn<BattleSupportRow>> Columns();
};

class BattleSupportTable : public KeyedTable<BattleSupportRow, &BattleSupportRow::id> {
 public:
  BattleSupportTable();
  ~BattleSupportTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BattleSupportRow, &BattleSupportRow::id>;

}  // namespace game
