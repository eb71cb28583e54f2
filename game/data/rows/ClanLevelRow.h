#pragma once
// Clan levels (at most 100) with the clan experience each requires, in
// rising order.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct ClanLevelRow {
  static constexpr int32_t kMaxLevel = 100;

  int32_t level = 0;
  int32_t experience = 0;  // required for the level
  int32_t value = 0;       // reported by the clan record for its current level

  static std::span<const TableColumn<ClanLevelRow>> Columns();
};

class ClanLevelTable : public KeyedTable<ClanLevelRow, &ClanLevelRow::level> {
 public:
  ClanLevelTable();
  ~ClanLevelTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<ClanLevelRow, &ClanLevelRow::level>;

}  // namespace game
