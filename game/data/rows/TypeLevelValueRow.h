#pragma once
// Values per (building type, level) in two twin tables: one for the
// buildings of category 3, one for those of category 2. Several rows share a
// building type; rows stay in file order and a look-up takes the first row
// of the type and level.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/RowListTable.h"

namespace game {

struct TypeLevelValueRow {
  int32_t buildingType = 0;
  std::string column1;
  int32_t level = 0;
  int32_t reportedValue = 0;  // by the building of that type and level
  int32_t valueB = 0;
  int32_t featureValue = 0;  // read by the building feature controllers

  static std::span<const TableColumn<TypeLevelValueRow>> Columns();
};

class TypeLevelValueTable : public RowListTable<TypeLevelValueRow> {
 public:
  using RowListTable::RowListTable;
  RowPtr FindRow(int32_t buildingType, int32_t level) const {
    return FindFirst(
        [&](const TypeLevelValueRow& row) { return row.buildingType == buildingType && row.level == level; });
  }
};

class Category3LevelValueTable : public TypeLevelValueTable {
 public:
  Category3LevelValueTable();
  ~Category3LevelValueTable() override;
};

class Category2LevelValueTable : public TypeLevelValueTable {
 public:
  Category2LevelValueTable();
  ~Category2LevelValueTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class RowListTable<TypeLevelValueRow>;

}  // namespace game
