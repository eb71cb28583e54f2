/*
 * Puts up an armed structure for a limited time and closes the ability after taking it down. Begin
 * creates the structure and SetUpStructure fills it from the level row, but the first Step is what
 * moves it to the target and starts its attack. From then on Step works from the elapsed time: it
 * hides the selection ring, later takes the structure down, and after a short second timer calls
 * End.
 */
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/abilities/AbilityPrefabFactory.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/units/UnitDisplayTable.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/data/CombatDataLevel.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/PrefabSpawner.h"

namespace game {

namespace {

const Fixed kMarkerSeconds = Fixed::FromFloat(3.0f);
// Time the ability stays open after the take-down before it ends.
const Fixed kCloseSeconds = Fixed::FromFloat(0.2f);
constexpr size_t kTurretIdCounter = 3;

}  // namespace

void TurretAbility::Begin() {
  // A caster that fell before the cast prevents everything.
  if (CasterDown()) return;
  view->suspendsBattleWindow = false;
  TapAimedAbility::Begin();
  if (!structurePrefabName.empty()) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(kStructureFolder + structurePrefabName);
    engine::GameObject* instance = prefab != nullptr ? engine::Instantiate(prefab) : nullptr;
    structure = instance != nullptr ? instance->GetComponent<ArmedStructure>() : nullptr;
    if (ArmedStructure* s = structure.Get()) {
      s->transform()->SetLocalPosition(engine::Vector3::zero);
      const int32_t layer = BattleHost::Current().Scene().layers[kStructureLayerSlot];
      if (layer >= 0) s->gameObject()->SetLayer(layer);
    }
  }
  // Called even without a structure, because the ability's own duration is read there.
  SetUpStructure();
  if (engine::GameObject* effect = PlaceEffect(effectName, targetWorldPosition, nullptr)) {
    // The effect's actual position is kept, and Step puts the structure's transform there. Its
    // battle position comes from targetPoint instead.
    effectPosition = effect->transform()->position();
  } else {
    effectPosition = targetWorldPosition;
  }
  elapsed = Fixed::Zero;
  closeTimer = Fixed::Zero;
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  if (source != nullptr && GraphicsSettings::Instance().IsSoundOn()) source->Play();
}

BattleAbility* TurretAbility::BuildFromRow(engine::GameObject& root, const AbilityPrefabRow& row) {
  auto* ability = root.AddComponent<TurretAbility>();
  // The row's effect column names the structure prefab here, not a visual effect.
  ability->structurePrefabName = row.effect;
  root.AddComponent<engine::AudioSource>()->SetClip(PrefabSpawner::GetSoundPrefab(row.sound));
  return ability;
}

void TurretAbility::SetUpStructure() {
  const CombatDataLevel* row = LevelRow();
  if (row == nullptr) return;
  levelEntry = row;
  duration = row->Duration;
  ArmedStructure* s = structure.Get();
  if (s == nullptr) return;
  // The row: structure health, then its range, accuracy and critical chance
  // values (Param1 to Param4) and the value every fighting entity carries
  // (Param5); power is the attack damage. Accuracy and critical chance take
  // the offsets of the battle's display row, as a unit's ratings do.
  const int32_t displayRow = BattleHost::Current().Figures().modifierId;
  s->SetMaxHealth(row->Param1);
  s->SetHealth(row->Param1);
  s->range = row->Param2;
  s->statA = Fixed::Zero;
  // Exactly 10 in fixed point, built from the raw value without passing through a float.
  s->outerRange = Fixed::FromRaw(10 * Fixed::kOneRaw);
  s->hitValue = Fixed::FromFloat(UnitDisplayTable::AddOffsetA(displayRow, row->Param3.ToFloat()));
  s->criticalChance = Fixed::FromFloat(UnitDisplayTable::AddOffsetB(displayRow, row->Param4.ToFloat()));
  s->valueC = Fixed::Zero;
  s->SetAttackDamage(row->Amount);
  s->SetAuxValue(row->Param5);
  s->damageKind = kDamageKind;
  s->targetLayers = kTargetLayers;
  s->hitMode = 0;
  s->motionKind = 0;
  s->kind = SensorKind::Default;
  AbilityRegistry& registry = AbilityRegistry::Instance();
  // Takes the current count as the id and moves the counter on: a counter at 500 gives id 500 and
  // leaves 501. Replay reaches the same ids as long as it builds its turrets in the same order.
  const int32_t id = registry.entityIdCounters[kTurretIdCounter]++;
  s->SetId(id);
  // Outside the wave-defence mode the turret fights on the attackers' side:
  // it registers as a target and hunts the defenders.
  s->seeker = IsUnitScreenMode();
  s->updateGroup = kUpdateGroup;
  // Comes after the id, side and update group are set, so that the structure enters the battle
  // with its final values.
  s->AfterSpawnSetup();
  s->SetSelectionRing(true);
  BattleCommandLog::Instance().RegisterReplayObject(s, id);
}

void TurretAbility::Step() {
  TapAimedAbility::Step();
  ArmedStructure* s = structure.Get();
  // The flag makes this a one-time step; repeating it would reset the position and restart the
  // attack every step.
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
  // For a duration of 10 s and the default endDelay of 0.5 s, the take-down comes once 10.5 s have
  // elapsed.
  if (elapsed >= duration + endDelay && !takenDown) {
    // A structure that has already fallen keeps its state. The flag below is set all the same, so
    // the ability still closes, also when there never was a structure.
    if (s != nullptr && s->GetState() != CombatEntity::kStateDead && s->GetState() != kStateTakenDown) {
      s->StopAttacking();
      s->ChangeState(kStateTakenDown);
    }
    takenDown = true;
  }
  if (takenDown) {
    // Counting starts in the take-down step itself: with steps of 0.125 s the timer reads 0.125,
    // then 0.25, and the second step ends the ability.
    closeTimer = closeTimer + dt;
    if (closeTimer > kCloseSeconds) End();
  }
}

}  // namespace game
