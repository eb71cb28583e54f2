#pragma once
// A fighting unit on the battle map (world category 3; commanders derive
// from it with category 4). This holds the unit's registration values, its
// two sensors and its attack damage.

#include <cstdint>
#include <memory>

#include "game/battle/core/Fixed.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class TargetSensor;

class BattleUnit : public CombatEntity {
 public:
  // Category 3.
  void Init() override;

  // The current target of the primary sensor, or of the secondary one when
  // there is no primary sensor; none without sensors.
  CombatEntity* GetSensorTarget() const override;
  CombatEntity* GetSensorSightedTarget() const;

  // Attackers (non-seekers) add the battle's damage bonus percentage unless
  // their damage is fixed; then the attack buff; doubled early in the
  // tutorial (step 14 or below).
  Fixed GetAttackDamage();
  void SetAttackDamage(Fixed damage) { attackDamage = damage; }

  const std::shared_ptr<TargetSensor>& GetPrimarySensor() const { return primarySensor; }
  const std::shared_ptr<TargetSensor>& GetSecondarySensor() const { return secondarySensor; }

  // Registered with the world as a seeker (the defending side) instead of as
  // a target.
  bool seeker = false;
  // 0 moves on the ground, 1 flies, 2 is not registered with the world.
  int32_t movementLayer = 0;
  bool stealth = false;
  bool detector = false;
  // Handed to the sensors: 0 ground, 1 air, 2 ground then air, 3 air then
  // ground.
  int32_t targetLayers = 0;
  // Handed to the sensors: 4 a fixed target radius, 5 the healer sensor, 7
  // map-object targeting.
  int32_t kind = 0;
  Fixed attackDamage;
  // Set on units that abilities create: no bonus, buff or factor.
  bool fixedDamage = false;
  std::shared_ptr<TargetSensor> primarySensor;
  std::shared_ptr<TargetSensor> secondarySensor;
};

}  // namespace game
