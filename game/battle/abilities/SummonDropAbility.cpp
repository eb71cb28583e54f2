/*
 * Drives a dropped unit from the sky to its dismissal, one phase per step. Step advances the timer
 * and hands over to Spawn, then Fall, then Land. Land restarts the timer, which from then on
 * counts from the landing and decides when the unit enters the world and when Expire dismisses it;
 * a second timer then delays the ability's own end. A failed spawn is repeated, and a unit lost in
 * the air leads back to spawning. OnDestroy clears up after a drop that is cut short.
 */
#include "game/battle/abilities/SummonDropAbility.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/math/Convert.h"
#include "engine/math/Quaternion.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/CombatDataLevel.h"
#include "game/data/GameDataRegistry.h"

namespace game {

void SummonDropAbility::Begin() {
  if (OwnUnit()) unitPrefabName = kOwnUnitPrefabName;
  if (CasterDown()) return;
  view->suspendsBattleWindow = false;
  BattleAbility::Begin();
  if (engine::MonoBehaviour* c = startDisabled.Get()) c->SetEnabled(false);
  const auto* casterUnit = dynamic_cast<const BattleUnit*>(caster.Get());
  // A null caster, or one that is not a BattleUnit, fails this test and keeps the standard
  // effects.
  if (BattleEntity::Present(casterUnit) &&
      casterUnit->commanderVariant != GameDataRegistry::Instance().GetCommanderDefaultVariant(kEffectCommander)) {
    startEffectName = kAltStartEffectName;
    landingEffectName = kAltLandingEffectName;
  }
  PlaySound(OwnUnit() ? kOwnStartSound : kStartSound);
  if (!startEffectName.empty()) PlaceEffect(startEffectName, targetWorldPosition, nullptr);
  timer = Fixed::Zero;
  removalTimer = Fixed::Zero;
  // The prefab's own source carries the drop's approach.
  auto* source = GetComponent<engine::AudioSource>();
  if (source != nullptr && GraphicsSettings::Instance().IsSoundOn()) source->Play();
}

void SummonDropAbility::Spawn() {
  if (unitPrefabName.empty()) return;
  // dropHeight is not reset here, so a unit spawned after another was lost in the air starts from
  // the height already reached.
  spawnPosition = {targetWorldPosition.x, dropHeight.ToFloat(), targetWorldPosition.z};
  const auto* prefab = engine::Resources::Load<engine::GameObject>(unitPrefabName);
  // A failed spawn is tried again on the next step.
  engine::GameObject* go =
      prefab != nullptr ? engine::Instantiate(prefab, spawnPosition, engine::Quaternion::identity) : nullptr;
  BattleUnit* spawned = go != nullptr ? go->GetComponent<BattleUnit>() : nullptr;
  if (spawned == nullptr) {
    // An object without a BattleUnit is removed, or each new try would leave another one in the
    // scene.
    if (go != nullptr) engine::Object::DestroyImmediate(go);
    return;
  }
  unit = spawned;
  go->transform()->SetEulerAngles({0.0f, -45.0f, 0.0f});
  spawned->fixedDamage = true;
  phase = Phase::Falling;
}

// dropHeight is the height aimed at; the unit covers only a dt-sized share of the gap to it per
// step. With steps of 1/64 s and the spawn on the first, the second has a timer of 2/64: the aim
// drops by 0.046875 to 19.953125 and the unit sinks by about 0.0007. The landing test reads the
// unit's own height, not the aim.
void SummonDropAbility::Fall() {
  BattleUnit* u = unit.Get();
  if (u == nullptr) {
    phase = Phase::Spawning;
    return;
  }
  engine::Transform* t = u->transform();
  if (t->localPosition().y < kLandingHeight) {
    phase = Phase::Landed;
    return;
  }
  // The fall speeds up as the timer grows.
  dropHeight = dropHeight - Fixed::MultiplyByFloat(timer, kFallAcceleration);
  const engine::Vector3 to{targetWorldPosition.x, dropHeight.ToFloat(), targetWorldPosition.z};
  t->SetLocalPosition(engine::Vector3::Lerp(t->localPosition(), to, BattleClock::GetDeltaTime().ToFloat()));
}

bool SummonDropAbility::SetupUnit() {
  BattleUnit* u = unit.Get();
  const CombatDataLevel* row = LevelRow();
  if (u == nullptr || row == nullptr || row->Amount <= Fixed::Zero) return false;
  lifetime = row->Duration;
  const int32_t troopRowId = engine::SaturateToInt32(row->Amount.ToFloat());
  const TroopType unitType = OwnUnit() ? kOwnUnitType : kUnitType;
  const bool preview = IsUnitScreenMode() && unitType == kUnitType;
  int32_t& counter = AbilityRegistry::Instance().entityIdCounters[0];
  // The id is only read here. The counter moves on once the host has accepted the unit, so a
  // failed set-up uses none up.
  const int32_t id = counter;
  if (!BattleHost::Current().SetUpSummonedUnit(*u, troopRowId, unitType, targetPoint, id, preview, level)) return false;
  ++counter;
  u->SetHealth(u->GetMaxHealth());
  BattleCommandLog::Instance().RegisterReplayEntity(u, id);
  landed = true;
  return true;
}

void SummonDropAbility::Land() {
  if (BattleUnit* u = unit.Get()) {
    u->transform()->SetPosition({targetWorldPosition.x, 0.0f, targetWorldPosition.z});
    u->transform()->SetRotation(engine::Quaternion::identity);
    const int32_t layer = BattleHost::Current().Scene().layers[kBattleLayerSlot];
    if (layer >= 0) u->gameObject()->SetLayer(layer);
  }
  const bool setUp = SetupUnit();
  if (!landingEffectName.empty()) PlaceEffect(landingEffectName, targetWorldPosition, nullptr);
  PlaySound(OwnUnit() ? kOwnLandingSound : kLandingSound);
  timer = Fixed::Zero;
  if (setUp) return;
  // Nothing to fight with: the drop ends after its landing instead of
  // landing again on every step.
  if (BattleUnit* u = unit.Get()) engine::Object::DestroyImmediate(u->gameObject());
  // landed is still false at this point, so OnDestroy will look for a unit to destroy; the cleared
  // reference leaves it none.
  unit.Reset();
  dismissed = true;
  AbilityRegistry::Instance().EndAbility(this);  // destroys this component: nothing may follow
}

void SummonDropAbility::Expire() {
  // Commander 15's unit is left registered and in its state; only the ability counts as dismissed
  // and goes.
  if (!OwnUnit()) {
    if (BattleUnit* u = unit.Get(); BattleEntity::Present(u)) {
      u->Unregister();
      if (u->GetState() != CombatEntity::kStateDead && u->GetState() != kStateDismissed)
        u->ChangeState(kStateDismissed);
    }
  }
  dismissed = true;
}

void SummonDropAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  timer = timer + dt;
  if (phase == Phase::Spawning) {
    Spawn();
    return;
  }
  if (phase == Phase::Falling) {
    Fall();
    return;
  }
  if (!landed) {
    Land();  // may end the ability: nothing may follow
    return;
  }
  // Tested before the activation: with a lifetime of 0 both fall due at 0.6 s, and the unit is
  // dismissed without having been registered.
  if (!dismissed && timer >= Fixed::AddFloat(lifetime, lingerTime)) Expire();
  if (!activated && !dismissed && Fixed::GreaterOrEqualFloat(timer, lingerTime)) {
    activated = true;
    if (BattleUnit* u = unit.Get(); BattleEntity::Present(u)) u->RegisterInWorld();
  }
  if (!dismissed) return;
  // The dismissal's own step already counts. 0.2 s is raw 409 and a step of 1/64 s raw 32, so the
  // 13th, at raw 416, is the first past it.
  removalTimer = removalTimer + dt;
  if (removalTimer > Fixed::FromFloat(kRemovalDelay)) {
    AbilityRegistry::Instance().EndAbility(this);  // destroys this component: nothing may follow
  }
}

void SummonDropAbility::OnDestroy() {
  // A summoned unit never outlives its ability (commander 15's aside); one
  // still falling is not a battle unit yet and goes with it.
  if (landed && !dismissed) Expire();
  if (!landed) {
    if (BattleUnit* u = unit.Get()) engine::Object::DestroyImmediate(u->gameObject());
  }
  BattleAbility::OnDestroy();
}

}  // namespace game
