/*
 * Describes how a decorative building level is read, mixing inherited level fields with the row's
 * own four texts, and compiles the level list that DecorLevelTable wraps.
 */
#include "game/data/rows/DecorLevelRow.h"

namespace game {

std::span<const TableColumn<DecorLevelRow>> DecorLevelRow::Columns() {
  using R = DecorLevelRow;
  using B = BuildingLevelRow;
  // A pointer to an inherited member has the base class's type, so ColFor names the derived row
  // explicitly. The two cost cells go through setters and therefore need their own readers.
  static constexpr TableColumn<R> columns[] = {
      ColFor<R, &B::level>(0),
      ColAt<&R::texts, 0>(1),
      ColAt<&R::texts, 1>(2),
      ColFor<R, &B::modelName>(3),
      ColAt<&R::texts, 2>(4),
      ColAt<&R::texts, 3>(5),
      ColFor<R, &B::durationSeconds>(6),
      {7, [](R& row, const DataTable& t, int32_t r, int32_t c) { row.cost.SetResource1(t.GetInt(r, c)); }},
      {8, [](R& row, const DataTable& t, int32_t r, int32_t c) { row.cost.SetResource2(t.GetInt(r, c)); }},
  };
  return columns;
}

DecorLevelTable::DecorLevelTable() : BuildingLevelTable(std::string(ResourceNames::kDecorLevelTable)) {}
DecorLevelTable::~DecorLevelTable() = default;

template class LevelRows<DecorLevelRow>;

}  // namespace game
