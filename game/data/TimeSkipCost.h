#pragma once
// The premium price of skipping a remaining time, from the price table's
// list of remaining seconds: 0 for no time left or without the table.

#include <cstdint>

namespace game {

int32_t TimeSkipCost(int32_t seconds);

}  // namespace game
