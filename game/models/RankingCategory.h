#pragma once
// The ranking track's categories 1 to 5: 1 to 3 rank players and clans, 4
// and 5 clans only (the ranking window gives them pages of their own). The
// values are the wire's and the reward tables' numbers. The model calls it
// Category; the list entries and the call that selects one carry it too.

#include <cstdint>

namespace game {

enum class RankingCategory : int32_t { First = 1, Second = 2, Third = 3, Fourth = 4, Fifth = 5 };

}  // namespace game
