#pragma once
// The animated models of building types: a building type id and the name of
// the model prefab that the home base shows for a building of that type.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct BuildingModelRow {
  int32_t typeId = 0;
  std::string modelName;

  static std::span<const TableColumn<BuildingModelRow>> Columns();
};

class BuildingModelTable : public KeyedTable<BuildingModelRow, &BuildingModelRow::typeId> {
 public:
  BuildingModelTable();
  ~BuildingModelTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<BuildingModelRow, &BuildingModelRow::typeId>;

}  // namespace game
