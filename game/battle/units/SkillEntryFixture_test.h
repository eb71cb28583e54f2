#pragma once
// Test support only: a commander skill in the combat data registry, aimed
// by its target mode, with one level (id 1, required level 1) of that cast
// range and cost.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/Fixed.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"

namespace game::testing {

inline void AddSkillEntry(int32_t id, int32_t targetMode, float castRange, int32_t cost = 0) {
  auto entry = std::make_shared<CombatDataEntry>();
  entry->Id = id;
  entry->TargetMode = targetMode;
  CombatDataLevel level;
  level.Id = 1;
  level.Level = 1;
  level.IntParam1 = cost;
  level.CastRange = Fixed::FromFloat(castRange);
  entry->Levels = std::vector<CombatDataLevel>{level};
  CombatDataRegistry::Instance().GetEntries()[id] = entry;
}

// The skill's level radius (what a skill that acts at once shows).
inline void SetSkillRadius(int32_t id, float radius) {
  auto& entry = CombatDataRegistry::Instance().GetEntries()[id];
  if (entry && entry->Levels) (*entry->Levels)[0].Radius = Fixed::FromFloat(radius);
}

}  // namespace game::testing
