/*
 * Raises the attack damage of the commanders present in the side 2 target list, and gives it back
 * when the time runs out or the ability is destroyed. Begin loads the level before it boosts,
 * because the raise needs the percentage; Step then counts down, and OnDestroy covers an early
 * end. Overlapping boosts find each other through the registry's active list. No boost undoes its
 * own raise by arithmetic: the one that ends starts from the saved damage and applies the boosts
 * still running again.
 */
#include "game/battle/abilities/AttackBoostAbility.h"

#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/CombatDataLevel.h"

namespace game {

namespace {

// The live commander of a ground registration; null for any other entity.
CommanderUnit* CommanderOf(CombatEntity& e) {
  auto* u = dynamic_cast<CommanderUnit*>(&e);
  return BattleEntity::Present(u) ? u : nullptr;
}

}  // namespace

// Multiplies before it divides: damage 40 at 50 percent gives 2000, then 20, so the result is 60.
Fixed AttackBoostAbility::Raised(Fixed damage, Fixed percent) {
  return damage + Fixed::DivideByFloat(Fixed::Multiply(damage, percent), 100.0f);
}

void AttackBoostAbility::PlayStartSound() { PlaySound(kSoundName); }

void AttackBoostAbility::LoadLevel() {
  if (const CombatDataLevel* row = LevelRow()) {
    remaining = row->Duration;
    percent = row->Amount;
  }
}

std::vector<AttackBoostAbility*> AttackBoostAbility::OtherRunningBoosts() const {
  std::vector<AttackBoostAbility*> others;
  for (const auto& ref : AbilityRegistry::Instance().GetActive()) {
    // The cast gives null for an ability of another type and for an empty reference, so both are
    // passed over.
    auto* other = dynamic_cast<AttackBoostAbility*>(ref.Get());
    if (other != nullptr && other != this && !other->restored) others.push_back(other);
  }
  return others;
}

void AttackBoostAbility::Boost() {
  const std::vector<AttackBoostAbility*> others = OtherRunningBoosts();
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetSide2Targets(), [&](CombatEntity& e) {
    CommanderUnit* u = CommanderOf(e);
    if (u == nullptr) return;
    // A commander another boost holds keeps the damage that boost saved
    // before it raised it: the one every boost gives back.
    Fixed saved = u->GetAttackDamage();
    for (const AttackBoostAbility* other : others) {
      if (other->SavedDamageOf(u, saved)) break;
    }
    boostedUnits.emplace_back(u);
    boostedIds.push_back(u->commanderId);
    savedDamages.push_back(saved);
    u->fixedDamage = true;
    // The raise works on the current damage, not the saved one, so overlapping boosts compound:
    // with two at 50 percent, 40 becomes 60 and then 90, while both have saved 40.
    u->SetAttackDamage(Raised(u->GetAttackDamage(), percent));
  });
}

void AttackBoostAbility::Begin() {
  BattleAbility::Begin();
  PlayStartSound();
  LoadLevel();
  Boost();
}

// Leaves damage untouched when the unit is not found. Boost relies on this: its saved value stays
// the unit's current damage when no other boost holds the unit.
bool AttackBoostAbility::SavedDamageOf(const CommanderUnit* unit, Fixed& damage) const {
  for (size_t i = 0; i < boostedUnits.size(); ++i) {
    if (boostedUnits[i].Get() == unit) {
      damage = savedDamages[i];
      return true;
    }
  }
  return false;
}

void AttackBoostAbility::Restore() {
  if (restored) return;
  // Set before the work so that the call from OnDestroy, after Step has already restored, does
  // nothing. It also takes this boost out of the lists other boosts build.
  restored = true;
  const std::vector<AttackBoostAbility*> others = OtherRunningBoosts();
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetSide2Targets(), [&](CombatEntity& e) {
    CommanderUnit* u = CommanderOf(e);
    Fixed damage;
    if (u == nullptr || !SavedDamageOf(u, damage)) return;
    // The boosts still running on the unit raise it again, in their order.
    Fixed unused;
    for (const AttackBoostAbility* other : others) {
      if (other->SavedDamageOf(u, unused)) damage = Raised(damage, other->percent);
    }
    u->SetAttackDamage(damage);
  });
}

void AttackBoostAbility::ShowEffect(CommanderUnit& unit) {
  engine::GameObject* model = unit.GetModel();
  if (model == nullptr) return;
  if (engine::GameObject* effect = PlaceEffect(effectName, GroundPosition(unit.GetPosition()), model)) {
    effects.emplace_back(effect);
  }
}

void AttackBoostAbility::ShowEffects() {
  effectsShown = true;
  for (size_t i = boostedUnits.size(); i-- > 0;) {
    CommanderUnit* u = boostedUnits[i].Get();
    if (BattleEntity::Present(u) && u->GetState() != CombatEntity::kStateDead) ShowEffect(*u);
  }
}

void AttackBoostAbility::HideEffects() {
  for (const auto& ref : effects) {
    if (engine::GameObject* effect = ref.Get()) effect->SetActive(false);
  }
}

void AttackBoostAbility::Step() {
  remaining = remaining - BattleClock::GetDeltaTime();
  // The comparison is strict: 1 s at 64 steps per second reaches zero on the 64th step and ends
  // there.
  if (remaining > Fixed::Zero) {
    if (!effectsShown) ShowEffects();
    return;
  }
  Restore();
  HideEffects();
  AbilityRegistry::Instance().EndAbility(this);  // destroys this component: nothing may follow
}

void AttackBoostAbility::OnDestroy() {
  // The registry's reset ends a boost early: the damage goes back then too.
  Restore();
  BattleAbility::OnDestroy();
  for (size_t i = effects.size(); i-- > 0;) {
    if (engine::GameObject* effect = effects[i].Get()) engine::Object::DestroyImmediate(effect);
  }
  effects.clear();
}

}  // namespace game
