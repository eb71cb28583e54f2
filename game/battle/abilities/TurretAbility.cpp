#include "game/battle/abilities/TurretAbility.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataLevel.h"

namespace game {

namespace {

const Fixed kMarkerSeconds = Fixed::FromFloat(3.0f);
const Fixed kCloseSeconds = Fixed::FromFloat(0.2f);
constexpr size_t kTurretIdCounter = 3;

}  // namespace

void TurretAbility::Begin() {
  // A caster that fell before the cast prevents everything.
  if (CasterDown()) return;
  suspendsBattleWindow = false;
  TapAimedAbility::Begin();
  if (!structurePrefabName.empty()) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(kStructureFolder + structurePrefabName);
    engine::GameObject* instance = prefab != nullptr ? engine::Instantiate(prefab) : nullptr;
    structure = instance != nullptr ? instance->GetComponent<ArmedStructure>() : nullptr;
    if (ArmedStructure* s = structure.Get()) s->transform()->SetLocalPosition(engine::Vector3::zero);
  }
  SetUpStructure();
  if (engine::GameObject* effect = PlaceEffect(effectName, targetWorldPosition, nullptr)) {
    effectPosition = effect->transform()->position();
  } else {
    effectPosition = targetWorldPosition;
  }
  elapsed = Fixed::Zero;
  closeTimer = Fixed::Zero;
}

void TurretAbility::SetUpStructure() {
  const CombatDataLevel* row = LevelRow();
  if (row == nullptr) return;
  levelEntry = row;
  duration = row->Duration;
  ArmedStructure* s = structure.Get();
  if (s == nullptr) return;
  // The row: structure health, then its range, accuracy and critical chance
  // values (Param1 to Param4); power is the attack damage.
  s->SetMaxHealth(row->Param1);
  s->SetHealth(row->Param1);
  s->range = row->Param2;
  s->statA = Fixed::Zero;
  s->outerRange = Fixed::FromRaw(10 * Fixed::kOneRaw);
  s->hitValue = row->Param3;
  s->criticalChance = row->Param4;
  s->SetAttackDamage(row->Amount);
  AbilityRegistry& registry = AbilityRegistry::Instance();
  const int32_t id = registry.entityIdCounters[kTurretIdCounter]++;
  s->SetId(id);
  s->SetSelectionRing(true);
  BattleCommandLog::Instance().RegisterReplayObject(s, id);
}

void TurretAbility::Step() {
  TapAimedAbility::Step();
  ArmedStructure* s = structure.Get();
  if (s != nullptr && !placed) {
    placed = true;
    s->SetPosition(targetPoint);
    s->transform()->SetPosition(effectPosition);
    s->StartAttacking();
  }
  const Fixed dt = BattleClock::GetDeltaTime();
  elapsed = elapsed + dt;
  if (elapsed > kMarkerSeconds && !markerHidden) {
    markerHidden = true;
    if (s != nullptr && s->GetState() != CombatEntity::kStateDead) s->SetSelectionRing(false);
  }
  if (elapsed >= duration + endDelay && !takenDown) {
    if (s != nullptr && s->GetState() != CombatEntity::kStateDead && s->GetState() != kStateTakenDown) {
      s->StopAttacking();
      s->ChangeState(kStateTakenDown);
    }
    takenDown = true;
  }
  if (takenDown) {
    closeTimer = closeTimer + dt;
    if (closeTimer > kCloseSeconds) End();
  }
}

}  // namespace game
