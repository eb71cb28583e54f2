/*
 * Lays one HiddenTrap when the ability begins and decides how that trap ends. Begin spawns and
 * places the trap, then ConfigureTrap gives it the level row's values and registers it. SetOff
 * fires the trap and ends the ability; it is reached from Step for a very short lifetime and from
 * OnCasterDied. OnDestroy removes a trap that was never fired.
 */
#include "game/battle/abilities/TrapLayingAbility.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/CombatDataLevel.h"
#include "game/data/PrefabSpawner.h"

namespace game {

void TrapLayingAbility::Begin() {
  BattleAbility::Begin();
  if (const CombatDataLevel* row = LevelRow()) {
    lifetime = row->Duration;
    amount = row->Amount;
  }
  CombatEntity* owner = caster.Get();
  casterId = BattleEntity::Present(owner) ? owner->GetId() : 0;
  if (!BattleEntity::Present(owner) || owner->GetState() == CombatEntity::kStateDead) return;
  engine::GameObject* spawned = PrefabSpawner::SpawnEffectC(kTrapPrefabName);
  trap = spawned != nullptr ? spawned->GetComponent<HiddenTrap>() : nullptr;
  if (HiddenTrap* t = trap.Get()) {
    t->SetPosition(targetPoint);
    t->transform()->SetPosition(targetWorldPosition);
    const int32_t layer = BattleHost::Current().Scene().layers[kTrapLayerSlot];
    // A negative slot value leaves the object on the layer its prefab came with.
    if (layer >= 0) t->gameObject()->SetLayer(layer);
    t->ignoreTrigger = true;
  }
  ConfigureTrap();
}

void TrapLayingAbility::ConfigureTrap() {
  const CombatDataLevel* row = LevelRow();
  if (row == nullptr) return;
  lifetime = row->Duration;
  HiddenTrap* t = trap.Get();
  if (t == nullptr) return;
  t->SetRange(row->Param1);
  t->SetAreaRadius(row->Radius);
  t->SetDamage(row->Amount);
  t->targetLayers = kTrapTargetLayers;
  t->damageKind = kTrapDamageKind;
  t->updateGroup = kTrapUpdateGroup;
  t->ChangeState(0);
  // The after-spawn set-up: waiting unseen, with its trigger sensor.
  t->Register();
  t->targetIsSeeker = true;
}

void TrapLayingAbility::Step() {
  BattleAbility::Step();
  // The lifetime is compared, not counted down: a level with 20 s never passes this test, one with
  // 0.05 s passes it in the first step.
  if (ended || !Fixed::LessThanFloat(lifetime, kShortestLifetime)) return;
  // Without a trap (no caster at the cast) the ability waits, inert, for
  // the battle's end.
  if (!trap) return;
  SetOff();
}

void TrapLayingAbility::OnCasterDied() { SetOff(); }

void TrapLayingAbility::SetOff() {
  // A trap already destroyed stays so.
  HiddenTrap* t = trap.Get();
  // The trap must be fired before EndAbility, because OnDestroy destroys a trap that is not in the
  // fired state.
  if (BattleEntity::Present(t) && t->GetState() != CombatEntity::kStateDead) t->ChangeState(HiddenTrap::kStateFired);
  ended = true;
  AbilityRegistry::Instance().EndAbility(this);  // destroys this component: nothing may follow
}

void TrapLayingAbility::OnDestroy() {
  BattleAbility::OnDestroy();
  HiddenTrap* t = trap.Get();
  if (BattleEntity::Present(t) && t->GetState() != HiddenTrap::kStateFired) t->DestroySelf();
}

}  // namespace game
