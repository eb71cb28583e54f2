#pragma once
// The per-step decision of a battle unit: from its state, its own sensor
// (the secondary one on the defending side, else the primary one) and its
// path agent it keeps walking, starts walking, attacks, returns to its leash
// anchor or thinks again. It uses only Fixed arithmetic and the answers of
// the sensor and the agent: no random draw, no record.
//
// The answer's bool is true where the step started an attack, a walk or a
// new state; its value is not used by any caller.
//
// Units of the collecting agent mode (5) walk to the map items their
// sensor finds (state 17 on the way to a chase, 16 collecting), each item
// healing them, until their item count reaches the game constants' limit.

#include <cstdint>
#include <utility>

namespace game {

class BattleUnit;
class TargetSensor;

std::pair<bool, int32_t> UnitBehaviour(BattleUnit& unit);

// The list-following mode: locks the entry of the unit's target list at its
// index and attacks it or walks to it; false when the list is used up.
bool FollowTargetList(BattleUnit& unit, TargetSensor* sensor);

}  // namespace game
