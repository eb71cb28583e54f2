/*
 * Turns a damage skill's level data into damage messages or trap triggers. Each entry point first
 * looks up the level entry and gives up without one, except that an area call outside the trap
 * mode goes straight to the base class. Single target and splash both pass a base value through
 * ComputeAmount and deliver the result through Send, so the message switch governs both. Trap
 * triggering sends no damage; it changes the state of the traps in reach.
 */
#include "game/battle/units/DamageSkillData.h"

#include "engine/object/GameObject.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

namespace {

void Send(CombatEntity& e, const DamageMessage& message) {
  // With messages switched off the callers still run their lookups and range tests; only the
  // delivery is dropped.
  if (!BattleWorld::Instance().messagesEnabled) return;
  e.gameObject()->SendMessage(CombatEntity::kDamageMessage, message, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

void DamageSkillData::ApplyToTarget(CombatEntity* source, CombatEntity* target, const std::string& effectName,
                                    int32_t /*anchor*/, int32_t levelId) {
  const CombatDataLevel* level = FindLevelEntry(levelId);
  auto* unit = dynamic_cast<BattleUnit*>(source);
  // A null source also ends here, because dynamic_cast of a null pointer gives null.
  if (level == nullptr || unit == nullptr || !BattleEntity::Present(target)) return;
  const Fixed amount = ComputeAmount(unit->GetAttackDamage(), Fixed::Zero, level->Id);
  Send(*target, DamageMessage(amount, effectName, 1000, StatKey));
}

void DamageSkillData::ApplyAtPoint(CombatEntity* source, FixedVector point, const std::string& effectName,
                                   int32_t /*anchor*/, int32_t levelId) {
  const CombatDataLevel* level = FindLevelEntry(levelId);
  if (level == nullptr || level->DamageRadius <= Fixed::Zero) return;
  // In the unit screen the source is not looked at, so it may be null there; elsewhere it must be
  // a BattleUnit or nothing is hit.
  Fixed base = kUnitScreenBaseValue;
  if (!CombatDataRegistry::unitScreenMode) {
    auto* unit = dynamic_cast<BattleUnit*>(source);
    if (unit == nullptr) return;
    base = unit->GetAttackDamage();
  }
  const Fixed amount = ComputeAmount(base, Fixed::Zero, level->Id);
  const DamageMessage plain(amount, effectName, 1000, StatKey);
  DamageMessage boosted = plain;
  boosted.amount = Fixed::MultiplyByFloat(amount, static_cast<float>(level->BonusFactor));
  // The factor multiplies the amount: 100 with factor 3 sends 300. A factor of 0 makes the boosted
  // amount zero, but the test for above 0 then selects the plain message.
  const bool boostStructures = level->BonusMode == 3 && level->BonusFactor > 0;
  const bool boostUnits = level->BonusMode == 2 && level->BonusFactor > 0;
  const Fixed radius = level->DamageRadius;
  const Fixed r2 = Fixed::Multiply(radius, radius);
  auto sweep = [&](auto& list, const DamageMessage& message) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      const FixedVector p = e.GetPosition();
      if (FixedMath::Instance().WithinRange(point.x, point.y, p.x, p.y, radius, r2)) Send(e, message);
    });
  };
  BattleWorld& world = BattleWorld::Instance();
  // Side 1 skips this block and strikes only the side 3 list, side 0 strikes only the lists in
  // this block, and other values strike both.
  if (TargetSide != 1) {
    sweep(world.GetCategory2Sensors(), boostStructures ? boosted : plain);
    sweep(world.GetCategory1Records(), plain);
    sweep(world.GetCategory6Records(), plain);
    sweep(world.GetSide2Sensors(), boostUnits ? boosted : plain);
    if (Id == kDoubleWallStrikeId) sweep(world.GetCategory6Records(), plain);
    if (TargetSide == 0) return;
  }
  sweep(world.GetSide3Sensors(), plain);
}

void DamageSkillData::ApplyAround(CombatEntity* source, const std::string& effectName, int32_t anchor,
                                  int32_t levelId) {
  if (TargetMode != kTrapTriggerMode) {
    CombatDataEntry::ApplyAround(source, effectName, anchor, levelId);
    return;
  }
  const CombatDataLevel* level = FindLevelEntry(levelId);
  if (level == nullptr || !BattleEntity::Present(source)) return;
  // Passing false means traps with ignoreTrigger set go off too.
  TriggerTraps(source->GetPosition(), *level, false);
}

void DamageSkillData::TriggerTraps(FixedVector centre, const CombatDataLevel& level, bool spareIgnoring) {
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetCategory7Sensors(), [&](CombatEntity& e) {
    // Traps are reached from their edge.
    const Fixed reach = level.DamageRadius + Fixed::FromFloat(static_cast<float>(e.GetFootprintWidth()) * 0.5f);
    const FixedVector p = e.GetPosition();
    if (!FixedMath::Instance().InCircle(centre.x, centre.y, p.x, p.y, reach)) return;
    auto* trap = dynamic_cast<HiddenTrap*>(&e);
    if (!BattleEntity::Present(trap) || (spareIgnoring && trap->ignoreTrigger)) return;
    const int32_t state = trap->GetState();
    // Only these two states may move to fired, so a trap in another state is left as it is.
    if (state == HiddenTrap::kStateVisible || state == HiddenTrap::kStateHidden) trap->ChangeState(HiddenTrap::kStateFired);
  });
}

}  // namespace game
