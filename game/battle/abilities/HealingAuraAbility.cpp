/*
 * Waits out the two start delays, then heals around a fixed point through the shared HealTicks
 * while its effect hangs on the caster. Begin resets the state and reads the level's values, Step
 * drives everything from one elapsed clock, and OnDestroy takes the effect away.
 */
#include "game/battle/abilities/HealingAuraAbility.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/HealingZoneAbility.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

void HealingAuraAbility::Begin() {
  view->suspendsBattleWindow = false;
  BattleAbility::Begin();
  StartCoroutine(PlaySoundAfter(kSoundName, kSoundDelay));
  heal.Read(LevelRow());
  elapsed = Fixed::Zero;
  started = false;
}

void HealingAuraAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  elapsed = elapsed + dt;
  // The duration counts from the end of the delays: with 5 s and two delays of 0.5 s it ends at
  // 6.0 s.
  if (elapsed >= Fixed::AddFloat(Fixed::AddFloat(heal.duration, startDelayA), startDelayB) || CasterLost() ||
      CasterDown()) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  if (!Fixed::GreaterOrEqualFloat(elapsed, startDelayA + startDelayB)) return;
  if (!started) {
    CombatEntity* c = caster.Get();
    if (engine::GameObject* effect = PlaceEffect(auraEffectName, targetWorldPosition, c->gameObject())) {
      effect->transform()->SetLocalPosition({});
      HealingZoneAbility::SizeZoneEffect(effect, heal.radius);
      auraEffect = effect;
    }
    // Set even when no effect could be placed, so healing goes on without one.
    started = true;
    heal.Start();
  }
  heal.Step(dt, targetPoint, HealTicks::PreviewLists::Units);
}

void HealingAuraAbility::OnDestroy() {
  if (engine::GameObject* e = auraEffect.Get()) engine::Object::DestroyImmediate(e);
  auraEffect.Reset();
  BattleAbility::OnDestroy();
}

}  // namespace game
