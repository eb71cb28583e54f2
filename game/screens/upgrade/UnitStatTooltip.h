#pragma once
// The unit stat tooltip that the garrison window and the stationed units
// window share: beside the tapped row, a unit type's first statistic with
// its boost, its second statistic with the inventory bonus, the third
// value, the sum and the kind. Each window keeps its own elements (any may
// be missing) and hands them over for the showing.

#include <cstdint>
#include <string_view>

namespace game {

class Element2D;
class Label2D;

struct UnitStatTooltip {
  static constexpr int32_t kKindTextBase = 36;
  static constexpr std::string_view kGainPrefix = "+";
  static constexpr std::string_view kBonusPrefix = "+ ";

  Element2D* panel = nullptr;
  Label2D* statLabel = nullptr;
  Label2D* boostLabel = nullptr;
  Label2D* bonusLabel = nullptr;
  Label2D* thirdLabel = nullptr;
  Label2D* sumLabel = nullptr;
  Label2D* kindLabel = nullptr;

  // The panel shown at (the smaller of rowX - offset and maxX, y), then
  // filled for the unit type; false, with the panel shown unfilled, for a
  // type without a troop row.
  bool Show(int32_t unitType, float rowX, float offset, float maxX, float y) const;
  void Hide() const;
};

}  // namespace game
