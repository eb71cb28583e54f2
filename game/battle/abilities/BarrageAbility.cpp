/*
 * Runs a timed series of strikes around the cast point. Begin copies the level's values and resets
 * the counters; Step gathers battle time, draws a point for each strike, sends the damage and then
 * applies the stun, and after the last strike waits a little before it removes the ability.
 * IsUnitScreenMode decides which world lists are hit and whether units or structures are stunned.
 * Outside that mode, a lost or downed caster stops the series.
 */
#include "game/battle/abilities/BarrageAbility.h"

#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/BuffKey.h"
#include "game/battle/core/DamageMessage.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/core/WorldRegistration.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/RepairStation.h"
#include "game/battle/units/RepairWorker.h"
#include "game/data/CombatDataLevel.h"

namespace game {

namespace {

bool Dead(const CombatEntity& e) { return e.GetState() == CombatEntity::kStateDead; }

}  // namespace

void BarrageAbility::Begin() {
  view->suspendsBattleWindow = false;
  BattleAbility::Begin();
  // Leaves the level's values unread when the caster is already gone. Step makes the same test
  // before it touches them, and removes the ability there.
  if (!IsUnitScreenMode() && (CasterLost() || CasterDown())) return;
  if (!markerEffectName.empty()) PlaceEffect(markerEffectName, targetWorldPosition, gameObject());
  PlaySound(kStartSound);
  if (const CombatDataLevel* row = LevelRow()) {
    damage = row->Amount;
    stunRadius_ = row->Radius;
    stunParam_ = row->CastRange;
    damageRadius = row->DamageRadius;
    scatterRadius = row->Param1;
    stunDuration_ = row->Duration;
    strikeCount = row->Count;
  }
  timer = Fixed::Zero;
  strikesDone = 0;
  finished = false;
  firstStrikePending = true;
}

// The unit screen mode returns before the caster is asked for, in keeping with Begin and Step,
// which do not require a caster in that mode.
std::string BarrageAbility::ChooseStrikeEffectName() const {
  if (IsUnitScreenMode()) return kStrikeEffectName;
  const int32_t id = CasterCommanderId();
  if ((id == 6 || id == 10) && CasterInOtherVariant(id)) return kStrikeEffectNameB;
  if (id == 2 && CasterInOtherVariant(id)) return kStrikeEffectNameC;
  if (id == 1 && CasterInOtherVariant(id)) return kStrikeEffectNameD;
  return kStrikeEffectName;
}

void BarrageAbility::Step() {
  if (!IsUnitScreenMode() && (CasterLost() || CasterDown())) {
    AbilityRegistry::Instance().RemoveAbility(this);  // destroys this component: nothing may follow
    return;
  }
  timer = timer + BattleClock::GetDeltaTime();
  if (finished) {
    // The timer was set to zero at the last strike, so endDelay counts from that strike and not
    // from the start.
    if (Fixed::GreaterOrEqualFloat(timer, endDelay)) AbilityRegistry::Instance().RemoveAbility(this);
    return;
  }
  if (!Fixed::GreaterOrEqualFloat(timer, strikeInterval)) return;
  // One strike per step at most; the surplus shortens the wait for the next.
  timer = Fixed::SubtractFloat(timer, strikeInterval);
  // The two draws stand in separate statements to fix their order, x before y. Swapping them, or
  // adding a draw between them, would move the strikes that follow from the same generator state.
  const Fixed dx = BattleRandom::RangeFixed(-scatterRadius, scatterRadius);
  const Fixed dy = BattleRandom::RangeFixed(-scatterRadius, scatterRadius);
  // OnStrike and InStunRadius both measure from this member, so it has to be set before the damage
  // and the stun.
  strikePoint = FixedVector{targetPoint.x + dx, targetPoint.y + dy};
  if (!strikeEffectName.empty()) PlaceEffect(ChooseStrikeEffectName(), GroundPosition(strikePoint), gameObject());
  // Damage goes before the stun, and the stun skips the dead: an entity that this strike has
  // already put in the dead state is not stunned.
  ApplyPathStep();
  if (IsUnitScreenMode()) {
    StunUnits();
  } else {
    StunStructures();
  }
  ++strikesDone;
  // A level without strikes ends after its first.
  if (strikesDone >= strikeCount) {
    finished = true;
    timer = Fixed::Zero;
  }
}

void BarrageAbility::OnStrike() {
  if (firstStrikePending) {
    PlaySound(kStrikeSound);
    firstStrikePending = false;
  }
  const DamageMessage hit(damage, std::string(), 1000, 2);
  // Squared once for the whole strike, since every range test takes both the radius and its
  // square: 3 and 9, for example.
  const Fixed r2 = Fixed::Multiply(damageRadius, damageRadius);
  const FixedMath& math = FixedMath::Instance();
  BattleWorld& world = BattleWorld::Instance();
  // The flags differ by list. With skipDead, entities in the dead state get no message; with
  // needsWorldFlag, the message goes out only while the world has messages enabled. The unit
  // screen mode passes false for the second, so its targets are hit whatever that flag says.
  auto strike = [&](auto& list, bool skipDead, bool needsWorldFlag) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      if (!BattleEntity::Present(&e) || (skipDead && Dead(e))) return;
      // Read again for each entity, so if the flag is cleared during the walk, the entities still
      // to come are spared.
      if (needsWorldFlag && !world.messagesEnabled) return;
      const FixedVector p = e.GetPosition();
      if (!math.WithinRange(strikePoint.x, strikePoint.y, p.x, p.y, damageRadius, r2)) return;
      e.gameObject()->SendMessage(CombatEntity::kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
    });
  };
  if (IsUnitScreenMode()) {
    strike(world.GetSide2Targets(), true, false);
    return;
  }
  strike(world.GetCategory1Records(), false, true);
  strike(world.GetCategory6Records(), false, true);
  strike(world.GetCategory2Sensors(), false, true);
  strike(world.GetSide2Sensors(), true, true);
  strike(world.GetSide3Sensors(), true, true);
}

// The entry is built at the first strike that needs it and reused by later ones, while each strike
// gets a new record with its own effect id. All the entities stunned by one strike share that
// record. A stun radius of zero or less gives null, and the callers then stun nobody.
std::shared_ptr<StatEffect> BarrageAbility::CreateStun() {
  if (stunRadius_ <= Fixed::Zero) return nullptr;
  if (!stunEntry_) stunEntry_ = BuildStunEntry(stunRadius_, stunParam_, damageRadius, stunDuration_);
  return CreateStunRecord(stunEntry_);
}

std::shared_ptr<CombatDataEntry> BarrageAbility::BuildStunEntry(Fixed radius, Fixed castRange, Fixed damageRadius,
                                                                Fixed duration) {
  std::shared_ptr<CombatDataEntry> entry = CombatDataEntry::Create(CombatDataKind::Kind1, kStunEntryId);
  if (!entry) return nullptr;
  entry->StatKey = kBuffStun;
  entry->SetSingleLevel(1, 1, Fixed::Zero, radius, castRange, damageRadius, duration);
  return entry;
}

std::shared_ptr<StatEffect> BarrageAbility::CreateStunRecord(const std::shared_ptr<CombatDataEntry>& entry) {
  if (!entry) return nullptr;
  CombatDataRegistry& registry = CombatDataRegistry::Instance();
  auto stun = std::make_shared<StatEffect>(registry.NextEffectId(), entry, 1, nullptr);
  registry.StoreEffect(stun);
  return stun;
}

// Needs stunEntry_ to be set. Both callers ensure it by returning early when CreateStun gives
// null, as a record exists only if the entry does.
void BarrageAbility::Stun(CombatEntity& entity, const std::shared_ptr<StatEffect>& stun) {
  stunEntry_->ApplyEffectInstance(&entity, stun, kStunEffectName, kStunAnchor);
}

bool BarrageAbility::InStunRadius(const CombatEntity& entity) const {
  const FixedVector p = entity.GetPosition();
  return FixedMath::Instance().WithinRange(strikePoint.x, strikePoint.y, p.x, p.y, stunRadius_,
                                           Fixed::Multiply(stunRadius_, stunRadius_));
}

void BarrageAbility::StunStructures() {
  const std::shared_ptr<StatEffect> stun = CreateStun();
  if (!stun) return;
  bool hit = false;
  BattleWorld::ForEachBackwards(BattleWorld::Instance().GetCategory2Sensors(), [&](CombatEntity& s) {
    // Stays null for a structure that is not a repair station; such a structure can still be
    // stunned itself, but the worker steps are skipped.
    auto* station = dynamic_cast<RepairStation*>(&s);
    RepairWorker* worker = station != nullptr ? station->GetWorker() : nullptr;
    BattleUnit* workerUnit = worker != nullptr ? worker->GetUnit() : nullptr;
    if (InStunRadius(s) && !Dead(s) && s.GetTypeId() != kUnstunnedType) {
      Stun(s, stun);
      // The worker of a stunned station shows the stun for the attack's
      // duration.
      if (station != nullptr && BattleEntity::Present(workerUnit)) {
        workerUnit->AttachEffect(kStunEffectName, stunDuration_, kStunAnchor);
      }
      hit = true;
    }
    if (station != nullptr && !hit && !Dead(s) && BattleEntity::Present(workerUnit) && InStunRadius(*workerUnit)) {
      Stun(*workerUnit, stun);
    }
  });
}

void BarrageAbility::StunUnits() {
  const std::shared_ptr<StatEffect> stun = CreateStun();
  if (!stun) return;
  BattleWorld& world = BattleWorld::Instance();
  // The stun covers the targets of side 3 as well, whereas in this mode OnStrike sends damage to
  // side 2 only.
  for (BattleWorld::SensorList* list : {&world.GetSide2Targets(), &world.GetSide3Targets()}) {
    BattleWorld::ForEachBackwards(*list, [&](CombatEntity& e) {
      if (!InStunRadius(e) || Dead(e)) return;
      Stun(e, stun);
      // Attached in addition to the effect name that Stun passes along, and for the level's stun
      // duration.
      e.AttachEffect(kUnitStunEffectName, stunDuration_, kStunAnchor);
    });
  }
}

}  // namespace game
