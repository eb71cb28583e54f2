#pragma once
// A stat skill (kind 1): it hands out its stat effect, on the source or
// around it, to one target, or only creates it when used at a point. The
// point classes of kind 1 derive from it and share its placing of the
// effect prefab at a point.

#include <cstdint>
#include <memory>
#include <string>

#include "game/battle/units/CombatDataEntry.h"

namespace game {

class StatSkillData : public CombatDataEntry {
 public:
  void ApplyAround(CombatEntity* source, const std::string& effectName, int32_t anchor, int32_t levelId) override;
  void ApplyToTarget(CombatEntity* source, CombatEntity* target, const std::string& effectName, int32_t anchor,
                     int32_t levelId) override;
  void ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName, int32_t anchor,
                    int32_t levelId) override;

 protected:
  // The entry's effect of the level, live in the registry; null without one.
  std::shared_ptr<StatEffect> CreateEffect(CombatEntity* source, const CombatDataLevel& level);
  // The named pooled prefab under the projectile root at the point, for
  // the level's duration when it has one.
  static void PlacePrefabAtPoint(const std::string& effectName, FixedVector point, const CombatDataLevel& level);
  // An effect that acts from its centre by itself (a zone, an aura),
  // centred on the point, with its prefab there.
  void PlaceCentredEffect(CombatEntity* source, FixedVector point, const std::string& effectName, int32_t levelId);
};

}  // namespace game
