#pragma once
// The sensor of a hidden trap (world category 7, list 12). It looks at the
// ground targets (withdrawn ones first) or the air targets by its target
// layers, optionally only at one armour class, and never at the targetable
// flag: a trap goes off on what is near it.

#include <cstdint>

#include "game/battle/core/TargetSensor.h"

namespace game {

class TriggerSensor : public TargetSensor {
 public:
  TriggerSensor(CombatEntity* owner, int32_t targetLayers_, SensorKind kind_, Fixed range);

  // 0 any, 1 armour class 0, 2 class 1, 3 class 2, 4 class 1 or 2.
  int32_t GetClassFilter() const { return classFilter_; }
  void SetClassFilter(int32_t filter) { classFilter_ = filter; }
  static bool PassesClassFilter(int32_t filter, int32_t armourClass);

  CombatEntity* GetTarget() const override { return target_.Get(); }
  CombatEntity* GetSightedTarget() const override { return sighted_.Get(); }
  void Search() override;
  bool ValidateSighted() override;
  bool SightedInRange() override;
  bool ValidateTarget() override;
  bool TargetInRange() override;

 private:
  void Scan();
  int32_t classFilter_ = 0;
};

}  // namespace game
