// What a projectile does on arrival: combat data for the registry, or hits.
// Every hit is settled by a hit roll and, when it lands, a critical roll,
// both drawn from BattleRandom in list order, so a replay hits alike.
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitShotValues.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/ObjectPool.h"
#include "game/data/rows/TroopType.h"

namespace game {

namespace {

// A bonusFactor equal to this counts as no bonus. HitSingle also needs exactly this value for a
// planting unit to mark a structure.
constexpr Fixed kOne = Fixed::FromRaw(Fixed::kOneRaw);
// Wide area passes: twenty times the radius (Multiply by 20.0).
constexpr Fixed kWideFactor = Fixed::FromRaw(40960);
constexpr int32_t kMarkerMiss = 0;
constexpr int32_t kMarkerCritical = 1;

// The live size and the entity of one entry of world list 2 to 9.
size_t ListSize(int32_t list) {
  BattleWorld& w = BattleWorld::Instance();
  switch (list) {
    case 2: return w.GetCategory2Sensors().size();
    case 3: return w.GetSide2Targets().size();
    case 4: return w.GetSide3Targets().size();
    case 5: return w.GetWithdrawnTargets().size();
    case 6: return w.GetSide2Sensors().size();
    case 7: return w.GetSide3Sensors().size();
    case 8: return w.GetCategory1Records().size();
    case 9: return w.GetCategory6Records().size();
    // An unknown list number reads as empty, so WalkBackwards makes no visit for it.
    default: return 0;
  }
}

// There is no bounds check here: the caller must keep i below ListSize(list). An empty slot or an
// unknown list number gives null.
CombatEntity* ListEntity(int32_t list, size_t i) {
  BattleWorld& w = BattleWorld::Instance();
  const WorldRegistration* r = nullptr;
  switch (list) {
    case 2: r = w.GetCategory2Sensors()[i].get(); break;
    case 3: r = w.GetSide2Targets()[i].get(); break;
    case 4: r = w.GetSide3Targets()[i].get(); break;
    case 5: r = w.GetWithdrawnTargets()[i].get(); break;
    case 6: r = w.GetSide2Sensors()[i].get(); break;
    case 7: r = w.GetSide3Sensors()[i].get(); break;
    case 8: r = w.GetCategory1Records()[i].get(); break;
    case 9: r = w.GetCategory6Records()[i].get(); break;
    default: break;
  }
  return r != nullptr ? r->Entity() : nullptr;
}

// Walks a world list from its last entry to its first against its live
// size: a hit may take entries out while the pass runs.
template <class Visit>
void WalkBackwards(int32_t list, Visit&& visit) {
  // The index is unsigned, so it is tested before it is lowered and an empty list never wraps
  // round.
  for (size_t i = ListSize(list); i-- > 0;) {
    // One hit can remove several entries. With 5 entries, if the visit at index 4 leaves only 2,
    // indices 3 and 2 are skipped and the walk goes on at 1.
    if (i >= ListSize(list)) continue;
    CombatEntity* e = ListEntity(list, i);
    if (BattleEntity::Present(e)) visit(*e, i);
  }
}

// Both tests count the edge as inside. The box comes first, so far entities drop out before
// anything is squared. With radius 4, an offset of (3, 3) passes the box but fails the circle, as
// 18 > 16.
bool InArea(const CombatEntity& e, Fixed cx, Fixed cy, Fixed bound, Fixed radiusSquared) {
  const Fixed dx = e.GetPosition().x - cx;
  const Fixed dy = e.GetPosition().y - cy;
  return Fixed::Abs(dx) <= bound && Fixed::Abs(dy) <= bound &&
         Fixed::Multiply(dx, dx) + Fixed::Multiply(dy, dy) <= radiusSquared;
}

void ShowMarker(CombatEntity* over, int32_t marker) {
  if (!BattleEntity::Present(over)) return;
  if (marker == kMarkerMiss) {
    over->ShowSpawnMarkerA();
  } else {
    over->ShowSpawnMarkerB();
  }
}

// Works on a copy, so one base message can serve many targets. Only the amount changes.
DamageMessage Scaled(const DamageMessage& message, Fixed factor) {
  DamageMessage m = message;
  m.amount = Fixed::Multiply(m.amount, factor);
  return m;
}

// A null entity, or one that fills nothing in, yields default shot values. The result of
// GetUnitShotValues is not looked at.
UnitShotValues ShotValuesOf(CombatEntity* entity) {
  UnitShotValues values;
  if (entity != nullptr) entity->GetUnitShotValues(values);
  return values;
}

}  // namespace

// Lowers the priority by one step at most and never takes it from zero to below: 3 becomes 2, 1
// becomes 0, 0 stays 0.
int16_t BattleProjectile::EffectivePriority() const {
  const auto p = static_cast<int16_t>(hitEffectPriority);
  return lowerHitPriority && p >= 1 ? static_cast<int16_t>(p - 1) : p;
}

bool BattleProjectile::RollHit(CombatEntity& entity, Fixed hitValue) {
  // The entity's value is subtracted before the clamp, so the limits hold for the final figure. An
  // accuracy of 60 against 10 leaves 50, and a roll of exactly 50 still hits.
  const Fixed value =
      Fixed::Clamp(hitValue - entity.CallValueHook(), BattleSettings::HitValueMin, BattleSettings::HitValueMax);
  // The roll is drawn even when the outcome is already certain. Skipping it would shift every
  // later roll and break replays.
  const Fixed roll = BattleRandom::RangeFixed(Fixed::Zero, BattleSettings::HitRollRange);
  return roll <= value;
}

bool BattleProjectile::RollCritical(Fixed chance) {
  // The comparison is strict, unlike the hit roll, so a chance of zero can never give a critical
  // hit even when the roll is zero.
  return BattleRandom::RangeFixed(Fixed::Zero, BattleSettings::CriticalRollRange) < chance;
}

void BattleProjectile::SpawnEffectAt(const std::string& name, float x, float y, float z) {
  engine::GameObject* effect = ObjectPool::Instance().Get(name);
  if (effect == nullptr) return;
  effect->transform()->SetPosition({x, y, z});
  // A pooled object may still have the rotation of its last use, so it is reset along with the
  // position.
  effect->transform()->SetRotation(engine::Quaternion::identity);
}

// ---- arrival ----

void BattleProjectile::Impact() {
  // A shot that carries combat data ends in this branch: it makes no hit roll and deals no damage
  // of its own, whatever its hitMode and damage say.
  if (appliesCombatData) {
    CombatDataRegistry& registry = CombatDataRegistry::Instance();
    if (combatDataOnTarget) {
      registry.ApplyToTarget(effectSource.Get(), effectTarget.Get(), combatDataId, hitEffectName, 3, combatDataLevel);
    } else {
      registry.ApplyAtPoint(effectSource.Get(), targetGroundPoint, combatDataId, hitEffectName, 3, combatDataLevel);
    }
    // Raised whether or not the registry applied anything, so listeners learn of the landing even
    // when the shot has no source.
    RaiseEvent(7);
    return;
  }
  // The lingering cone leaves its effect whatever damage the shot carries.
  if (hitMode == kHitLingeringCone) HitLingeringCone();
  // A shot without damage stops before any roll, so it uses up no random numbers here.
  if (damage == Fixed::Zero) return;
  switch (hitMode) {
    case kHitSingle:
      HitSingle();
      break;
    case kHitCone:
      HitCone();
      break;
    case kHitAreaAtTarget:
    case kHitAreaAtPoint: {
      CombatEntity* t = target.Get();
      const bool live = Present(t);
      // Moves the point where HitArea draws its ground burst. The area passes themselves are
      // centred on targetGroundPoint, which stays as it was.
      if (live && hitMode == kHitAreaAtTarget) targetPoint = t->transform()->position();
      if (live && showHitEffectOnImpact && GraphicsSettings::Instance().IsBattleEffectsShown()) {
        t->ShowHitEffect(hitEffectName, EffectivePriority(), !detachHitEffect);
      }
      HitArea();
      break;
    }
    // The lingering cone ends up here too, its work being done above.
    default:
      break;
  }
}

void BattleProjectile::HitSingle() {
  CombatEntity* t = target.Get();
  if (!Present(t)) return;
  CombatEntity* from = shooter.Get();
  // Comes before the hit roll, so even a shot that misses can turn the struck unit on its
  // attacker. Area hits notify only after their pass.
  NotifyStruck(AsBattleUnit(from), AsBattleUnit(t));

  if (!RollHit(*t, accuracy)) {
    ShowMarker(from, kMarkerMiss);
    return;
  }
  // Rolled before any of the special cases below, so a landed hit uses two rolls even when a
  // planted mark then cancels its damage.
  const bool critical = RollCritical(criticalChance);

  // The amount grows in steps: bonus, weakening, critical. Damage 20 with a bonus factor of 1.5
  // gives 30, a weakening bonus of 50 makes it 45, and a critical factor of 2 makes it 90.
  Fixed amount = damage;
  if (bonusKind != 0 && bonusFactor != kOne) {
    const int32_t c = t->GetCategory();
    bool bonus = false;
    if (shooterKind == kShooterUnit) {
      // Kinds 5 and 7 favour flagged map structures; no map structure
      // carries those flags here, so they never apply.
      bonus = (bonusKind == 2 && (c == kCategoryUnit || c == kCategoryCommander)) ||
              (bonusKind == 3 && c == kCategoryArmedStructure) || (bonusKind == 4 && c == kCategoryWall);
    } else if (shooterKind == kShooterStructure) {
      bonus = (bonusKind == 8 && !targetIsAir) || (bonusKind == 9 && targetIsAir);
    }
    if (bonus) amount = Fixed::Multiply(damage, bonusFactor);
  }

  // A planting unit's first hit on a structure marks it; a marked one takes
  // no damage from it.
  auto* structure = AsArmedStructure(t);
  auto* unit = AsBattleUnit(from);
  if (structure != nullptr && bonusKind == 3 && bonusFactor == kOne && Present(unit)) {
    const UnitKindCode kindCode = ShotValuesOf(unit).unitKindCode;
    if (kindCode == UnitKindCode::MarkPlanter || kindCode == UnitKindCode::MarkPlanterToo) {
      // The child object is the record that the mark is there. An unmarked structure gets the mark
      // and still takes this hit's damage further down.
      if (structure->transform()->Find(kPlantedMarkChild) != nullptr) return;
      CombatDataRegistry::Instance().ApplyToTargetUnsourced(structure, kPlantedMarkData, kPlantedMarkEffect, 3, 1);
    }
  }

  auto* weakener = AsCommanderUnit(from);
  auto* struck = AsCommanderUnit(t);
  if (weakener != nullptr && weakener->weakeningSwitch && struck != nullptr) {
    // Must happen before DeliverDamage, so that this very hit already counts as one on a weakened
    // commander. Damage 20 with a bonus of 50 becomes 30, which the weakened state doubles to 60.
    if (!struck->IsWeakened()) struck->SetWeakened(true);
    amount = amount + Fixed::DivideByFloat(Fixed::Multiply(amount, weakener->weakeningBonus), 100.0f);
  }

  if (critical) {
    amount = Fixed::Multiply(amount, BattleSettings::CriticalDamageFactor);
    ShowMarker(from, kMarkerCritical);
  }
  DamageMessage message(amount, hitEffectName, EffectivePriority(), damageKind);
  message.detachHitEffect = detachHitEffect;
  DeliverDamage(*t, message);
}

// Chooses the world lists to strike from the kind of shooter and the nature of the aimed target,
// then makes one pass per list. List order is part of the result: each pass draws its rolls in
// turn, so swapping two lists gives entities different rolls.
void BattleProjectile::HitArea() {
  CombatEntity* from = shooter.Get();
  // With this switch on, Impact deals with the hit effect at the target itself, so the messages
  // for the struck entities carry priority 0.
  const int16_t priority = showHitEffectOnImpact ? int16_t{0} : EffectivePriority();
  const DamageMessage plain(damage, hitEffectName, priority, damageKind);
  const bool hasBonus = bonusFactor != kOne;
  auto factorWhen = [&](bool condition) { return condition && hasBonus ? Scaled(plain, bonusFactor) : plain; };
  auto passes = [&](const DamageMessage& m, std::initializer_list<int32_t> lists) {
    for (int32_t list : lists) HitList(list, m);
  };

  switch (shooterKind) {
    case kShooterStructure: {
      const DamageMessage m = factorWhen((bonusKind == 8 && !targetIsAir) || (bonusKind == 9 && targetIsAir));
      // Seeker targets lead to lists 6, 7, 2, 8 and 9, the others to lists 3, 4 and 5. The same
      // split returns in the branches below.
      if (targetIsSeeker) {
        HitList(6, m);
        if (includeAirList) HitList(7, m);
        passes(m, {2, 8, 9});
      } else if (targetIsAir) {
        HitList(4, m);
      } else {
        if (includeAirList) HitList(4, m);
        passes(m, {3, 5});
      }
      break;
    }
    case kShooterUnit:
    case kShooterPoint: {
      // Without a shooter the type is a default one, and the HitList calls then strike nothing.
      const TroopType type = from != nullptr ? from->GetTroopType() : TroopType{};
      const bool unitTarget = targetCategory == kCategoryUnit || targetCategory == kCategoryCommander;
      // The two special troop types are tested before the target's nature, so their shots always
      // use the plain message and ignore any bonus.
      if (type == TroopType::Heavy18) {
        SpawnEffectAt(kGroundBurstEffect, targetPoint.x, targetPoint.y, targetPoint.z);
        if (targetIsSeeker) {
          passes(plain, {6, 2, 8, 9});
        } else {
          passes(plain, {3, 5});
        }
      } else if (type == TroopType::ChainShooter) {
        if (targetIsSeeker) {
          passes(plain, {6, 2, 8, 9});
        } else {
          HitList(3, plain);
        }
      } else if (targetIsAir) {
        // An air target that is neither a unit nor a commander gets no pass at all.
        if (unitTarget) HitList(targetIsSeeker ? 7 : 4, factorWhen(bonusKind == 2));
      } else if (unitTarget) {
        HitList(targetIsSeeker ? 6 : 3, factorWhen(bonusKind == 2));
      } else {
        // With this bonus the pass always goes to list 2. Without it, targetIsSeeker decides
        // between lists 2 and 3.
        if (bonusKind == 3 && hasBonus) {
          HitList(2, Scaled(plain, bonusFactor));
        } else {
          HitList(targetIsSeeker ? 2 : 3, plain);
        }
        if ((bonusKind == 5 || bonusKind == 7) && hasBonus) {
          HitStructuresWithBonus(8, priority);
        } else {
          HitList(8, plain);
        }
        if (bonusKind == 4 && hasBonus && hitMode == kHitAreaAtTarget) {
          const DamageMessage full = Scaled(plain, bonusFactor);
          DamageMessage half = full;
          // Damage 30 with a factor of 1.5 gives a full message of 45 and a half message of 22.5.
          half.amount = Fixed::MultiplyByFloat(full.amount, 0.5f);
          HitCategory6WithBonus(9, full, half);
        } else {
          HitList(9, plain);
        }
      }
      break;
    }
    case kShooterTrap:
      if (targetIsAir) {
        HitList(4, plain);
      } else if (targetIsSeeker) {
        passes(plain, {6, 2, 8, 9});
      } else {
        // List 5 goes first here, while the other shooters take list 3 first. Keep the order, as
        // the rolls depend on it.
        passes(plain, {5, 3});
      }
      break;
    default:
      break;
  }
}

void BattleProjectile::HitList(int32_t list, const DamageMessage& message) {
  CombatEntity* from = shooter.Get();
  // Checked anew for every list: if the shooter is lost during one pass, the remaining passes of
  // the same shot do nothing.
  if (!Present(from)) return;
  std::vector<engine::Ref<CombatEntity>> hits;
  // The pass only collects whom it struck. Reactions wait until it is over, so they cannot disturb
  // the list during the walk.
  AreaPass(targetGroundPoint.x, targetGroundPoint.y, areaRadius, accuracy, criticalChance, from, list, message, hits);
  const engine::Ref<BattleUnit> unit(AsBattleUnit(from));
  for (const auto& struck : hits) {
    // A hit may have taken the shooter or the struck entity out meanwhile.
    NotifyStruck(unit.Get(), AsBattleUnit(struck.Get()));
  }
}

// Each entity inside the area gets a hit roll, and a critical roll only if the hit lands. Entities
// outside draw nothing, so a change to the area test also changes the rolls of those that follow.
void BattleProjectile::AreaPass(Fixed cx, Fixed cy, Fixed r, Fixed hitValue, Fixed chance, CombatEntity* from,
                                int32_t list, const DamageMessage& message,
                                std::vector<engine::Ref<CombatEntity>>& hits) {
  const Fixed r2 = Fixed::Multiply(r, r);
  // The factor is applied to the squared radius here but to the plain radius for the box. With
  // radius 2 the circle limit is 80, a reach of about 8.9, and the box limit is 40, so the circle
  // decides.
  const Fixed wideR2 = Fixed::Multiply(r2, kWideFactor);
  const Fixed wideBound = Fixed::Multiply(r, kWideFactor);
  // Once set, this stays on for the rest of the pass. Entries nearer the front of the list get the
  // wide area, while those already visited were judged by the normal one.
  bool wide = false;
  bool markerShown = false;
  const engine::Ref<CombatEntity> shooterRef(from);
  WalkBackwards(list, [&](CombatEntity& e, size_t) {
    CombatEntity* source = shooterRef.Get();
    if (wideAreaOnce && source != nullptr && source->GetCategory() != kShooterTrap) {
      const TroopType type = e.GetTroopType();
      if (type == TroopType::Decoy || type == TroopType::Heavy6 || type == TroopType::Heavy8) {
        // This field outlives the pass, so the widening is spent for later lists too. It is spent
        // on the first matching entity met, even one that lies outside the area.
        wideAreaOnce = false;
        wide = true;
      }
    }
    if (e.AsBattleUnit() != nullptr && ShotValuesOf(&e).wideHit) wide = true;
    if (!InArea(e, cx, cy, wide ? wideBound : r, wide ? wideR2 : r2)) return;

    // Taken before the damage is dealt, as the hit may remove the entity.
    const engine::Ref<CombatEntity> struck(&e);
    if (!RollHit(e, hitValue)) {
      if (!markerShown) ShowMarker(source, kMarkerMiss);
      // One marker per pass: the first miss or critical hit claims it, and a normal hit leaves it
      // free.
      markerShown = true;
      return;
    }
    const bool critical = RollCritical(chance);
    if (critical) {
      if (!markerShown) ShowMarker(source, kMarkerCritical);
      markerShown = true;
    }
    DeliverDamage(e, critical ? Scaled(message, BattleSettings::CriticalDamageFactor) : message);
    hits.push_back(struck);

    // Read again because the damage just delivered may have taken the shooter out.
    source = shooterRef.Get();
    if (Present(source) && source->GetCategory() == kCategoryUnit && ShotValuesOf(source).focus) {
      // The size is read after the hit, since the list may have shrunk or become empty.
      const size_t n = ListSize(list);
      if (n > 0) {
        CombatEntity* last = ListEntity(list, n - 1);
        source->SetFocusEntity(last);
        // The new focus joins the collected hits, so HitList notifies it as well, even if this
        // shot did not strike it.
        hits.push_back(last);
      }
    }
  });
}

// Rolls like AreaPass but never widens its area, and it collects no hits, so nobody struck here is
// notified. The messages are built once, before the walk.
void BattleProjectile::HitStructuresWithBonus(int32_t list, int16_t priority) {
  CombatEntity* from = shooter.Get();
  const DamageMessage plain(damage, hitEffectName, priority, damageKind);
  const DamageMessage critical = Scaled(plain, BattleSettings::CriticalDamageFactor);
  const Fixed r = areaRadius;
  const Fixed r2 = Fixed::Multiply(r, r);
  bool markerShown = false;
  WalkBackwards(list, [&](CombatEntity& e, size_t) {
    if (!InArea(e, targetGroundPoint.x, targetGroundPoint.y, r, r2)) return;
    if (!RollHit(e, accuracy)) {
      if (!markerShown) ShowMarker(from, kMarkerMiss);
      markerShown = true;
      return;
    }
    const bool isCritical = RollCritical(criticalChance);
    if (isCritical) {
      if (!markerShown) ShowMarker(from, kMarkerCritical);
      markerShown = true;
    }
    // The bonus goes to map structures flagged as walls or by their second
    // flag; no map structure carries those flags here, so every struck
    // entity gets the plain (or critical) message.
    DeliverDamage(e, isCritical ? critical : plain);
  });
}

// Makes no critical roll and shows no markers, so each entity in the area uses up exactly one
// roll.
void BattleProjectile::HitCategory6WithBonus(int32_t list, const DamageMessage& full, const DamageMessage& half) {
  CombatEntity* t = target.Get();
  // The target is matched by object name, not identity: every struck entity that shares its name
  // takes the full message. If the target is gone, all of them take the half one.
  const std::string targetName = t != nullptr ? t->gameObject()->name() : std::string();
  const Fixed r = areaRadius;
  const Fixed r2 = Fixed::Multiply(r, r);
  WalkBackwards(list, [&](CombatEntity& e, size_t) {
    if (!InArea(e, targetGroundPoint.x, targetGroundPoint.y, r, r2)) return;
    if (!RollHit(e, accuracy)) return;
    DeliverDamage(e, t != nullptr && e.gameObject()->name() == targetName ? full : half);
  });
}

// Lets a struck unit react to its attacker if its primary sensor covers the attacker's movement
// layer and the two differ in their seeker flag. Either unit may be null or gone by now.
void BattleProjectile::NotifyStruck(BattleUnit* from, BattleUnit* struck) {
  if (!Present(from) || !Present(struck)) return;
  const TargetSensor* sensor = struck->GetPrimarySensor().get();
  if (sensor == nullptr) return;
  const int32_t g = sensor->GetTargetLayers();
  const int32_t layer = from->movementLayer;
  // Layer settings 0 and 1 each cover only the movement layer of the same number, while 2 and 3
  // cover any. A sensor set to 0 ignores an attacker on layer 1.
  const bool sees = (g == 0 && layer == 0) || (g == 1 && layer == 1) || g == 2 || g == 3;
  if (!sees || struck->seeker == from->seeker) return;
  // Commanders can be struck like any unit but are never told to react.
  if (struck->GetCategory() != kCategoryCommander) struck->ReactToAttacker(*from);
}

}  // namespace game
