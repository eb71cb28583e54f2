#include "game/battle/units/ArmedStructure.h"

#include "game/battle/core/BattleServices.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/SelectionSensor.h"
#include "game/battle/units/BattleUnit.h"

namespace game {

namespace {
constexpr Fixed Whole(int64_t n) { return Fixed::FromRaw(n * Fixed::kOneRaw); }
}  // namespace

int32_t MovementLayerOf(const CombatEntity* entity) {
  if (const auto* unit = dynamic_cast<const BattleUnit*>(entity)) return unit->movementLayer;
  if (const auto* structure = dynamic_cast<const ArmedStructure*>(entity)) return structure->layer;
  return 0;
}

void ArmedStructure::Init() {
  CombatEntity::Init();
  category = 2;
  if (hitMode == kHitModeLingeringCone) {
    SetLingeringConeRecord(Whole(50), Whole(50), Whole(50), 20.0f);
  } else if (hitMode == kHitModeCone) {
    SetConeRecord(Whole(50), Whole(50), 20.0f);
  }
}

void ArmedStructure::SetConeRecord(Fixed value1, Fixed value2, float angle) {
  if (!coneRecord_) coneRecord_.emplace();
  coneRecord_->angle = angle;
  coneRecord_->value1 = value1;
  coneRecord_->value2 = value2;
}

void ArmedStructure::SetLingeringConeRecord(Fixed amount, Fixed timing1, Fixed timing2, float angle) {
  if (!lingeringConeRecord_) lingeringConeRecord_.emplace();
  lingeringConeRecord_->angle = angle;
  lingeringConeRecord_->amount = amount;
  lingeringConeRecord_->timing1 = timing1;
  lingeringConeRecord_->timing2 = timing2;
}

bool ArmedStructure::TryLockTarget(CombatEntity* entity) {
  auto* sensor = dynamic_cast<SelectionSensor*>(seekerSensor.get());
  if (sensor == nullptr || !sensor->TryTake(entity)) return false;
  SetLookTargetEntity(sensor->GetSightedTarget());
  if (GetState() == 7) {
    if (MovementLayerOf(entity) == 1 && HasActionList(13)) {
      ChangeState(13);
    } else if (HasActionList(5)) {
      ChangeState(5);
    }
  }
  return true;
}

CombatEntity* ArmedStructure::GetTarget() const {
  const TargetSensor* sensor = seeker ? seekerSensor.get() : targetSensor.get();
  return sensor == nullptr ? nullptr : sensor->GetTarget();
}

Fixed ArmedStructure::GetAttackDamage() {
  Fixed d = attackDamage;
  const int32_t bonusType = BattleSettings::BonusStructureType;
  if (bonusType != 0 && GetTypeId() == bonusType) {
    d = Fixed::DivideByFloat(Fixed::MultiplyByFloat(d, static_cast<float>(100 + BattleSettings::BonusStructurePercent)),
                             100.0f);
  }
  d = ApplyAttackBuff(d);
  const BattleServices& services = BattleServices::Instance();
  const bool early = !services.IsTutorialDone() && services.GetTutorialStep() <= 14;
  const bool hasSensor = seekerSensor != nullptr || targetSensor != nullptr;
  return Fixed::Multiply(d, early && hasSensor ? Fixed::FromFloat(0.01f) : Whole(1));
}

Fixed ArmedStructure::GetAccuracy() {
  return Fixed::Clamp(ApplyBuff12Or18(hitValue), BattleSettings::HitValueMin, BattleSettings::HitValueMax);
}

Fixed ArmedStructure::GetCriticalChance() const {
  return Fixed::Clamp(criticalChance, BattleSettings::CriticalChanceMin, BattleSettings::CriticalChanceMax);
}

}  // namespace game
