// The cones of structure shots (hit modes 3 and 4) and the field a trap's
// instant shot leaves. Both cones test in Fixed arithmetic against the
// cosine of a whole-degree half-angle, and draw their hit rolls from
// BattleRandom in list order, so a replay strikes alike.
#include <vector>

#include "game/battle/core/AngleTable.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageModifierEffect.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/HiddenTrap.h"
#include "game/battle/core/PeriodicDamageEffect.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/CombatDataKind.h"

namespace game {

namespace {

// The light troops of the first upgrade lane (types 1 to 5) show the first
// lingering effect, heavier units the second.
constexpr int32_t kLightTroopLast = 5;
// The field effect's combat data: aimed at a point, the side-2 lists, the
// stun key.
constexpr int32_t kFieldTargetMode = 7;
constexpr int32_t kFieldTargetSide = 0;
// Where attached effects sit on the entity.
constexpr int32_t kEffectAnchor = 3;
// The mark a field leaves on each entity it reaches, for the trap's effect
// time.
constexpr const char* kFieldMarkEffect = "Effects/field_mark";

}  // namespace

bool BattleProjectile::InSector(Fixed dx, Fixed dy, Fixed dirX, Fixed dirY, Fixed rangeSquared, Fixed c) {
  const Fixed d2 = Fixed::Multiply(dx, dx) + Fixed::Multiply(dy, dy);
  if (d2 > rangeSquared) return false;
  const Fixed p = Fixed::Multiply(dx, dirX) + Fixed::Multiply(dy, dirY);
  // p / |d| against c, squared on both sides: the signs decide which way.
  const Fixed scaled = Fixed::Multiply(Fixed::Multiply(d2, c), c);
  const bool pNegative = p < Fixed::Zero;
  const bool cNegative = c < Fixed::Zero;
  if (!pNegative && !cNegative) return scaled < Fixed::Multiply(p, p);
  if (pNegative != cNegative) return !pNegative;
  return Fixed::Multiply(p, p) < scaled;
}

bool BattleProjectile::InSectorFloat(float dx, float dy, float dirX, float dirY, float rangeSquared, float c) {
  const float d2 = dx * dx + dy * dy;
  if (d2 > rangeSquared) return false;
  const float p = dx * dirX + dy * dirY;
  const float scaled = d2 * c * c;
  const bool pNegative = p < 0.0f;
  const bool cNegative = c < 0.0f;
  if (!pNegative && !cNegative) return scaled < p * p;
  if (pNegative != cNegative) return !pNegative;
  return p * p < scaled;
}

ArmedStructure* BattleProjectile::ConeShooter() const {
  auto* structure = dynamic_cast<ArmedStructure*>(shooter.Get());
  if (shooterKind != kShooterStructure || !Present(structure) || !Present(target.Get())) return nullptr;
  return structure;
}

template <class Strike>
void BattleProjectile::WalkCone(ArmedStructure& structure, float angle, Strike&& strike) {
  const Fixed r = structure.GetRange();
  const Fixed r2 = Fixed::Multiply(r, r);
  const Fixed c = Fixed::FromFloat(AngleTable::Cos(angle / 2.0f));
  const FixedVector apex = structure.GetPosition();
  FixedVector axis = target.Get()->GetPosition() - apex;
  axis.Normalize();

  // A snapshot of both lists: a struck entity may leave them meanwhile.
  BattleWorld& world = BattleWorld::Instance();
  std::vector<engine::Ref<CombatEntity>> joined;
  for (auto* list : {&world.GetSide2Targets(), &world.GetWithdrawnTargets()}) {
    for (const auto& registration : *list) joined.emplace_back(registration ? registration->Entity() : nullptr);
  }
  for (size_t i = joined.size(); i-- > 0;) {
    CombatEntity* e = joined[i].Get();
    if (!Present(e)) continue;
    const Fixed dx = e->GetPosition().x - apex.x;
    const Fixed dy = e->GetPosition().y - apex.y;
    if (Fixed::Abs(dx) > r || Fixed::Abs(dy) > r) continue;
    if (!InSector(dx, dy, axis.x, axis.y, r2, c)) continue;
    // A miss shows no marker.
    if (!RollHit(*e, accuracy)) continue;
    strike(*e);
  }
}

void BattleProjectile::HitCone() {
  ArmedStructure* structure = ConeShooter();
  const StructureConeRecord* record = structure != nullptr ? structure->GetConeRecord() : nullptr;
  if (record == nullptr) return;
  const std::shared_ptr<DamageModifierEffect> effect =
      CombatDataRegistry::Instance().CreateModifierEffect(record->value1, record->value2);
  const DamageMessage message(damage, hitEffectName, EffectivePriority(), damageKind);
  WalkCone(*structure, record->angle, [&](CombatEntity& e) {
    if (effect) e.SetBuff(kBuffSlow, effect);
    DeliverDamage(e, message);
  });
}

void BattleProjectile::HitLingeringCone() {
  ArmedStructure* structure = ConeShooter();
  const StructureLingeringConeRecord* record = structure != nullptr ? structure->GetLingeringConeRecord() : nullptr;
  if (record == nullptr) return;
  const int16_t priority = EffectivePriority();
  const DamageMessage message(record->amount, hitEffectName, priority, damageKind);
  const std::shared_ptr<PeriodicDamageEffect> effect = CombatDataRegistry::Instance().CreatePeriodicDamageEffect(
      record->timing1, record->timing2, target.Get(), message);
  WalkCone(*structure, record->angle, [&](CombatEntity& e) {
    if (effect) e.SetBuff(kBuffLingeringCone, effect);
    const bool heavy = e.GetCategory() == kCategoryUnit && e.GetTypeId() > kLightTroopLast;
    e.ShowHitEffect(heavy ? kLingeringHitEffectHeavy : kLingeringHitEffect, priority, true);
  });
}

void BattleProjectile::ApplyFieldEffect() {
  auto* trap = dynamic_cast<HiddenTrap*>(shooter.Get());
  if (trap == nullptr) return;
  const Fixed effectTime = trap->effectTime;
  std::shared_ptr<CombatDataEntry> entry = CombatDataEntry::Create(CombatDataKind::Kind1, kFieldEffectData);
  if (!entry) return;
  entry->Id = kFieldEffectData;
  entry->Kind = CombatDataKind::Kind1;
  entry->TargetMode = kFieldTargetMode;
  entry->TargetSide = kFieldTargetSide;
  entry->StatKey = kBuffStun;
  entry->SetSingleLevel(1, 0, Fixed::Zero, areaRadius, Fixed::Zero, areaRadius, effectTime);
  // The effect keeps the entry it was built from.
  const std::shared_ptr<StatEffect> effect = CombatDataRegistry::Instance().CreateEffect(nullptr, entry, 1);
  if (!effect || areaRadius <= Fixed::Zero) return;

  const Fixed r = areaRadius;
  const Fixed r2 = Fixed::Multiply(r, r);
  const FixedVector centre = targetGroundPoint;
  auto reach = [&](BattleWorld::SensorList& list, bool groundList) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      // On the ground the field reaches armour classes 1 and 2 only.
      const int32_t armour = e.GetArmourClass();
      if (groundList && armour != 1 && armour != 2) return;
      if (!Present(&e) || e.GetState() == CombatEntity::kStateDead) return;
      const FixedVector p = e.GetPosition();
      if (!FixedMath::Instance().WithinRange(centre.x, centre.y, p.x, p.y, r, r2)) return;
      entry->ApplyEffectInstance(&e, effect, kFieldEffectName, kEffectAnchor);
      e.AttachEffect(kFieldMarkEffect, effectTime, kEffectAnchor);
    });
  };
  BattleWorld& world = BattleWorld::Instance();
  reach(world.GetSide2Targets(), true);
  reach(world.GetSide3Targets(), false);
}

}  // namespace game
