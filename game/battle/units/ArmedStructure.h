#pragma once
// A structure that fights (world category 2): it registers a sensor with
// the battle world, chooses its targets through it and shoots when its state
// script raises a launch action (code 17).
//
// States: 0 idle, 7 armed and scanning, 5 attacking, 13 attacking with the
// alternative animation (air targets), 4 destroyed. The battle setup calls
// StartAttacking; every step the script runs first, then Think moves the
// structure between scanning and attacking.
//
// The defending side's structures (the seeker switch on) register as seekers
// and hunt the attackers' units; the others (turrets of an attacking ability)
// register as targets and hunt the defenders.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/core/SensorKind.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

class RangeRing;
class TargetSensor;

// The cone of hit mode 3: an angle in degrees and the two values of the
// damage modifier it hands on (no role of either shows here).
struct StructureConeRecord {
  float angle = 0.0f;
  Fixed value1;
  Fixed value2;
};

// The lingering cone of hit mode 4: the two timings of the periodic
// damage it hands on (no role of either shows here).
struct StructureLingeringConeRecord {
  float angle = 0.0f;
  Fixed amount;
  Fixed timing1;
  Fixed timing2;
};

class ArmedStructure : public CombatEntity {
 public:
  ArmedStructure* AsArmedStructure() override { return this; }
  static constexpr int32_t kHitModeCone = 3;
  static constexpr int32_t kHitModeLingeringCone = 4;
  // The states of its state script: idle with no sensor, watching for a
  // target, firing, and firing at a flyer (where the script has a list for it).
  static constexpr int32_t kStateIdle = 0;
  static constexpr int32_t kStateFiring = 5;
  static constexpr int32_t kStateWatching = 7;
  static constexpr int32_t kStateFiringAtAir = 13;
  // A launch action whose anchor is this name fires from the structure
  // itself; any other anchor names the child it fires from.
  static constexpr const char* kLaunchFromSelf = CombatEntity::kAnchorSelf;
  // The child that goes when the structure is destroyed (its weapon, say).
  static constexpr const char* kFallenChildName = "armed";
  static constexpr const char* kRangeIndicatorModel = "rangeindicator";

  // Category 2, and the cone record of the hit mode.
  void Init() override;

  // ---- battle ----
  // Full health, then the inventory bonus (unless switched off) and the
  // battle's structure health bonus (floored to whole health).
  void OnStart() override;
  // The script, then Think and the range indicator.
  void Step() override;
  // Once fallen only the script steps (a repair station's part ends there
  // too). A plain structure watching, whose searches found nothing near for
  // a few steps in a row, with no buff and its script at rest, steps to no
  // effect until an entry comes within its reach (the world's ReachWatch
  // wakes it) or one of its own wakes runs.
  bool StepIsIdle() const override;
  // State 4 takes the structure off the map.
  void EnterState() override;
  // A restored stage's structure gets the weapon its fall destroyed: when
  // it has no weapon child, the weapon prefab of the level (weaponPrefab,
  // then "_" and the level, from the model bundle) becomes that child, at
  // the structure's origin when attach is set, else where the prefab puts
  // it. Nothing without a weapon prefab name.
  void RebuildWeapon(bool attach, int32_t level);
  // The weapon child, made once (attached, as RebuildWeapon makes it) when
  // missing; null without a weapon prefab of that level. Previews show it.
  engine::GameObject* GetOrCreateAttachedPart(int32_t level);
  // The structure's weapon prefab, without its level; the prefab sets it.
  std::string weaponPrefab;
  void OnRemoved() override;
  // 17 fires, 20 changes the model (through the model-swap hook).
  bool OnScriptAction(const ScriptAction& action) override;

  // State 7 and the sensor of the structure's side, registered once.
  virtual void StartAttacking();
  // State 0 (a destroyed structure stays in 4); both sensors go.
  virtual void StopAttacking();
  // Scanning (7) turns to attacking (5, or 13 against air units when the
  // script has a list for it) once the sensor has a target in range, and
  // back when the target leaves reach or the structure is stunned. True
  // when the state changed.
  bool Think();
  // One shot at the current target from the action's launch point (with
  // damage unless the action's switch is off), or, without a target, the
  // area strike at the strike point when that mode is on.
  void Fire(const ScriptAction& action);
  bool IsStunned() { return IsDisabled(); }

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
  // The base damage (with the bonus of the battle's bonus structure type
  // when the base view's building of this entity's id is of that type),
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
  void SetRange(Fixed r) { range = r; }
  // 0 or less: no minimum.
  Fixed GetMinimumRange() const { return minimumRange; }
  void SetMinimumRange(Fixed r) { minimumRange = r; }
  // Area-strike mode: the shots go to this ground point.
  void SetStartPoint(FixedVector point) {
    hasStartPoint = true;
    startPoint = point;
  }
  // Where an area strike starts: its ground point and height.
  void SetStrikeOrigin(FixedVector point, Fixed height) {
    strikeOrigin = point;
    strikeHeight = height;
  }
  const std::shared_ptr<TargetSensor>& GetSecondarySensor() const { return seekerSensor; }
  const std::shared_ptr<TargetSensor>& GetPrimarySensor() const { return targetSensor; }

  // ---- view ----
  void ShowRangeRings();
  void HideRangeRings();
  void RefreshRangeRings() {
    HideRangeRings();
    ShowRangeRings();
  }
  // Shown while the range display is on, a sensor exists and the structure
  // scans or attacks; hidden while stunned.
  void StepRangeIndicator();
  void SetSelectionRing(bool on);
  // A shown selection drawn again (off, then on), with the current range.
  void RedrawSelection();
  engine::GameObject* GetRangeIndicator() const { return rangeIndicator_.Get(); }
  RangeRing* GetRangeRing() const { return rangeRing_.Get(); }
  RangeRing* GetInnerRing() const { return innerRing_.Get(); }
  engine::GameObject* GetSelectionRing() const { return selectionRing_.Get(); }
  // The structure's marker above it, the battle's structure-marker model:
  // made once when shown, destroyed when not (the campaign's first chapter
  // points the player at its defences). None while the model is missing.
  void SetMarkerShown(bool shown);
  engine::GameObject* GetMarker() const { return marker_.Get(); }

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
  SensorKind kind = SensorKind::Default;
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
  // Written with the area strike by the steering ability and its replay.
  FixedVector strikeOrigin;
  Fixed strikeHeight;
  engine::Ref<engine::GameObject> areaObject;
  // Shows the range indicator and rings while armed.
  bool showRange = false;
  // Skips the inventory health bonus.
  bool noInventoryBonus = false;

  std::shared_ptr<TargetSensor> seekerSensor;
  std::shared_ptr<TargetSensor> targetSensor;

 private:
  // Both sensors leave the world.
  void DropSensors();
  void ApplyHealthBonuses();
  void LaunchShot(const ScriptAction& action, bool withDamage, const engine::Vector3& from);
  void LaunchAreaStrike(const ScriptAction& action);
  engine::GameObject* EnsureRangeIndicator();
  void BeginRest() override;
  void EndRest() override;
  // Searches in a row that found nothing near: resting pays for its watch
  // only where that lasts.
  static constexpr int32_t kQuietSearchesToRest = 8;
  int32_t quietSearches_ = 0;
  bool watchingAtRest_ = false;
  // The ring object under the structure; its ring component, or null.
  RangeRing* AttachRing(engine::GameObject* ring);

  engine::Ref<engine::GameObject> rangeIndicator_;
  engine::Ref<RangeRing> rangeRing_;
  engine::Ref<RangeRing> innerRing_;
  engine::Ref<engine::GameObject> selectionRing_;
  engine::Ref<engine::GameObject> marker_;
  std::optional<StructureConeRecord> coneRecord_;
  std::optional<StructureLingeringConeRecord> lingeringConeRecord_;
};

// The movement layer a sensor sees on an entity: a unit's movement layer, a
// structure's layer value, 0 for anything else.
int32_t MovementLayerOf(const CombatEntity* entity);

}  // namespace game
