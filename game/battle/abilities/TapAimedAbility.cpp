/*
 * Gives the tap-aimed abilities a common end and the handling of the units they summon.
 * SpawnSummon asks the host for a unit at the target point; when a replay yields an id instead,
 * the ability looks the unit up later with FindReplayedUnit, which gives null until it is present.
 * End and RemoveFromBattle destroy what they act on.
 */
#include "game/battle/abilities/TapAimedAbility.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/CasterBuffAbility.h"
#include "game/battle/abilities/ChainLightningAbility.h"
#include "game/battle/abilities/DecoySummonAbility.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/abilities/FighterSummonAbility.h"
#include "game/battle/abilities/RevealAbility.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/abilities/UnitSummonAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

void TapAimedAbility::End() { AbilityRegistry::Instance().EndAbility(this); }

BattleUnit* TapAimedAbility::SpawnSummon(TroopType unitType, int32_t unitLevel, int32_t& replayId) const {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const engine::Vector3 local = root != nullptr ? root->InverseTransformPoint(targetWorldPosition) : targetWorldPosition;
  engine::GameObject* go = BattleHost::Current().SpawnAbilityUnit(unitType, unitLevel, local.x, local.z);
  // In a replay the counter advances as it did live, which keeps later ids in step. Outside one,
  // replayId stays as the caller left it.
  if (go == nullptr) {
    // The live spawn took this id from the same counter.
    if (BattleCommandLog::Instance().IsReplaying()) replayId = AbilityRegistry::Instance().spawnCounter++;
    return nullptr;
  }
  return go->GetComponent<BattleUnit>();
}

BattleUnit* TapAimedAbility::FindReplayedUnit(int32_t id) {
  auto* unit = dynamic_cast<BattleUnit*>(BattleCommandLog::Instance().FindReplayUnit(id));
  return BattleEntity::Present(unit) ? unit : nullptr;
}

void TapAimedAbility::RemoveFromBattle(BattleUnit& unit) {
  // Unregistered first, because destroying the object takes the unit with it.
  unit.Unregister();
  engine::Object::DestroyImmediate(unit.gameObject());
}

}  // namespace game
