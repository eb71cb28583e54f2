#pragma once
// The sensor of healing units (kind 5): it goes for damaged friends of
// armour class 0 and heals everyone damaged around its target.

#include "game/battle/core/TargetSensor.h"

namespace game {

class HealerSensor : public TargetSensor {
 public:
  HealerSensor(CombatEntity* owner, Fixed range) : TargetSensor(owner, range) {}

  CombatEntity* GetTarget() const override { return target_.Get(); }
  CombatEntity* GetSightedTarget() const override { return sighted_.Get(); }
  // Walks the candidates in order and stops at the first that is nearer
  // than every one before it and inside the range.
  void Search() override;
  bool ValidateSighted() override;
  bool SightedInRange() override;
  bool ValidateTarget() override;
  bool TargetInRange() override;
  // Heals every damaged candidate near the target (not only the target) by
  // the amount, never above its maximum.
  void HealInRange(Fixed amount);

 private:
  template <class F>
  void ForEachCandidate(F&& visit);
  bool StillWanted(CombatEntity* e);
};

}  // namespace game
