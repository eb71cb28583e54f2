/*
 * Describes which cells fill a combat level row. Columns 8 to 20 are read the same way in every
 * layout, while the meaning of column 21 and up depends on the layout number held by the table.
 * ExtraColumns looks at that number when it is called, so a layout set after the parse no longer
 * changes the rows.
 */
#include "game/data/rows/CombatLevelRow.h"

namespace game {
namespace {

// The stored value already holds the added 1.5: a cell of 2.0 is kept as 3.5, and
// GarrisonRangeBonus returns that sum, so callers must not add it again.
float FloatPlusOneAndAHalf(const DataTable& table, int32_t row, int32_t column) {
  return table.GetFloat(row, column) + 1.5f;
}

}  // namespace

std::span<const TableColumn<CombatLevelRow>> CombatLevelRow::Columns() {
  using R = CombatLevelRow;
  static constexpr TableColumn<R> columns[] = {
      ColAt<&R::floats8to11, 0>(8),   ColAt<&R::floats8to11, 1>(9),   ColAt<&R::floats8to11, 2>(10),
      ColAt<&R::floats8to11, 3>(11),  ColAt<&R::ints12to14, 0>(12),   ColAt<&R::ints12to14, 1>(13),
      ColAt<&R::ints12to14, 2>(14),   ColAt<&R::floats15to20, 0>(15), ColAt<&R::floats15to20, 1>(16),
      ColAt<&R::floats15to20, 2>(17), ColAt<&R::floats15to20, 3>(18), ColAt<&R::floats15to20, 4>(19),
      ColAt<&R::floats15to20, 5>(20),
  };
  return columns;
}

int32_t CombatLevelTable::LayoutForType(int32_t buildingType) {
  switch (buildingType) {
    case 16:
      return kLayout2;
    case 19:
    case 70:
      return kLayout3;
    case 68:
      return kLayout4;
    default:
      return kDefaultLayout;
  }
}

std::span<const TableColumn<CombatLevelRow>> CombatLevelTable::ExtraColumns() const {
  using R = CombatLevelRow;
  // Static, because the returned span only points at the array and must outlive this call.
  static constexpr TableColumn<R> layout2[] = {ColAt<&R::floats21to24, 0>(21), ColAt<&R::floats21to24, 1>(22),
                                               ColAt<&R::floats21to24, 2>(23)};
  // Columns 23 and 24 are not read.
  static constexpr TableColumn<R> layout3[] = {
      ColAt<&R::floats21to24, 0, &FloatPlusOneAndAHalf>(21),
      Col<&R::int22>(22),
      Col<&R::int25>(25),
      Col<&R::float26>(26),
      Col<&R::int27>(27),
      Col<&R::int28>(28),
  };
  static constexpr TableColumn<R> layout4[] = {ColAt<&R::floats21to24, 0>(21), ColAt<&R::floats21to24, 1>(22),
                                               ColAt<&R::floats21to24, 2>(23), ColAt<&R::floats21to24, 3>(24)};
  switch (layout_) {
    case kLayout2:
      return layout2;
    case kLayout3:
      return layout3;
    case kLayout4:
      return layout4;
    // Every other number, 1 included, adds no columns, so the fields for column 21 and up keep
    // their zeros.
    default:
      return {};
  }
}

template class BuildingLevelTableOf<CombatLevelRow>;

}  // namespace game
