/*
 * Runs a strike with a single mark, both live and from its log records. Live, StepPhase moves the
 * shared state and timer through pause, fire and strike, then applies the hit, shows it and
 * removes the ability. ApplyStrike changes the battle and writes the record, while
 * ShowStrikeEffect touches the view. ReplayRecord calls both directly, so a replay needs neither
 * phases nor marks.
 */
#include "game/battle/abilities/TapStrikeAbility.h"

#include "engine/log/Debug.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BarrageAbility.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TroopRow.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

// What the strike does to one list's entities.
struct StrikeRule {
  bool stun;
  bool mark;
};

}  // namespace

// ---- ability hooks ----

void TapStrikeAbility::Begin() {
  MarkingStrikeAbility::Begin();
  ClearAimPoints();
}

bool TapStrikeAbility::StepPhase(Fixed dt) {
  switch (state) {
    case Phase::Marking:
      break;
    case Phase::Pause:
      // The test comes before the addition, so the phase ends on the step after the limit is
      // passed. From a zero timer with dt at 100 raw units, seven steps reach 700, which is above
      // 614, and the eighth calls BeginFiring.
      if (timer > kPause) {
        BeginFiring();
      } else {
        timer = timer + dt;
      }
      break;
    case Phase::Firing:
      if (timer > kFireDelay) {
        // Firing and the start of the strike share one step. Fire leaves the state alone, which
        // matters because BeginStrike does nothing unless the state is still Firing.
        Fire();
        timer = Fixed::Zero;
        BeginStrike();
      } else {
        timer = timer + dt;
      }
      break;
    case Phase::Strike:
      if (timer > kStrikeDelay) {
        // The strike lands before the ability goes: removing it destroys
        // this component, whose end hook cleans up.
        ApplyPathStep();
        PlayPathStepEffect();
        timer = Fixed::Zero;
        state = Phase::Cleanup;
        RemoveSelf();
        // False tells the caller that the ability is gone. No member may be read between
        // RemoveSelf and this return.
        return false;
      }
      timer = timer + dt;
      break;
    case Phase::Cleanup:
      StepCleanup(dt, fireEffects);
      break;
  }
  return true;
}

void TapStrikeAbility::ApplyPathStep() {
  // Without a mark nothing is struck or recorded, yet StepPhase still goes on to remove the
  // ability.
  if (marks.empty()) return;
  const FixedVector ground = WorldToGround(marks.front());
  // This ability never passes a caster's variant.
  ApplyStrike(typeId, level, ground.x, ground.y, -1);
}

void TapStrikeAbility::PlayPathStepEffect() {
  if (marks.empty()) return;
  const engine::Vector3& mark = marks.front();
  // Takes x and z from the mark but a fixed height, so the impact does not depend on the height of
  // the touched point.
  ShowStrikeEffect(BattleHost::Current().Scene().mainCamera, {mark.x, kStrikeEffectHeight, mark.z});
}

// ---- operations ----

void TapStrikeAbility::Fire() {
  PlayOnce(fireSound);
  // Recorded before the early return, so the log holds the shot even when no effect name is set.
  BattleCommandLog::Instance().RecordTapStrikeFire();
  if (fireEffectName.empty()) return;
  engine::GameObject* effect = BattleUnit::SpawnEffectWithValue(fireEffectName, 0);
  lastFireEffect = effect;
  // Null effects stay out of the list that cleanup works on, though lastFireEffect is overwritten
  // either way.
  if (effect != nullptr) fireEffects.emplace_back(effect);
}

void TapStrikeAbility::BeginStrike() {
  // A repeated call in the Strike phase must not restart the delay or write a second start record.
  if (state != Phase::Firing) return;
  state = Phase::Strike;
  timer = Fixed::Zero;
  BattleCommandLog::Instance().RecordTapStrikeStart();
}

bool TapStrikeAbility::SparedOnSide2(const CombatEntity& e) {
  if (e.GetCategoryValue() == kCategoryCommander) return true;
  if (e.GetCategoryValue() != kCategoryUnit) return false;
  // The troop row's category, which the unit statistics read too; a type
  // without a row is stunned.
  const std::shared_ptr<const TroopRow> row = GameDataRegistry::Instance().GetTroopRow(e.GetTroopType());
  // With the test's rows, troop 5 with flag 1 is spared and troop 6 with flag 2 is stunned.
  return row && row->typeFlag == kTroopWalks;
}

void TapStrikeAbility::ApplyStrike(int32_t type, int32_t strikeLevel, Fixed x, Fixed y, int32_t casterVariant) {
  PlayOnce(strikeSound);
  BattleCommandLog::Instance().RecordTapStrike(strikeLevel, FixedVector{x, y}, casterVariant);
  const CombatDataEntry* data = CombatDataRegistry::Instance().Find(type);
  const CombatDataLevel* entry = data != nullptr ? data->FindLevelEntry(strikeLevel) : nullptr;
  // The record is already written here, so a type or level without data leaves a log entry but
  // hits nothing.
  if (entry == nullptr) return;

  const std::shared_ptr<CombatDataEntry> stunEntry =
      BarrageAbility::BuildStunEntry(entry->Radius, entry->CastRange, entry->DamageRadius, entry->Duration);
  // One entry and one status record are built per strike and used for all entities it stuns.
  const std::shared_ptr<StatEffect> stun = BarrageAbility::CreateStunRecord(stunEntry);
  const Fixed r = entry->DamageRadius;
  // The squared radius is worked out once for all range checks: a radius of 3 gives 9.
  const Fixed r2 = Fixed::Multiply(r, r);
  const Fixed markTime = entry->Duration;
  DamageMessage hit(entry->Amount, std::string(), 1000, 2);
  hit.detachHitEffect = false;

  BattleWorld& world = BattleWorld::Instance();
  const FixedMath& math = FixedMath::Instance();
  auto strike = [&](auto& list, bool needsWorldFlag, auto&& rule) {
    // Going backwards keeps the entries still to be visited in place if the current one leaves the
    // list while it is hit.
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      if (!BattleEntity::Present(&e)) return;
      const FixedVector p = e.GetPosition();
      if (!math.WithinRange(x, y, p.x, p.y, r, r2) || e.GetState() == CombatEntity::kStateDead) return;
      // Read again for each entity in range, so a change of the flag during the strike affects the
      // entities after it.
      if (needsWorldFlag && !world.messagesEnabled) return;
      const StrikeRule what = rule(e);
      if (what.stun && stunEntry) stunEntry->ApplyEffectInstance(&e, stun, kStunEffect, kEffectAnchor);
      if (what.mark) e.AttachEffect(kMarkedEffect, markTime, kEffectAnchor);
      // Damage goes last because its handler may kill the entity; stun and mark are on it by then.
      e.gameObject()->SendMessage(CombatEntity::kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
    });
  };
  const auto all = [](const CombatEntity&) { return StrikeRule{true, true}; };
  // This mode uses the two target lists alone, and the return keeps the sensor and record lists
  // out of the strike.
  if (IsUnitScreenMode()) {
    strike(world.GetSide2Targets(), false, all);
    strike(world.GetSide3Targets(), true, all);
    return;
  }
  // The exempt text may stand anywhere in the name: "gate_nostun" is marked and hit but not
  // stunned.
  strike(world.GetCategory2Sensors(), true, [](const CombatEntity& e) {
    return StrikeRule{e.gameObject()->name().find(kStunExemptName) == std::string::npos, true};
  });
  const auto hitOnly = [](const CombatEntity&) { return StrikeRule{false, false}; };
  strike(world.GetCategory1Records(), true, hitOnly);
  strike(world.GetCategory6Records(), true, hitOnly);
  strike(world.GetSide2Sensors(), true, [](const CombatEntity& e) { return StrikeRule{!SparedOnSide2(e), true}; });
  strike(world.GetSide3Sensors(), true, all);
}

void TapStrikeAbility::ShowStrikeEffect(engine::Camera* camera, const engine::Vector3& position) {
  // Set on each call, so the constant replaces whatever name the prefab held.
  impactEffectName = kImpactEffect;
  AbilityRegistry& registry = AbilityRegistry::Instance();
  if (camera != nullptr) registry.ShakeObject(camera, 0.7f, {0.7f, 0.7f, 0.0f});
  registry.SpawnEffect(impactEffectName, position, engine::Quaternion::identity);
  PlayOnce(impactSound);
}

// ---- replay ----

bool TapStrikeAbility::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  const bool strike = record.size() == 6 && record[1] == static_cast<int64_t>(CommandCode::TapStrike) &&
                      FitsInt32(record[2]) && FitsInt32(record[5]);
  // Field 1 holds the code. A strike adds level, raw x, raw y and caster variant, as in {…, 28, 1,
  // x, y, -1}; level and variant must fit 32 bits because they are narrowed below.
  const bool fire = record.size() == 2 && record[1] == static_cast<int64_t>(CommandCode::TapStrikeFire);
  if (!strike && !fire) {
    engine::Debug::LogError("Malformed tap strike record refused");
    return false;
  }
  if (fire) {
    BattleUnit::SpawnEffectWithValue(kFireEffect, 0);
    return true;
  }
  auto* ability = dynamic_cast<TapStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(kTypeId));
  // The cast also yields null when the loaded ability is of another class.
  if (ability == nullptr) {
    engine::Debug::LogError("Tap strike prefab missing: the strike is not replayed");
    return false;
  }
  const FixedVector point{Fixed::FromRaw(record[3]), Fixed::FromRaw(record[4])};
  ability->ApplyStrike(kTypeId, static_cast<int32_t>(record[2]), point.x, point.y, static_cast<int32_t>(record[5]));
  // Without a camera the shake is skipped, but the impact effect and sound still play.
  ability->ShowStrikeEffect(nullptr, GroundPosition(point));
  return true;
}

}  // namespace game
