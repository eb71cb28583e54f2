#pragma once
// The base of the battle's sensors. A sensor is at the same time its
// owner's entry in the world's registration lists (what the other side's
// sensors find) and the owner's search for a target in range among the
// lists of the opposite kind. The virtual operations have trivial forms
// here; each sensor class gives its own.
//
// A squared distance is always Multiply(dx, dx) + Multiply(dy, dy) of the two
// ground positions, compared with a squared range without a root. Present
// means not null and not destroyed.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/core/SensorKind.h"
#include "game/battle/core/TargetGrid.h"
#include "game/battle/core/WorldRegistration.h"

namespace game {

class UnitSensor;

class TargetSensor : public WorldRegistration {
 public:
  // Search result codes.
  static constexpr int32_t kStateNone = 0;
  static constexpr int32_t kStateMapObjectOutOfRange = 1;
  static constexpr int32_t kStateMapObjectInRange = 2;
  static constexpr int32_t kStateSighted = 3;
  static constexpr int32_t kStateInRange = 4;
  // "No candidate yet" for nearest and lowest searches: 999999.0.
  static constexpr Fixed kNoCandidate = Fixed::FromRaw(2047997952);

  // ---- virtual operations ----
  // The sensor as a unit's hunting sensor (UnitSensor and its kinds), or
  // nullptr: the units' steps ask every tick, and a type lookup costs more.
  virtual UnitSensor* AsUnitSensor() { return nullptr; }
  virtual void Reset();
  virtual CombatEntity* GetTarget() const { return nullptr; }
  virtual CombatEntity* GetSightedTarget() const { return nullptr; }
  virtual void Search() {}
  // The grid cells of the owner's reach when the last search found nothing
  // in them, so chose nothing (the owner may rest till an entry comes into
  // one: ReachWatch); null otherwise, and for kinds that search otherwise.
  virtual const TargetGrid::Span* QuietReach() const { return nullptr; }
  virtual bool IsNewMapObjectCloser(Fixed /*ownX*/, Fixed /*ownY*/, Fixed /*oldX*/, Fixed /*oldY*/, Fixed /*newX*/,
                                    Fixed /*newY*/) {
    return false;
  }
  virtual bool ValidateSighted() { return false; }
  virtual bool SightedInRange() { return false; }
  virtual bool ValidateTarget() { return false; }
  virtual bool TargetInRange() { return false; }
  virtual bool ValidateMapObject() { return false; }
  virtual bool MapObjectInRange() { return false; }

  // ---- plain operations ----
  int32_t GetState() const { return state; }
  int32_t GetTargetLayers() const { return targetLayers; }
  void SetTargetLayers(int32_t layers) { targetLayers = layers; }
  CombatEntity* GetSightedField() const { return sighted_.Get(); }
  CombatEntity* GetAuxiliary() const { return auxiliary_.Get(); }
  Fixed GetRange() const { return range_; }
  Fixed GetRangeSquared() const { return rangeSquared_; }
  // The range only: the squared range keeps the value the constructor
  // computed.
  void SetRange(Fixed range) { range_ = range; }
  // Makes hidden entities of the other side inside this detector's range
  // targetable again (the world's stealth pass).
  void RevealHidden();

  // The owner's sensor kind at registration.
  SensorKind kind = SensorKind::Default;
  // Also listed among the hidden entities (world list 13 or 14).
  bool hidden = false;
  // Registered as a seeker (hunts the targets); decides the lists searched.
  bool seeker = true;
  bool mapObjectTargeting = false;
  bool mapObjectReporting = true;
  // Listed among the detectors (world list 11).
  bool detector = false;
  int32_t state = kStateNone;
  // 0 ground only, 1 air only, 2 ground then air, 3 air then ground.
  int32_t targetLayers = 0;

 protected:
  TargetSensor(CombatEntity* owner, Fixed range);

  // The state code after a search: 4 target present, 3 sighted present, 0.
  void SetStateFromResult();
  // The squared distance from the owner to an entity.
  Fixed SquaredDistanceTo(const BattleEntity* other) const;
  // Box and circle test from the owner with this sensor's range.
  bool WithinRangeOf(const BattleEntity* other) const;
  CombatEntity* Owner() const { return entity.Get(); }

  Fixed range_;
  Fixed rangeSquared_;
  engine::Ref<CombatEntity> sighted_;
  engine::Ref<CombatEntity> target_;
  engine::Ref<CombatEntity> auxiliary_;
};

// A squared ground distance between two points.
inline Fixed SquaredDistance(FixedVector a, FixedVector b) {
  const Fixed dx = a.x - b.x;
  const Fixed dy = a.y - b.y;
  return Fixed::Multiply(dx, dx) + Fixed::Multiply(dy, dy);
}

// The sensor as a hunting sensor; nullptr for none or another kind.
inline UnitSensor* HuntingSensorOf(TargetSensor* sensor) {
  return sensor != nullptr ? sensor->AsUnitSensor() : nullptr;
}

}  // namespace game
