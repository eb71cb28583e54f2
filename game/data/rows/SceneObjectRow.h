#pragma once
// Placeable scene objects with building-type ids 751 and up: the row's
// object number plus 750 is its building type id.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct SceneObjectRow {
  static constexpr int32_t kIdOffset = 750;

  int32_t number = 0;
  int32_t id = 0;  // number + 750, the building type id
  std::string column1;
  // Columns 2 to 9; column 8 (parameters[6]) is the value the building reports.
  std::array<int32_t, 8> parameters{};
  std::string prefabName;  // spawned from bundle 17

  // The localized name of the building type of the row's id.
  std::string GetName() const;
  void AfterRead(const DataTable&, int32_t);
  static std::span<const TableColumn<SceneObjectRow>> Columns();
};

class SceneObjectTable : public KeyedTable<SceneObjectRow, &SceneObjectRow::id> {
 public:
  SceneObjectTable();
  ~SceneObjectTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<SceneObjectRow, &SceneObjectRow::id>;

}  // namespace game
