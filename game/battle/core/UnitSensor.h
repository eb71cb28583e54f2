#pragma once
// The sensor of battle units (category 3) other than healers, and the base of
// the commanders' sensor. Targets are reached from their edge (a target
// radius), and distance bands weight targets others engage and buildings, so
// units gather on the same targets and prefer armed structures to buildings.
// Long-range units only note a wall that blocks their way as pending and take
// it later; a previous target ties the current choice to its validity; a
// guard area keeps seeker units near their post.
//
// The circle test with radius r: squared distance at most Multiply(r, r),
// without the box step.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/battle/core/BattleItemRegistry.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/TargetSensor.h"
#include "game/data/BattleSettingsValues.h"

namespace game {

class UnitSensor : public TargetSensor {
 public:
  UnitSensor* AsUnitSensor() override { return this; }
  // The band settings are class-wide; the battle settings table overwrites
  // them on every load (they are BattleSettingsValues').
  static inline Fixed& BandBase1 = BattleSettingsValues::BandBase1;
  static inline Fixed& BandBase2 = BattleSettingsValues::BandBase2;
  static inline Fixed& BandBase3 = BattleSettingsValues::BandBase3;
  static inline Fixed& BandBase4 = BattleSettingsValues::BandBase4;
  static inline Fixed& BandBase5 = BattleSettingsValues::BandBase5;
  static inline Fixed& BandScaleThreshold = BattleSettingsValues::BandScaleThreshold;
  static inline Fixed& BandScaleFactor = BattleSettingsValues::BandScaleFactor;
  static inline bool& WeightingEnabled = BattleSettingsValues::WeightingEnabled;
  // A sensor of at least this range only notes a blocking wall as pending.
  static inline Fixed& LongRangeLimit = BattleSettingsValues::LongRangeLimit;
  static inline Fixed& EngagedWeightNear = BattleSettingsValues::EngagedWeightNear;
  static inline Fixed& EngagedWeightMid = BattleSettingsValues::EngagedWeightMid;
  static inline Fixed& EngagedWeightFar = BattleSettingsValues::EngagedWeightFar;
  static inline Fixed& BuildingWeightNear = BattleSettingsValues::BuildingWeightNear;
  static inline Fixed& BuildingWeightMid = BattleSettingsValues::BuildingWeightMid;
  // The id entry of a recorded target list that is followed by a pair.
  static constexpr int32_t kPairMarker = -10000;

  UnitSensor(CombatEntity* owner, int32_t targetLayers_, SensorKind kind_, Fixed range);

  Fixed GetTargetRadius() const { return targetRadius_; }
  bool HasFixedRadius() const { return fixedRadius_; }
  Fixed GetBandLimit(int index) const { return bandLimits_[index - 1]; }  // 1 to 5

  // ---- overrides ----
  // Also forgets the pending and previous targets; the radius becomes 0.
  void Reset() override;
  CombatEntity* GetTarget() const override { return target_.Get(); }
  CombatEntity* GetSightedTarget() const override { return sighted_.Get(); }
  void Search() override;
  bool ValidateSighted() override;
  bool SightedInRange() override;
  bool ValidateTarget() override;
  bool TargetInRange() override;

  // ---- own operations ----
  // Takes the entity as the sensor's choice; true when it is in range.
  bool SetTarget(CombatEntity* entity);
  // A wall on the owner's way: long-range sensors note it as pending and
  // answer false; others take it at once (opening its cells).
  bool OfferBlockingTarget(CombatEntity* entity);
  // Takes the pending wall when it is in reach, else resets; false then.
  bool SwitchToPending();
  // Locks the entity named at the index of a recorded id list; false outside
  // the list. Negative ids name units by their battle id, others placed
  // entities; kPairMarker is followed by a primary and a previous id.
  bool TakeRecordedTargets(const std::vector<int32_t>* ids, int32_t index);
  CombatEntity* GetPreviousTarget() const { return previousTarget_.Get(); }
  CombatEntity* GetPendingTarget() const { return pendingTarget_.Get(); }
  void SetGuard(CombatEntity* entity, Fixed radius) {
    guardEntity_ = entity;
    guardRadius_ = radius;
  }
  CombatEntity* GetGuardEntity() const { return guardEntity_.Get(); }
  Fixed GetGuardRadius() const { return guardRadius_; }
  // True without a live guard post, else within range + radius of it.
  bool IsWithinGuard(Fixed x, Fixed y) const;
  bool IsSightedWithinGuard() const;
  bool IsLocked() const { return locked_; }
  void Lock() { locked_ = true; }
  // Unlike SetRange, also the squared range.
  void SetRangeAndSquare(Fixed range) {
    range_ = range;
    rangeSquared_ = Fixed::Multiply(range, range);
  }
  // The nearest targetable candidate of the sensor's two lists within the
  // radius of its owner (the first of equals); null for none.
  CombatEntity* NearestCandidate(Fixed radius) const;
  Fixed EngagedWeight(Fixed d2) const;
  Fixed BuildingWeight(Fixed d2) const;

  // ---- map items ----
  // While the item search is on, a search also looks for the nearest
  // unclaimed live item of the battle's item registry: one within range
  // gives state 2, one further off state 1, whatever the targets.
  void SetItemSearch(bool on) { itemSearch_ = on; }
  bool IsItemSearchOn() const { return itemSearch_; }
  // The item the last search found; null for none.
  const std::shared_ptr<BattleMapItem>& GetMapItem() const { return item_; }
  // Whether the offered item is nearer to (x, y) than the current one.
  static bool IsItemBetter(FixedVector own, const BattleMapItem& current, const BattleMapItem& offered);

 protected:
  // Target radius = half the entity's footprint width, unless fixed.
  void DeriveRadius(const CombatEntity* entity);
  bool InCircle(const BattleEntity* entity, Fixed radius) const;
  bool PreviousTargetLost();
  void SearchAsSeeker();
  void SearchDefault();
  // The preferred-target search of the owner's targeting kind (its attack
  // mode), falling back to the default search when it sighted nothing;
  // kind 6 never falls back.
  void SearchByKind();
  // Returns the best squared distance it reached (the later passes go on
  // from it).
  Fixed SearchUnitsOnly();
  void SearchUnitsThenArmedStructures();
  void SearchWalls();
  void SearchWallFlaggedBuildings();
  void SearchTriggers();
  void SearchSecondFlaggedBuildings();
  void SearchCommanders();
  // Sighted = the entity, its radius derived; in reach of range plus that
  // radius it becomes the target too.
  void TakeWithRadius(CombatEntity* e, Fixed d2);
  // Building records whose map structure passes the flag test, engaged
  // ones weighted; true when one was taken (and marked engaged).
  template <class Flagged>
  bool SearchFlaggedBuildings(Flagged flagged);
  // The two candidate lists of this sensor's side (either may be none).
  BattleWorld::SensorList* FirstList() const;
  BattleWorld::SensorList* SecondList() const;
  void TakeRecordedTarget(int32_t id, bool primary);

  Fixed targetRadius_;
  // Kind 4: the radius is never derived from a target.
  bool fixedRadius_ = false;
  Fixed bandLimits_[5];
  engine::Ref<CombatEntity> pendingTarget_;
  engine::Ref<CombatEntity> previousTarget_;
  engine::Ref<CombatEntity> guardEntity_;
  Fixed guardRadius_;
  bool locked_ = false;
  bool itemSearch_ = false;
  std::shared_ptr<BattleMapItem> item_;

  void SearchItems();
};

// The sensor of commanders (category 4): the nearest candidate inside its
// range, else the engaged registrations, armed structures and buildings it
// reaches with their edge.
class CommanderSensor : public UnitSensor {
 public:
  using UnitSensor::UnitSensor;
  void Search() override;
  // Takes a live entity as sighted and target, whatever its distance; the
  // state code stays. Always true.
  bool SetTarget(CombatEntity* entity);
};

}  // namespace game
