/*
 * Runs a sequence on one timer: an object falls to the target, a landing effect is placed, then
 * the zone opens and HealTicks heals around the point until the end. Begin places and turns the
 * object; Step picks the phase from the timer and moves the object last, so a step that removes
 * the ability moves nothing. OpenZone runs once and takes its look from the caster and the host's
 * one-shot flag.
 */
#include "game/battle/abilities/HealingDropAbility.h"

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/HealingZoneAbility.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

engine::Vector3 HealingDropAbility::LocalTarget() const {
  return transform()->InverseTransformPoint(targetWorldPosition);
}

void HealingDropAbility::Begin() {
  view->suspendsBattleWindow = false;
  BattleAbility::Begin();
  if (!dropObjectName.empty()) {
    if (engine::GameObject* drop = PlaceEffect(dropObjectName, targetWorldPosition, gameObject())) {
      dropObject = drop;
      drop->transform()->SetLocalPosition(dropStartOffset);
      // Only the horizontal direction counts, so the object stays upright. A target that differs
      // only in height leaves a zero vector, which has no direction, and the rotation is left
      // alone.
      engine::Vector3 heading = LocalTarget() - dropStartOffset;
      heading.y = 0.0f;
      if (heading.magnitude() > 0.0f)
        drop->transform()->SetLocalRotation(engine::Quaternion::LookRotation(heading.normalized()));
    }
  }
  StartCoroutine(PlaySoundAfter(kSoundName, kSoundDelay));
  heal.Read(LevelRow());
  timer = Fixed::Zero;
  zoneOpened = false;
}

void HealingDropAbility::OpenZone() {
  zoneEffectName = kZoneEffectName;
  if (!IsUnitScreenMode()) {
    if (CasterCommanderId() == kZoneCommanderA && CasterInOtherVariant(kZoneCommanderA)) {
      zoneEffectName = kZoneEffectName5;
    }
    if (CasterCommanderId() == kZoneCommanderB && CasterInOtherVariant(kZoneCommanderB)) {
      zoneEffectName = kZoneEffectName4;
    }
  }
  HealingZoneAbility::OpenZoneEffect(zoneEffectName, targetWorldPosition, heal.radius, gameObject());
  zoneOpened = true;
  heal.Start();
  engine::GameObject* landing = landingEffect.Get();
  if (landing == nullptr || landingChildLooked) return;
  // With the special-effect flag set only commander 5's drop hides its
  // crate, and uses the flag up.
  BattleHost& host = BattleHost::Current();
  const bool special = host.SpecialEffectFlag();
  if (special && CasterCommanderId() != kZoneCommanderA) return;
  landingChildLooked = true;
  landingEffectChild = HealingZoneAbility::HideChildRenderer(landing, kLandingChildName);
  if (special) host.ClearSpecialEffectFlag();
}

void HealingDropAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  timer = timer + dt;
  // With a duration of 5 s and both delays at 1.0 s the ability ends at 7.0 s, so the healing
  // phase keeps its full 5 s.
  if (timer >= Fixed::AddFloat(heal.duration, zoneDelay + fallTime)) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  // The later phase is tested first, because a timer past both delays also passes the fallTime
  // test below.
  if (Fixed::GreaterOrEqualFloat(timer, zoneDelay + fallTime)) {
    if (!zoneOpened) OpenZone();
    heal.Step(dt, targetPoint, HealTicks::PreviewLists::Units);
  } else if (Fixed::GreaterOrEqualFloat(timer, fallTime) && !landingEffect) {
    const std::string& name =
        BattleHost::Current().SpecialEffectFlag() ? alternativeLandingEffectName : landingEffectName;
    landingEffect = PlaceEffect(name, targetWorldPosition, gameObject());
  }
  MoveDropObject();
}

void HealingDropAbility::MoveDropObject() {
  engine::GameObject* drop = dropObject.Get();
  if (drop == nullptr) return;
  engine::Transform* t = drop->transform();
  const float elapsed = timer.ToFloat();
  if (elapsed < fallTime) {
    const engine::Vector3 before = t->localPosition();
    t->SetLocalPosition(engine::Vector3::Lerp(dropStartOffset, LocalTarget(), elapsed / fallTime));
    // Remembered for after the fall. In 1/64 s steps the last lerp is at 63/64 of the way, and the
    // first step in the other branch adds this last 1/64, which puts the object on the target at
    // 1.0 s; it then keeps moving by the same amount each step.
    dropStep = t->localPosition() - before;
  } else {
    t->SetLocalPosition(t->localPosition() + dropStep);
  }
}

void HealingDropAbility::OnDestroy() {
  if (engine::GameObject* e = landingEffect.Get()) engine::Object::DestroyImmediate(e);
  if (engine::GameObject* d = dropObject.Get()) engine::Object::DestroyImmediate(d);
  landingEffect.Reset();
  landingEffectChild.Reset();
  dropObject.Reset();
  BattleAbility::OnDestroy();
}

}  // namespace game
