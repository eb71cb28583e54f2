#pragma once
// The commander statistics that slot entries raise (TimedEntry::GetStatBonus)
// and the kinds of the graded entries, which name the statistic they raise.
// The values are the ones the entry records and tables carry.

#include <cstdint>

namespace game {

enum class StatKind : int32_t {
  Health = 1,
  Shield = 2,
  Kind3 = 3,       // a statistic no commander stat reads yet; no role shows
  MoveSpeed = 4,
  FirstThree = 5,  // an entry kind that raises health, shield and kind 3 at once
  Attack = 6,
};

}  // namespace game
