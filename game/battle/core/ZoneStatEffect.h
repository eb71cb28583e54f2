#pragma once
// A stat effect over the walls inside its circle: each tick a wall that
// entered it gets the buff (and the zone's look for the time left), a wall
// that left it loses it.

#include "game/battle/core/StatEffect.h"

namespace game {

class ZoneStatEffect : public StatEffect {
 public:
  static constexpr const char* kZoneEffectName = "zone_effect";
  // Where an entity inside the zone shows its effect.
  static constexpr int32_t kEffectAnchor = 3;

  ZoneStatEffect(int32_t id, std::shared_ptr<const CombatDataEntry> entry, int32_t levelId, CombatEntity* owner);
  void Update() override;
  Fixed GetRemaining() const { return remaining_; }

 private:
  Fixed remaining_;
};

}  // namespace game
