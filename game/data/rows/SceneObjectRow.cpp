/*
 * Maps a scene object's columns, derives its building type id from its number, and finds its name
 * through the building type row of that id.
 */
#include "game/data/rows/SceneObjectRow.h"

#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"

namespace game {

std::span<const TableColumn<SceneObjectRow>> SceneObjectRow::Columns() {
  using R = SceneObjectRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::number>(0),          Col<&R::column1>(1),         ColAt<&R::parameters, 0>(2),
      ColAt<&R::parameters, 1>(3), ColAt<&R::parameters, 2>(4), ColAt<&R::parameters, 3>(5),
      ColAt<&R::parameters, 4>(6), ColAt<&R::parameters, 5>(7), ColAt<&R::parameters, 6>(8),
      ColAt<&R::parameters, 7>(9), Col<&R::prefabName>(10),
  };
  return columns;
}

void SceneObjectRow::AfterRead(const DataTable&, int32_t) {
  // No column holds id: number 1 gives 751. The table is keyed by id, so it must be set before the
  // row is stored. Unsigned addition wraps on overflow.
  id = static_cast<int32_t>(static_cast<uint32_t>(number) + kIdOffset);
}

// Empty when the registry has no building type row for the id.
std::string SceneObjectRow::GetName() const {
  auto type = GameDataRegistry::Instance().GetBuildingTypeRow(id);
  return type ? LocalizedStringTable::Instance().GetTextByKey(type->nameKey) : std::string();
}

SceneObjectTable::SceneObjectTable() : KeyedTable(std::string(ResourceNames::kSceneObjectTable)) {}
SceneObjectTable::~SceneObjectTable() = default;

template class KeyedTable<SceneObjectRow, &SceneObjectRow::id>;

}  // namespace game
