#pragma once
// A structure that fights (world category 2): it registers a sensor with
// the battle world, chooses its targets through it and shoots. This holds
// its construction defaults, the cone records of its hit mode, its target
// lock and the values its shots read.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class TargetSensor;

// The cone of hit mode 3: an angle in degrees and two values.
struct StructureConeRecord {
  float angle = 0.0f;
  Fixed value1;
  Fixed value2;
};

// The lingering cone of hit mode 4.
struct StructureLingeringConeRecord {
  float angle = 0.0f;
  Fixed amount;
  Fixed timing1;
  Fixed timing2;
};

class ArmedStructure : public CombatEntity {
 public:
  static constexpr int32_t kHitModeCone = 3;
  static constexpr int32_t kHitModeLingeringCone = 4;

  // Category 2, and the cone record of the hit mode.
  void Init() override;

  void SetConeRecord(Fixed value1, Fixed value2, float angle);
  void SetLingeringConeRecord(Fixed amount, Fixed timing1, Fixed timing2, float angle);
  const StructureConeRecord* GetConeRecord() const { return coneRecord_ ? &*coneRecord_ : nullptr; }
  const StructureLingeringConeRecord* GetLingeringConeRecord() const {
    return lingeringConeRecord_ ? &*lingeringConeRecord_ : nullptr;
  }

  // Takes the entity as target through the seeker sensor when it is in
  // reach; a structure in state 7 then turns to its attack state (13 for a
  // flying target when it has one, else 5).
  bool TryLockTarget(CombatEntity* entity);
  engine::GameObject* GetAreaObject() const { return areaObject.Get(); }

  // The current target of the seeker sensor while the seeker switch is set,
  // else of the target sensor.
  CombatEntity* GetTarget() const;
  // The base damage (with the bonus of the battle's bonus structure type),
  // raised by the attack buff; a hundredth of it early in the tutorial for a
  // structure that has a sensor.
  Fixed GetAttackDamage();
  void SetAttackDamage(Fixed damage) { attackDamage = damage; }
  // Hit value with its buff, within the battle's bounds.
  Fixed GetAccuracy();
  Fixed GetCriticalChance() const;
  Fixed GetAreaRadius() const { return areaRadius; }
  void SetAreaRadius(Fixed radius) { areaRadius = radius; }
  Fixed GetRange() const { return range; }
  // 0 or less: no minimum.
  Fixed GetMinimumRange() const { return minimumRange; }
  void SetStartPoint(FixedVector point) {
    hasStartPoint = true;
    startPoint = point;
  }

  // ---- construction defaults ----
  Fixed range = Fixed::FromRaw(5 * Fixed::kOneRaw);
  Fixed attackDamage = Fixed::FromRaw(Fixed::kOneRaw);
  Fixed statA = Fixed::FromRaw(Fixed::kOneRaw);
  Fixed outerRange = Fixed::FromRaw(10 * Fixed::kOneRaw);
  Fixed hitValue = Fixed::FromRaw(100 * Fixed::kOneRaw);
  Fixed criticalChance;
  Fixed statB = Fixed::FromRaw(Fixed::kOneRaw);
  engine::Vector3 aimPoint;
  // Registers as a seeker; chooses which sensor gives the current target.
  bool seeker = true;
  Fixed valueC;

  // ---- prefab, map and set-up values ----
  // 3 cone, 4 lingering cone.
  int32_t hitMode = 0;
  // 0 makes its shots instant.
  int32_t motionKind = 0;
  int32_t damageKind = 0;
  int32_t targetLayers = 0;
  int32_t kind = 0;
  Fixed minimumRange;
  Fixed areaRadius = Fixed::FromRaw(Fixed::kOneRaw);
  Fixed bonusFactor = Fixed::FromRaw(Fixed::kOneRaw);
  // 0 ground, 1 air.
  int32_t layer = 0;
  // Listed among the world's detectors.
  bool detectorFlag = false;
  // Repair sensors never pick it.
  bool repairExempt = false;
  bool hasStartPoint = false;
  FixedVector startPoint;
  engine::Ref<engine::GameObject> areaObject;

  std::shared_ptr<TargetSensor> seekerSensor;
  std::shared_ptr<TargetSensor> targetSensor;

 private:
  std::optional<StructureConeRecord> coneRecord_;
  std::optional<StructureLingeringConeRecord> lingeringConeRecord_;
};

// The movement layer a sensor sees on an entity: a unit's movement layer, a
// structure's layer value, 0 for anything else.
int32_t MovementLayerOf(const CombatEntity* entity);

}  // namespace game
