#pragma once
// What a projectile reads from the unit that fires it, taken once per
// launch through CombatEntity::GetUnitShotValues (units override it; other
// entities fire no unit shots). Accuracy and critical chance come with their
// buffs and within the battle's bounds, as the unit's own getters give them.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/core/Fixed.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class CombatEntity;

// A shooter's unit kind code (`UnitShotValues::unitKindCode`); only the
// codes the projectile tests are named.
enum class UnitKindCode : int32_t {
  None = 0,
  MarkPlanter = 202,     // plants the structure mark with its hits
  MarkPlanterToo = 402,  // plants it as 202 does; no other role shows
};

struct UnitShotValues {
  Fixed areaRadius;
  int32_t hitMode = 0;
  // 0 makes the unit's shots instant.
  int32_t motionKind = 0;
  int32_t damageKind = 0;
  int32_t bonusKind = 0;
  Fixed bonusFactor = Fixed::FromRaw(Fixed::kOneRaw);
  Fixed accuracy;
  Fixed criticalChance;
  // The factor aimed shots carry.
  Fixed storedBonusFactor = Fixed::FromRaw(Fixed::kOneRaw);
  UnitKindCode unitKindCode = UnitKindCode::None;
  // Area passes use twenty times the radius while this unit is struck.
  bool wideHit = false;
  // The unit shoots at its focus entity, and area hits move that focus.
  bool focus = false;
  // The unit carries the component that picks its focus target.
  bool hasFocusPicker = false;
  engine::Ref<CombatEntity> focusEntity;
  // Where shots of a focus unit start from.
  engine::Ref<engine::Transform> muzzle;
  // The chained shot's own target while it lives (type 14's second shot).
  engine::Ref<CombatEntity> chainTarget;
};

}  // namespace game
