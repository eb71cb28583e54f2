/*
 * Runs a blast at a chosen point: one burst of damage, then weaker or stronger periodic damage
 * there until its duration is over. Begin loads the level's values and resets the timers, so it
 * has to run before Step, which moves through waiting, effect, burst and pulses by comparing
 * elapsed battle time with thresholds. Burst and Tick are both run over the same five world lists
 * through ForEachList. They share the marked list: Burst adds the survivors it hit, Tick drops
 * those that have died, and ClearMarks hides the remaining markers at the end.
 */
#include "game/battle/abilities/LingeringBlastAbility.h"

#include <algorithm>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Coroutine.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ObjectPool.h"
#include "game/data/CombatDataLevel.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

// The start sound once the effect appears: presentation only, on engine time.
engine::IEnumerator PlayStartSound() {
  co_await engine::WaitForSeconds{LingeringBlastAbility::kStartDelay};
  BattleViewEvents::Show(SoundPlayed{LingeringBlastAbility::kStartSoundName});
}

// Footprint widths below this get the small mark: 3 is small, 4 is already large.
constexpr int32_t kSmallFootprint = 4;

}  // namespace

// The lists are visited one after another in this fixed order, which is also the order damage is
// dealt in. The visitor must be generic, taking whichever list type it is handed, with entries
// that offer Entity().
template <class Visit>
void LingeringBlastAbility::ForEachList(Visit&& visit) {
  BattleWorld& world = BattleWorld::Instance();
  visit(world.GetCategory6Records());
  visit(world.GetSide3Sensors());
  visit(world.GetSide2Sensors());
  visit(world.GetCategory1Records());
  visit(world.GetCategory2Sensors());
}

void LingeringBlastAbility::Begin() {
  // The battle screen stays open while the blast lingers.
  view->suspendsBattleWindow = false;
  TapAimedAbility::Begin();
  marked.clear();
  StartCoroutine(PlayStartSound());
  // Without a level row these four fields keep the values they already had.
  if (const CombatDataLevel* row = LevelRow()) {
    duration = row->Duration;
    radius = row->DamageRadius;
    burstDamage = row->Amount;
    periodicDamage = row->Param2;
  }
  elapsed = Fixed::Zero;
  pulseTimer = Fixed::Zero;
  burstDone = false;
  effectRemovalTime = kEffectRemovalTime;
  startDelay = kStartDelay;
}

void LingeringBlastAbility::Step() {
  const Fixed dt = BattleClock::GetDeltaTime();
  elapsed = elapsed + dt;
  // The duration counts from the end of the start delay, so a duration of 8 ends at 8 +
  // kStartDelay. As this is tested first, the closing step deals no pulse.
  if (elapsed >= Fixed::AddFloat(duration, kStartDelay)) {
    // Must precede the removal: OnDestroy below does not hide the markers.
    ClearMarks();
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  if (Fixed::LessThanFloat(elapsed, startDelay)) return;
  // Testing burstDone as well keeps the effect from being placed again after its removal further
  // down.
  if (!burstDone && !effect) {
    effect = PlaceEffect(kEffectName, targetWorldPosition, gameObject());
  }
  if (Fixed::LessThanFloat(elapsed, startDelay + kBurstAfterEffect)) return;
  if (!burstDone) {
    ForEachList([this](auto& list) { Burst(list); });
    burstDone = true;
    // This step's dt is still added below, so the first pulse falls due one interval after the
    // burst, counting the burst's own step.
    pulseTimer = Fixed::Zero;
  }
  if (Fixed::GreaterOrEqualFloat(elapsed, effectRemovalTime)) {
    if (engine::GameObject* e = effect.Get()) engine::Object::DestroyImmediate(e);
    effect.Reset();
  }
  pulseTimer = pulseTimer + dt;
  // At most one pulse a step; the remainder carries over.
  if (!Fixed::GreaterOrEqualFloat(pulseTimer, pulseInterval)) return;
  // Subtracting rather than zeroing keeps the rhythm: with an interval of 0.5, a timer at 0.53
  // goes on from 0.03.
  pulseTimer = Fixed::SubtractFloat(pulseTimer, pulseInterval);
  if (radius > Fixed::Zero) {
    const Fixed x = targetPoint.x;
    const Fixed y = targetPoint.y;
    const Fixed r = radius;
    ForEachList([&](auto& list) { Tick(list, x, y, r); });
  }
}

template <class List>
void LingeringBlastAbility::Burst(List& list) {
  const DamageMessage hit(burstDamage, std::string(), 1000, 2);
  // Squared once per list, as every range test in the loop needs it.
  const Fixed r2 = Fixed::Multiply(radius, radius);
  const FixedMath& math = FixedMath::Instance();
  BattleWorld& world = BattleWorld::Instance();
  // By index against the live size: a hit may take its entry off the list.
  for (size_t i = 0; i < list.size(); ++i) {
    CombatEntity* e = list[i] ? list[i]->Entity() : nullptr;
    if (!BattleEntity::Present(e) || e->GetState() == CombatEntity::kStateDead) continue;
    const FixedVector p = e->GetPosition();
    if (!math.WithinRange(targetPoint.x, targetPoint.y, p.x, p.y, radius, r2) || !world.messagesEnabled) continue;
    e->gameObject()->SendMessage(CombatEntity::kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
    // The hit may have shortened the list, so the index is checked again before the slot is read.
    CombatEntity* still = i < list.size() && list[i] ? list[i]->Entity() : nullptr;
    if (BattleEntity::Present(still) && still->GetHealth() > Fixed::Zero) Mark(*still);
  }
}

template <class List>
void LingeringBlastAbility::Tick(List& list, Fixed x, Fixed y, Fixed r) {
  const DamageMessage hit(periodicDamage, std::string(), 1000, 2);
  const Fixed r2 = Fixed::Multiply(r, r);
  const FixedMath& math = FixedMath::Instance();
  BattleWorld& world = BattleWorld::Instance();
  for (size_t i = 0; i < list.size(); ++i) {
    CombatEntity* e = list[i] ? list[i]->Entity() : nullptr;
    if (!BattleEntity::Present(e)) continue;
    // Comes before the range test, so a marked entity that died of any cause, wherever it lies,
    // loses its marker at the next pulse.
    if (e->GetState() == CombatEntity::kStateDead) {
      if (IsMarked(e)) Unmark(*e);
      continue;
    }
    const FixedVector p = e->GetPosition();
    if (!math.WithinRange(x, y, p.x, p.y, r, r2) || !world.messagesEnabled) continue;
    e->gameObject()->SendMessage(CombatEntity::kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
    CombatEntity* still = i < list.size() && list[i] ? list[i]->Entity() : nullptr;
    if (BattleEntity::Present(still) && IsMarked(still) && still->GetHealth() <= Fixed::Zero) Unmark(*still);
  }
}

bool LingeringBlastAbility::IsMarked(const CombatEntity* e) const {
  return std::any_of(marked.begin(), marked.end(), [e](const auto& m) { return m.Get() == e; });
}

void LingeringBlastAbility::Mark(CombatEntity& e) {
  marked.emplace_back(&e);
  e.ShowStatusMarker(e.GetFootprintWidth() < kSmallFootprint ? kSmallMarkName : kLargeMarkName);
}

void LingeringBlastAbility::Unmark(CombatEntity& e) {
  e.HideStatusMarker();
  // Removes every entry for the entity, since Mark does not check for duplicates.
  marked.erase(std::remove_if(marked.begin(), marked.end(), [&e](const auto& m) { return m.Get() == &e; }),
               marked.end());
}

void LingeringBlastAbility::ClearMarks() {
  for (const auto& m : marked) {
    // An entity destroyed in the meantime yields null here and is passed over.
    if (CombatEntity* e = m.Get()) e->HideStatusMarker();
  }
  marked.clear();
}

void LingeringBlastAbility::OnDestroy() {
  for (auto& object : ownedObjects) {
    if (engine::GameObject* o = object.Get()) engine::Object::DestroyImmediate(o);
    object.Reset();
  }
  TapAimedAbility::OnDestroy();
}

}  // namespace game
