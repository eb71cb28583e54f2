/*
 * Turns an armed structure to the attacking side for a while by flipping its seeker flag. Begin
 * checks the commander, reads the time, switches the structure and puts the effect and indicator
 * on it; Step counts battle time down and undoes this once. The structure and effect are held as
 * Refs, since either may be gone by then.
 */
#include "game/battle/abilities/StructureTakeoverAbility.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/ObjectPool.h"
#include "game/data/CombatDataLevel.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

// The flag changes only between stopping and starting, so that the structure's attack is set up
// afresh for its new side.
void StructureTakeoverAbility::SwitchSide(ArmedStructure& target, bool defending) {
  target.StopAttacking();
  target.seeker = defending;
  target.StartAttacking();
}

void StructureTakeoverAbility::ReadDuration() {
  if (const CombatDataLevel* row = LevelRow()) remaining = row->Duration;
}

void StructureTakeoverAbility::Begin() {
  TapAimedAbility::Begin();
  BattleHost& host = BattleHost::Current();
  BattleUnit* commander = host.FindBattleCommander(kCommanderId);
  // The commander is checked only here; his death later does not cut the takeover short.
  if (!BattleEntity::Present(commander) || commander->GetHealth() <= Fixed::Zero) {
    done = true;
    End();  // destroys this component: nothing may follow
    return;
  }
  ReadDuration();
  auto* target = dynamic_cast<ArmedStructure*>(targetEntity.Get());
  // Without a usable structure the ability waits out its time.
  if (!BattleEntity::Present(target) || target->GetState() == CombatEntity::kStateDead) return;
  // Set only on this path, so Step finds an empty Ref and has nothing to switch back when no
  // structure was taken.
  structure = target;
  SwitchSide(*target, false);
  if (!effect) effect = ObjectPool::Instance().Get(kEffectName);
  if (engine::GameObject* e = effect.Get()) {
    e->transform()->SetParent(target->transform());
    e->transform()->SetLocalPosition(engine::Vector3{});
  }
  BattleViewEvents::Show(StructureIndicatorSet{target, true, kIndicatorKind});
}

void StructureTakeoverAbility::Step() {
  TapAimedAbility::Step();
  remaining = remaining - BattleClock::GetDeltaTime();
  // The time must fall below zero: 2 s in steps of 1/64 s reach 0 at step 128 and end at step 129.
  if (!Fixed::LessThanFloat(remaining, 0.0f) || done) return;
  ArmedStructure* target = structure.Get();
  const bool held = BattleEntity::Present(target);
  // A structure that died meanwhile is not set attacking again, but its indicator is still taken
  // off below.
  if (held && target->GetState() != CombatEntity::kStateDead) SwitchSide(*target, true);
  if (engine::GameObject* e = effect.Get()) engine::Object::DestroyImmediate(e);
  effect.Reset();
  if (held) BattleViewEvents::Show(StructureIndicatorSet{target, false, kIndicatorKind});
  done = true;
  End();  // destroys this component: nothing may follow
}

}  // namespace game
