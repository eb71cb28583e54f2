/*
 * Lists the eight columns that building level grids share and picks, from a building type id, the
 * table class that reads that type's grid. The factory hands back an empty table, which has to be
 * loaded before its rows can be found. A family table then holds two sets of rows, the shared ones
 * and those of its own class.
 */
#include "game/data/rows/BuildingLevelRow.h"

#include "game/data/rows/ArmyCapacityLevelRow.h"
#include "game/data/rows/CapacityLevelRow.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/DecorLevelRow.h"
#include "game/data/rows/ExtraValuesLevelRow.h"
#include "game/data/rows/MainBuildingLevelRow.h"
#include "game/data/rows/MultiValueLevelRow.h"
#include "game/data/rows/ProductionLevelRow.h"
#include "game/data/rows/TextValueLevelRow.h"
#include "game/data/rows/TripleCostLevelRow.h"

namespace game {

std::span<const TableColumn<BuildingLevelRow>> BuildingLevelRow::Columns() {
  using R = BuildingLevelRow;
  // Columns 3 and 4 both go into the one cost bundle through its setters, so they need their own
  // readers instead of a plain field binding.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::level>(0),
      Col<&R::modelName>(1),
      Col<&R::durationSeconds>(2),
      {3, [](R& row, const DataTable& t, int32_t r, int32_t c) { row.cost.SetResource1(t.GetInt(r, c)); }},
      {4, [](R& row, const DataTable& t, int32_t r, int32_t c) { row.cost.SetResource2(t.GetInt(r, c)); }},
      Col<&R::experience>(5),
      Col<&R::requiredMainLevel>(6),
      Col<&R::hitPoints>(7),
  };
  // The array is static, so the span stays valid after the return.
  return columns;
}

// The cases are building type ids, not BuildingKind values: type 4 gets the army capacity table,
// though kind 4 is a storage. A type added without a case here ends in nullptr.
std::shared_ptr<BuildingLevelTable> BuildingLevelTable::CreateForType(int32_t type) {
  switch (type) {
    case 1:
      return std::make_shared<MainBuildingLevelTable>();
    case 2:
    case 3:
    case 62:
      return std::make_shared<ProductionLevelTable>();
    case 4:
      return std::make_shared<ArmyCapacityLevelTable>();
    case 5:
    case 6:
    case 14:
    case 71:  // the demo's clan hall: its figures come from the statistics table
      return std::make_shared<BuildingLevelTable>();
    case 8:
      return std::make_shared<Type8LevelTable>();
    case 9:
    case 10:
    case 60:
      return std::make_shared<Type9LevelTable>();
    case 11:
    case 12:
    case 61:
      return std::make_shared<CapacityLevelTable>();
    case 13:
      return std::make_shared<TextValueLevelTable>();
    case 15:
    case 16:
    case 17:
    case 19:
    case 20:
    case 21:
    case 66:
    case 68:
    case 69:
    case 70:
      // One table class serves these types; the column layout is chosen by the type and must be
      // known before the grid is parsed.
      return std::make_shared<CombatLevelTable>(CombatLevelTable::LayoutForType(type));
    case 18:
      return std::make_shared<Type18LevelTable>();
    case 23:
    case 25:
    case 26:
    case 27:
    case 28:
    case 33:
      return std::make_shared<MultiValueLevelTable>();
    case 29:
      return std::make_shared<Type29LevelTable>();
    case 63:
      return std::make_shared<TripleCostLevelTable>();
    default:
      // Both ends belong to the range: 100 and 114 get a decor table, 99 and 115 get nullptr.
      if (type >= 100 && type <= 114) return std::make_shared<DecorLevelTable>();
      return nullptr;
  }
}

BuildingLevelTable::BuildingLevelTable() : BuildingLevelTable(std::string(ResourceNames::kBuildingLevelTable)) {}
BuildingLevelTable::~BuildingLevelTable() = default;

template class LevelRows<BuildingLevelRow>;

}  // namespace game
