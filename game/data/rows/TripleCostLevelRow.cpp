/*
 * Maps the columns of a building level table onto rows whose cost fills three cells. The table
 * passes its resource name to the base, and its ParseRows hands the reader on to the row container
 * instantiated here.
 */
#include "game/data/rows/TripleCostLevelRow.h"

namespace game {

std::span<const TableColumn<TripleCostLevelRow>> TripleCostLevelRow::Columns() {
  using R = TripleCostLevelRow;
  using B = BuildingLevelRow;
  // Columns 3 to 5 go through setters on the inherited cost, so they need lambdas instead of
  // member pointers.
  static constexpr TableColumn<R> columns[] = {
      ColFor<R, &B::level>(0),
      ColFor<R, &B::modelName>(1),
      ColFor<R, &B::durationSeconds>(2),
      {3, [](R& row, const DataTable& t, int32_t r, int32_t c) { row.cost.SetResource1(t.GetInt(r, c)); }},
      {4, [](R& row, const DataTable& t, int32_t r, int32_t c) { row.cost.SetResource2(t.GetInt(r, c)); }},
      {5, [](R& row, const DataTable& t, int32_t r, int32_t c) { row.cost.SetResource3(t.GetInt(r, c)); }},
      ColFor<R, &B::experience>(6),
      ColFor<R, &B::requiredMainLevel>(7),
      ColFor<R, &B::hitPoints>(8),
  };
  return columns;
}

TripleCostLevelTable::TripleCostLevelTable() : BuildingLevelTable(std::string(ResourceNames::kTripleCostLevelTable)) {}
TripleCostLevelTable::~TripleCostLevelTable() = default;

template class LevelRows<TripleCostLevelRow>;

}  // namespace game
