/*
 * Sets a decoy where the caster's shot lands, sends units of sides 2 and 3 towards it, then blasts
 * the surroundings and removes it. Begin hooks the landing event on the caster; the landing spawns
 * the decoy, draws the units and starts the timer. Step runs everything after that from the timer
 * alone: drawing newcomers, one blast, the end. An order number taken at Begin marks the move
 * orders of this cast, so OnDestroy can release just the units that still follow it.
 */
#include "game/battle/abilities/DecoyAbility.h"

#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/CombatDataLevel.h"

namespace game {

namespace {

// The event a landing shot raises on itself.
constexpr int32_t kLandedEvent = 7;

template <class List, class Visit>
void ForEachLiveUnit(List& list, Visit&& visit) {
  // By index against the live size: an order may change the lists.
  for (size_t i = 0; i < list.size(); ++i) {
    auto* unit = list[i] ? dynamic_cast<BattleUnit*>(list[i]->Entity()) : nullptr;
    if (BattleEntity::Present(unit)) visit(*unit);
  }
}

}  // namespace

template <class Action>
void DecoyAbility::ForEachUnit(Action&& action) {
  BattleWorld& world = BattleWorld::Instance();
  ForEachLiveUnit(world.GetSide2Sensors(), action);
  ForEachLiveUnit(world.GetSide3Sensors(), action);
}

void DecoyAbility::Begin() {
  view->suspendsBattleWindow = false;
  BattleAbility::Begin();
  // Counted up before use, which keeps the number apart from the 0 that ReleaseUnit writes to
  // clear an order.
  orderNumber = ++AbilityRegistry::Instance().orderCounter;
  if (CombatEntity* c = caster.Get(); BattleEntity::Present(c)) {
    // Drops handlers already on the caster for this event, so one landing is not answered twice.
    c->ClearEventHandlers(kLandedEvent);
    // The handler stays with the caster and may outlive the ability; through the Ref a late
    // landing finds nothing and does nothing.
    const engine::Ref<DecoyAbility> self(this);
    c->AddEventHandler(kLandedEvent, [self](CombatEntity& raiser) {
      if (DecoyAbility* decoyAbility = self.Get()) decoyAbility->OnCasterLanded(raiser);
    });
  }
  if (const CombatDataLevel* row = LevelRow()) {
    blastRadius = row->DamageRadius;
    blastDamage = row->Amount;
  }
  blasted = false;
  StartCoroutine(PlayStartSound());
}

engine::IEnumerator DecoyAbility::PlayStartSound() {
  // The engine's generator: the choice only reaches the player's ears.
  return PlaySoundAfter(kStartSoundPrefix + std::to_string(engine::Random::Range(0, 2)), kStartSoundDelay);
}

void DecoyAbility::OnCasterLanded(CombatEntity& raiser) {
  if (!BattleEntity::Present(dynamic_cast<BattleProjectile*>(&raiser))) return;
  if (!BattleEntity::Present(decoy.Get())) SpawnDecoy();
  // Every unit again, also those drawn before.
  ForEachUnit([this](BattleUnit& u) { DrawUnit(u); });
  // Units are drawn until the timer has fallen to kBlastLead, that is for kDrawTime; the rest of
  // the time runs from the blast to the end.
  timer = kDrawTime + kBlastLead;
}

void DecoyAbility::SpawnDecoy() {
  engine::GameObject* go = BattleUnit::SpawnEffectWithValue(kDecoyPrefab, 0);
  auto* unit = go != nullptr ? go->GetComponent<BattleUnit>() : nullptr;
  if (unit == nullptr) {
    if (go != nullptr) engine::Object::DestroyImmediate(go);
    return;
  }
  unit->transform()->SetLocalEulerAngles({0.0f, kDecoyYaw, 0.0f});
  unit->fixedDamage = true;
  // An id of the ability units' range: the replay casts the ability again
  // and so gives the decoy the recorded battle's id.
  const int32_t id = AbilityRegistry::Instance().spawnCounter++;
  if (!BattleHost::Current().SetUpAbilityUnit(*unit, TroopIndex(kDecoyType), kDecoyType, targetPoint, id,
                                              kDecoyLevel)) {
    // No half-made unit enters the battle.
    engine::Object::DestroyImmediate(go);
    return;
  }
  // Registered only after the set-up has succeeded, and filled to the maximum health that set-up
  // gave it.
  unit->RegisterInWorld();
  unit->SetHealth(unit->GetMaxHealth());
  BattleCommandLog::Instance().RegisterReplayEntity(unit, id);
  decoy = unit;
}

void DecoyAbility::DrawUnit(BattleUnit& unit) {
  unit.ChangeState(BattleUnit::kStateThinking);
  // Noted even when there is no living decoy to walk to: the steps then leave the unit alone, and
  // only another landing draws it again.
  drawnIds.insert(unit.GetId());
  BattleUnit* d = decoy.Get();
  if (BattleEntity::Present(d) && d->GetState() != CombatEntity::kStateDead) {
    unit.SetMoveTarget(orderNumber, d, targetPoint, true);
  }
}

// Called on each step of the drawing time, so units that appear after the landing are drawn too,
// while those already noted are not made to think again.
void DecoyAbility::TryDrawUnit(BattleUnit& unit) {
  if (!drawnIds.contains(unit.GetId())) DrawUnit(unit);
}

void DecoyAbility::ReleaseUnit(BattleUnit& unit) {
  // Only the order decides: a unit now walking for another decoy or rally
  // keeps that order.
  if (unit.HasMoveOrder() != orderNumber) return;
  unit.SetMoveTarget(0, nullptr, FixedVector::Zero, false);
  unit.ChangeState(BattleUnit::kStateThinking);
}

// The timer has three stretches: above kBlastLead units are drawn, from kBlastLead down to zero
// the blast goes off once, and below zero the ability ends. A timer exactly at kBlastLead already
// blasts, and one exactly at zero does not end yet.
void DecoyAbility::Step() {
  timer = timer - BattleClock::GetDeltaTime();
  if (timer < Fixed::Zero) {
    AbilityRegistry::Instance().EndAbility(this);  // destroys this component: nothing may follow
    return;
  }
  if (timer > kBlastLead) {
    if (BattleEntity::Present(decoy.Get())) ForEachUnit([this](BattleUnit& u) { TryDrawUnit(u); });
    return;
  }
  if (blasted) return;
  BattleWorld& world = BattleWorld::Instance();
  Blast(world.GetCategory6Records());
  Blast(world.GetSide3Sensors());
  Blast(world.GetSide2Sensors());
  Blast(world.GetCategory1Records());
  Blast(world.GetCategory2Sensors());
  blasted = true;
  AbilityRegistry::Instance().SpawnEffect(kBlastEffect, targetWorldPosition, engine::Quaternion::identity);
  // After the blast has gone through the lists, so they still contain the decoy then. The drawn
  // units keep their orders until OnDestroy.
  KillDecoy();
}

template <class List>
void DecoyAbility::Blast(List& list) {
  // A copy: a hit may change the list.
  const std::vector<typename List::value_type> registrations(list.begin(), list.end());
  const Fixed r2 = Fixed::Multiply(blastRadius, blastRadius);
  DamageMessage hit(blastDamage, std::string(), 1000, 2);
  hit.detachHitEffect = false;
  for (const auto& registration : registrations) {
    CombatEntity* e = registration ? registration->Entity() : nullptr;
    // Checked for each entry in turn, because an earlier hit in this same loop may have removed
    // the entity.
    if (!BattleEntity::Present(e)) continue;
    const FixedVector p = e->GetPosition();
    if (!FixedMath::Instance().WithinRange(targetPoint.x, targetPoint.y, p.x, p.y, blastRadius, r2)) continue;
    if (e->GetHealth() <= Fixed::Zero || e->GetState() == CombatEntity::kStateDead) continue;
    // An entity with no receiver for the message is passed over without an error.
    e->gameObject()->SendMessage(CombatEntity::kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void DecoyAbility::KillDecoy() {
  if (BattleUnit* d = decoy.Get(); BattleEntity::Present(d)) {
    // Out of the world and gone; the decoy's end is no death.
    d->Unregister();
    engine::Object::DestroyImmediate(d->gameObject());
  }
  decoy.Reset();
  // Plays even if the decoy was already gone.
  PlayClipOnce(BattleHost::Current().Scene().audio, blastSound);
}

void DecoyAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  if (engine::GameObject* go = prefabObject.Get()) engine::Object::DestroyImmediate(go);
  prefabObject.Reset();
  drawnIds.clear();
  // Walks the units registered now, not the noted ids; the order number sorts out which of them
  // this cast still leads.
  ForEachUnit([this](BattleUnit& u) { ReleaseUnit(u); });
}

}  // namespace game
