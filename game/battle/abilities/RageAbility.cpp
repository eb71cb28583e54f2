/*
 * Lends the caster a melee range, an open target preference and its walking speed for the rage,
 * then gives them back in stages. The constructor hands the base class the states and effect it
 * works with. OnPowered saves the old range and preference before replacing them, OnExpired
 * returns the range, and OnClosed returns the preference. OnPowered must therefore run before the
 * other two.
 */
#include "game/battle/abilities/RageAbility.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Coroutine.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/MovementLayer.h"

namespace game {

namespace {

// The ability object's own sound, once the rage has been going a while:
// presentation only, on engine time.
engine::IEnumerator PlayOwnSoundLater(engine::Ref<engine::AudioSource> source) {
  co_await engine::WaitForSeconds{RageAbility::kSoundDelaySeconds};
  // The source may be destroyed during the wait, so it is held as a Ref and looked up again here.
  if (engine::AudioSource* s = source.Get()) s->Play();
}

bool IsFlyerByName(const CombatEntity& e) {
  const std::string& name = e.gameObject()->name();
  return name.find(RageAbility::kFlyerNameA) != std::string::npos ||
         name.find(RageAbility::kFlyerNameB) != std::string::npos;
}

void SetWalkingSpeed(BattleUnit& unit) {
  if (PathAgent* agent = unit.GetPathAgent()) agent->SetSpeed(unit.GetMoveSpeed(unit.moveSpeed));
}

}  // namespace

RageAbility::RageAbility() {
  poweredThinkingState = kStateRageThinking;
  closingState = kStateRageClosing;
  effectObjectName = kRageEffectName;
}

void RageAbility::Start() {
  EmpoweredAttackAbility::Start();
  if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) {
    StartCoroutine(PlayOwnSoundLater(engine::Ref<engine::AudioSource>(source)));
  }
}

void RageAbility::OnPowered(BattleUnit& unit) {
  // Read before the range is replaced. With base 3 and extra 1 this saves 4, and the sensor below
  // gets 2 + 1 = 3.
  savedRange = unit.GetAttackRange();
  unit.SetAttackRange(kRageRange);
  TargetSensor* sensor = unit.GetPrimarySensor().get();
  if (sensor != nullptr) {
    savedPreference = sensor->GetTargetLayers();
    CombatEntity* sighted = sensor->GetSightedTarget();
    const auto* flyer = dynamic_cast<const BattleUnit*>(sighted);
    // A target that is no unit casts to null and fails the first test, so the name is read only
    // from a present unit.
    if (BattleEntity::Present(flyer) && flyer->GetCategory() == kCategoryUnit && IsFlyerByName(*flyer) &&
        flyer->movementLayer == kLayerAir) {
      sensor->Reset();
    }
    // 0 means no preferred kind; the old layers were saved above for OnClosed.
    sensor->SetTargetLayers(0);
    sensor->SetRange(unit.GetAttackRange());
  }
  SetWalkingSpeed(unit);
}

void RageAbility::OnExpired(BattleUnit& unit) {
  unit.SetAttackRange(savedRange);
  if (TargetSensor* sensor = unit.GetPrimarySensor().get()) sensor->SetRange(unit.GetAttackRange());
}

void RageAbility::OnClosed(BattleUnit& unit) {
  // The rage's own order renewal came at the start; the end gives back the
  // range, the preference and the walking speed.
  unit.SetAttackRange(savedRange);
  if (TargetSensor* sensor = unit.GetPrimarySensor().get()) sensor->SetTargetLayers(savedPreference);
  SetWalkingSpeed(unit);
}

}  // namespace game
