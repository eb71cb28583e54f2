/*
 * Keeps the hidden traps around a caster targetable while the ability runs. Begin hangs a ring
 * effect on the caster and reads the level's duration and radius. Step then uses one timer both to
 * hold back the reveal and to end it, and calls RevealAround in between. Removing the ability
 * destroys the component, and OnDestroy takes the ring with it.
 */
#include "game/battle/abilities/TrapRevealAbility.h"

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ObjectPool.h"
#include "game/data/CombatDataLevel.h"

namespace game {

bool TrapRevealAbility::CasterAlive() const { return BattleEntity::Present(caster.Get()); }

void TrapRevealAbility::Begin() {
  // A caster already gone or down casts nothing; the first step ends it.
  if (!CasterAlive() || caster->GetHealth() <= Fixed::Zero) return;
  BattleAbility::Begin();
  engine::GameObject* ring = ObjectPool::Instance().Get(ringEffectName);
  if (ring != nullptr && engine::Ref<engine::GameObject>(ring)) {
    ringEffect = ring;
    engine::Transform* t = ring->transform();
    t->SetPosition(targetWorldPosition);
    t->SetRotation(engine::Quaternion::identity);
    if (CasterAlive()) t->SetParent(caster->transform());
    // Once the ring is a child of the caster, a zero local position centres it there, replacing
    // the target position set above.
    t->SetLocalPosition(engine::Vector3::zero);
  }
  StartCoroutine(PlaySoundAfter(kSoundName, kSoundDelay));
  if (const CombatDataLevel* row = LevelRow()) {
    duration = row->Duration;
    radius = row->Radius;
  }
  // Must follow the row lookup, so that the ring is scaled to the level's radius.
  ScaleAreaEffect(ringEffect.Get(), radius.ToFloat());
  timer = Fixed::Zero;
}

void TrapRevealAbility::Step() {
  timer = timer + BattleClock::GetDeltaTime();
  // A caster whose health fell below 0 is down as much as one at 0.
  if (timer < Fixed::AddFloat(duration, revealDelay) && CasterAlive() && caster->GetHealth() > Fixed::Zero) {
    if (Fixed::GreaterOrEqualFloat(timer, revealDelay)) RevealAround(*caster);
    return;
  }
  AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
}

void TrapRevealAbility::RevealAround(const CombatEntity& centre) {
  // The caster's place as its transform holds it, under the map root.
  const engine::Vector3 local = centre.transform()->localPosition();
  const FixedVector p = FixedVector::FromFloats(local.x, local.z);
  // For a radius of 3 the square is 9: a trap offset by (3, 3) has 18 and stays hidden.
  const Fixed r2 = Fixed::Multiply(radius, radius);
  const FixedMath& math = FixedMath::Instance();
  for (const auto& sensor : BattleWorld::Instance().GetCategory7Sensors()) {
    CombatEntity* trap = sensor ? sensor->Entity() : nullptr;
    if (trap == nullptr || trap->IsTargetable()) continue;
    const FixedVector at = trap->GetPosition();
    if (math.WithinRange(p.x, p.y, at.x, at.y, radius, r2)) trap->SetTargetable(true);
  }
}

void TrapRevealAbility::OnDestroy() {
  // The ring hangs under the caster, not under this ability, so it would stay behind if it were
  // not destroyed here.
  if (engine::GameObject* ring = ringEffect.Get()) engine::Object::DestroyImmediate(ring);
  ringEffect.Reset();
  BattleAbility::OnDestroy();
}

}  // namespace game
