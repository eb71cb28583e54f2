#pragma once
// Levels of the building types that fight in battle (15 to 17, 19 to 21,
// 66, 68 and 69, and the demo's stationing building 70). One row class
// serves four column layouts; fields of columns a layout does not read stay
// 0. The creator of the table sets the layout before the parse: 2 for type
// 16, 3 for the unit-holding types 19 and 70 (column 25 is the space they
// hold), 4 for type 68, the default for the others.

#include <array>
#include <cstdint>
#include <span>

#include "game/data/rows/BuildingLevelRow.h"

namespace game {

struct CombatLevelRow : BuildingLevelRow {
  // Every layout.
  std::array<float, 4> floats8to11{};
  std::array<int32_t, 3> ints12to14{};
  std::array<float, 6> floats15to20{};
  // Layouts 2 (21 to 23) and 4 (21 to 24); layout 3 keeps column 21 plus 1.5
  // in floats21to24[0].
  std::array<float, 4> floats21to24{};
  // Layout 3 only.
  int32_t int22 = 0;
  int32_t int25 = 0;
  float float26 = 0.0f;
  int32_t int27 = 0;
  int32_t int28 = 0;

  void AfterRead(const DataTable& table, int32_t row) { ReadSharedColumns(table, row); }
  static std::span<const TableColumn<CombatLevelRow>> Columns();

  // The garrison values of a type-19 row (layout 3).
  int32_t GarrisonMaxHealth() const { return hitPoints; }
  float GarrisonRangeBonus() const { return floats21to24[0]; }
  int32_t GarrisonMaxUnits() const { return int22; }
  int32_t GarrisonCapacity() const { return int25; }
  float GarrisonHealthSharePercent() const { return float26; }
  int32_t GarrisonBlastMultiplier() const { return int27; }
  int32_t GarrisonBlastSecondValue() const { return int28; }
};

class CombatLevelTable : public BuildingLevelTableOf<CombatLevelRow> {
 public:
  enum Layout : int32_t { kDefaultLayout = 0, kLayout2 = 2, kLayout3 = 3, kLayout4 = 4 };

  explicit CombatLevelTable(int32_t layout = kDefaultLayout) : layout_(layout) {}
  // 2 for type 16, 3 for types 19 and 70, 4 for type 68, the default otherwise.
  static int32_t LayoutForType(int32_t buildingType);

  // Any value but 2, 3 and 4 reads the default layout.
  void SetLayout(int32_t layout) { layout_ = layout; }
  int32_t layout() const { return layout_; }

 protected:
  std::span<const TableColumn<CombatLevelRow>> ExtraColumns() const override;

 private:
  int32_t layout_;
};

// Instantiated once, in this row's .cpp.
extern template class BuildingLevelTableOf<CombatLevelRow>;

}  // namespace game
