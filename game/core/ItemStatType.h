#pragma once
// The stat types of an item's stat text (the first field of each entry):
// six commander statistics, then the three granted skills. The values are
// the ones the item records carry. A commander's stats by type also reach
// the battle's deploy record, hence this floor.

#include <cstdint>

namespace game {

enum class ItemStatType : int32_t {
  Health = 1,
  Attack = 2,
  Stat3 = 3,   // named by its text only; no line shows it yet
  Stat4 = 4,   // a share shown against the commander row's fifth battle value; no role shows
  Stat5 = 5,   // a share shown against the commander row's third battle value; no role shows
  Stat6 = 6,   // a share shown against the commander row's fourth battle value; no role shows
  Skill1 = 7,  // the first granted skill's id
  Skill2 = 8,  // the second granted skill's id
  Skill3 = 9,  // the third granted skill's id
};

// The six commander statistics, in the order a deploy record and a battle
// report carry them.
inline constexpr ItemStatType kCommanderStatTypes[] = {ItemStatType::Health, ItemStatType::Attack,
                                                       ItemStatType::Stat3,  ItemStatType::Stat4,
                                                       ItemStatType::Stat5,  ItemStatType::Stat6};

}  // namespace game
