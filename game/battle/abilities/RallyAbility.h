#pragma once
// Sends the attacking side's units to a point or against a building for a
// limited time. The target comes from the ability's target point: a
// building whose footprint covers it, a point on the outer band of a larger
// building moved onto its edge, or else the point itself with a small
// scatter box around it that stops short of nearby buildings. Every unit of
// the chosen group gets a move order tagged with the ability's order
// number, units that join later are ordered too, and at the end every unit
// still carrying this order is released. The subclasses choose the group.
//
// Outside the wave-defence mode the rally starts when its caster's carrier
// shot lands (the caster's event 7); there it starts at once. It records
// nothing of its own: command 8 recreates it and everything after follows
// from battle time, the carrier shot, BattleRandom and the world.

#include <cstdint>
#include <set>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/core/SensorKind.h"
#include "game/battle/core/FixedVector.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleUnit;
class CombatEntity;

class RallyAbility : public BattleAbility {
 public:
  enum class TargetKind : int32_t { None = 0, Entity = 1, Point = 2 };

  // The commander whose non-default variant shows the second marker.
  static constexpr int32_t kMarkerCommander = 7;
  // Carrier shots of this kind never start a rally.
  static constexpr int32_t kIgnoredShotKind = 131;
  // The sensor kind of the healer units, which air rallies pass over
  // outside the wave-defence mode.
  static constexpr SensorKind kHealerSensorKind = SensorKind::Healer;
  static constexpr float kEntityMarkerHeight = 2.8f;
  static constexpr float kPointMarkerHeight = 1.4f;
  static constexpr const char* kStartSounds[2] = {"rally_call", "rally_horn"};

  RallyAbility() { RunsByItself(); }

  int32_t orderNumber = 0;
  std::set<int32_t> orderedIds;
  engine::Ref<engine::GameObject> marker;
  Fixed duration = Fixed::FromRaw(600 * Fixed::kOneRaw);
  // How long it waits for its caster's shot, then the rally's own time.
  Fixed remaining = Fixed::FromRaw(300 * Fixed::kOneRaw);
  TargetKind targetKind = TargetKind::None;
  engine::Ref<CombatEntity> rallyTarget;
  FixedVector rallyPoint;
  Fixed xLower, xUpper, yLower, yUpper;

  void Begin() override;
  void Step() override;
  void OnDestroy() override;

  void OnCasterEvent(CombatEntity& raiser);
  void Apply();
  void FindTarget();
  void CheckEntity(CombatEntity& e);
  void FindScatterBounds();
  void NarrowBounds(CombatEntity& e);

  template <class Action>
  static void ForEachGroup1Unit(Action&& action);
  template <class Action>
  static void ForEachGroup2Unit(Action&& action);

  void OrderUnit(BattleUnit& u);
  void TryOrderUnit(BattleUnit& u);
  void ReleaseUnit(BattleUnit& u);

  // Makes this rally the owner of its group or groups.
  virtual void ClaimGroups() = 0;
  virtual std::string GetMarkerName(const engine::Vector3& markerPosition) const = 0;

  bool OwnsGroup1() const;
  bool OwnsGroup2() const;

 protected:
  // The first name, or the second for a live commander 7 in a variant other
  // than its default.
  std::string PickMarkerName(const char* first, const char* second) const;
};

// Group 1: the ground units of troop class 0.
class Class1RallyAbility : public RallyAbility {
 public:
  void ClaimGroups() override;
  std::string GetMarkerName(const engine::Vector3& markerPosition) const override;
};

// Both groups.
class AllClassRallyAbility : public RallyAbility {
 public:
  void ClaimGroups() override;
  std::string GetMarkerName(const engine::Vector3& markerPosition) const override;
};

// Group 2: the units of troop classes 1 and 2, ground and air.
class Class23RallyAbility : public RallyAbility {
 public:
  void ClaimGroups() override;
  std::string GetMarkerName(const engine::Vector3& markerPosition) const override;
};

}  // namespace game
