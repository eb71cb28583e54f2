/*
 * Shows the zone when cast, then switches the targetable flag of entities on the world's hidden
 * list as battle time passes. Begin reads duration and radius from the level row and restarts the
 * clock that Step advances. Step does nothing during the start delay, reveals until the delay plus
 * the duration is over, and then hides the list and leaves the registry.
 */
#include "game/battle/abilities/RevealAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/data/CombatDataLevel.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"

namespace game {

void RevealAbility::Begin() {
  TapAimedAbility::Begin();
  if (CasterDown()) return;
  if (!attachedPrefabName.empty()) {
    engine::Transform* own = transform();
    if (engine::GameObject* attached =
            PrefabSpawner::SpawnEffectAAt(attachedPrefabName, own->position(), own->rotation())) {
      attached->transform()->SetParent(own);
    }
  }
  effect = PlaceEffect(ChooseEffectName(), targetWorldPosition, gameObject());
  StartCoroutine(PlaySoundLater(soundName));
  if (const CombatDataLevel* row = LevelRow()) {
    duration = row->Duration;
    radius = row->Radius;
  }
  // Has to follow the row, which may just have replaced the radius the scale is taken from.
  ScaleAreaEffect(effect.Get(), radius.ToFloat());
  elapsed = Fixed::Zero;
}

std::string RevealAbility::ChooseEffectName() const {
  // A caster that is absent or not a unit gets the standard effect.
  const auto* unit = dynamic_cast<const BattleUnit*>(caster.Get());
  if (!BattleEntity::Present(unit)) return effectName;
  const char* alternative = unit->commanderId == 2   ? kCommander2EffectName
                            : unit->commanderId == 8 ? kCommander8EffectName
                                                     : nullptr;
  if (alternative == nullptr) return effectName;
  const int32_t defaultVariant = GameDataRegistry::Instance().GetCommanderDefaultVariant(unit->commanderId);
  return unit->commanderVariant == defaultVariant ? effectName : std::string(alternative);
}

BattleAbility* RevealAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  auto* ability = root.AddComponent<RevealAbility>();
  ability->attachedPrefabName = row.effect;
  return ability;
}

// The name is taken by value so that the coroutine owns it across the wait.
engine::IEnumerator RevealAbility::PlaySoundLater(std::string name) {
  co_await engine::WaitForSeconds{kSoundDelay};
  PlaySound(name);
}

void RevealAbility::Step() {
  TapAimedAbility::Step();
  elapsed = elapsed + BattleClock::GetDeltaTime();
  auto& hidden = BattleWorld::Instance().GetHiddenTargets();
  // With a duration of 10 and the delay of 0.5, targets are revealed from 0.5 s and hidden again
  // at 10.5 s.
  if (elapsed >= duration + startDelay) {
    for (const auto& sensor : hidden) {
      CombatEntity* e = sensor ? sensor->Entity() : nullptr;
      if (e != nullptr && e->IsTargetable()) e->SetTargetable(false);
    }
    AbilityRegistry::Instance().RemoveAbility(this);
    return;
  }
  if (elapsed < startDelay) return;
  const FixedMath& math = FixedMath::Instance();
  const Fixed r2 = Fixed::Multiply(radius, radius);
  for (const auto& sensor : hidden) {
    CombatEntity* e = sensor ? sensor->Entity() : nullptr;
    if (e == nullptr || e->IsTargetable()) continue;
    const FixedVector p = e->GetPosition();
    // Checked in every step, so a target that enters the radius later is revealed too. One that
    // leaves it stays targetable until the end.
    if (math.WithinRange(targetPoint.x, targetPoint.y, p.x, p.y, radius, r2)) e->SetTargetable(true);
  }
}

}  // namespace game
