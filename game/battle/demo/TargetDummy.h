#pragma once
// A target of the attacking side that only stands and takes damage: a unit
// (category 3, so the defences' sensors hunt it) without a unit behaviour.
// Spawned by the demo battle with its target registration in the world.

#include <cstdint>
#include <utility>

#include "game/battle/units/BattleUnit.h"

namespace game {

class TargetDummy : public BattleUnit {
 public:
  // No walking, thinking or attacking: its script alone runs.
  std::pair<bool, int32_t> Behave() override { return {false, 0}; }
};

}  // namespace game
