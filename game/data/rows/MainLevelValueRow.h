#pragma once
// Nine values per id, one for each main-building level from 5 to 13, in
// three twin tables A, B and C. A later row with the same id replaces the
// earlier one.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct MainLevelValueRow {
  static constexpr int32_t kFirstLevel = 5;
  static constexpr int32_t kLastLevel = 13;

  int32_t id = 0;
  std::array<int32_t, 9> values{};  // main-building levels 5..13

  // The value of a main-building level: levels 5 to 13 their own, any other
  // level that of level 5.
  int32_t ValueForMainLevel(int32_t mainLevel) const {
    const bool inRange = mainLevel >= kFirstLevel && mainLevel <= kLastLevel;
    return values[inRange ? static_cast<size_t>(mainLevel - kFirstLevel) : 0];
  }
  static std::span<const TableColumn<MainLevelValueRow>> Columns();
};

class MainLevelValueTable : public KeyedTable<MainLevelValueRow, &MainLevelValueRow::id, DuplicateKeys::Replace> {
 public:
  using KeyedTable::KeyedTable;
  // Every row, in the dictionary's order.
  std::vector<RowPtr> AllRows() const {
    std::vector<RowPtr> out;
    for (const auto& [id, row] : rows()) out.push_back(row);
    return out;
  }
};

class MainLevelValueTableA : public MainLevelValueTable {
 public:
  MainLevelValueTableA() : MainLevelValueTable(std::string(ResourceNames::kMainLevelValueTableA)) {}
};
class MainLevelValueTableB : public MainLevelValueTable {
 public:
  MainLevelValueTableB() : MainLevelValueTable(std::string(ResourceNames::kMainLevelValueTableB)) {}
};
class MainLevelValueTableC : public MainLevelValueTable {
 public:
  MainLevelValueTableC() : MainLevelValueTable(std::string(ResourceNames::kMainLevelValueTableC)) {}
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<MainLevelValueRow, &MainLevelValueRow::id, DuplicateKeys::Replace>;

}  // namespace game
