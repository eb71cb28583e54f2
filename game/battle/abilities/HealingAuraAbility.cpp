#include "game/battle/abilities/HealingAuraAbility.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/HealingZoneAbility.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

void HealingAuraAbility::HealArea(BattleWorld::SensorList& list, FixedVector point, Fixed radius, Fixed amount) {
  HealingZoneAbility::HealEntities(list, point, radius, amount);
}

void HealingAuraAbility::Begin() {
  suspendsBattleWindow = false;
  BattleAbility::Begin();
  StartCoroutine(PlaySoundAfter(kSoundName, kSoundDelay));
  HealingZoneAbility::ReadHealLevel(LevelRow(), healAmount, radius, duration, tickInterval);
  elapsed = Fixed::Zero;
  started = false;
}

void HealingAuraAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  elapsed = elapsed + dt;
  if (elapsed >= Fixed::AddFloat(Fixed::AddFloat(duration, startDelayA), startDelayB) || CasterLost() || CasterDown()) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  if (!Fixed::GreaterOrEqualFloat(elapsed, startDelayA + startDelayB)) return;
  if (!started) {
    CombatEntity* c = caster.Get();
    if (engine::GameObject* effect = PlaceEffect(auraEffectName, targetWorldPosition, c->gameObject())) {
      effect->transform()->SetLocalPosition({});
      HealingZoneAbility::SizeZoneEffect(effect, radius);
      auraEffect = effect;
    }
    started = true;
    tickTimer = Fixed::FromRaw(Fixed::kOneRaw);
  }
  tickTimer = tickTimer + dt;
  if (tickTimer < tickInterval) return;
  tickTimer = tickTimer - tickInterval;
  if (radius <= Fixed::Zero) return;
  BattleWorld& world = BattleWorld::Instance();
  if (IsUnitScreenMode()) {
    HealArea(world.GetSide2Sensors(), targetPoint, radius, healAmount);
  } else {
    HealArea(world.GetSide2Targets(), targetPoint, radius, healAmount);
    HealArea(world.GetWithdrawnTargets(), targetPoint, radius, healAmount);
  }
}

void HealingAuraAbility::OnDestroy() {
  if (engine::GameObject* e = auraEffect.Get()) engine::Object::DestroyImmediate(e);
  auraEffect.Reset();
  BattleAbility::OnDestroy();
}

}  // namespace game
