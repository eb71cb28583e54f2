/*
 * Creates the entry object for a table row and supplies the behaviour that entry classes share:
 * level lookup, amounts, and healing or shielding. ApplyAround finds the level, then picks the
 * source itself or sweeps the world's target lists, and hands each entity reached to ApplyEffect,
 * which gets its amount from ComputeAmount and writes health or shield. ApplyEffectInstance is the
 * separate route for lasting effects, stored on the entity as buffs. An unknown level id changes
 * no health or shield.
 */
#include "game/battle/units/CombatDataEntry.h"

#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/StatEffect.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/AreaStatSkillData.h"
#include "game/battle/units/AttackData.h"
#include "game/battle/units/AuraSkillData.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/DamageSkillData.h"
#include "game/battle/units/StatSkillData.h"
#include "game/battle/units/TrapTriggerData.h"
#include "game/battle/units/ZoneSkillData.h"

namespace game {

namespace {
// The commander whose shield support sets its shield to the level's amount.
constexpr int32_t kShieldSetCommander = 11;
}  // namespace

std::shared_ptr<CombatDataEntry> CombatDataEntry::Create(CombatDataKind kind, int32_t id) {
  switch (kind) {
    case CombatDataKind::Kind1:
      switch (id) {
        case 105: case 114: case 120: return std::make_shared<AttackData>();
        case 108: return std::make_shared<AuraSkillData>();
        case 109: case 146: return std::make_shared<AreaStatSkillData>();
        case 147: return std::make_shared<ZoneSkillData>();
        default: return std::make_shared<StatSkillData>();
      }
    case CombatDataKind::Kind2:
      if (id == 113) return std::make_shared<TrapTriggerData>();
      return std::make_shared<DamageSkillData>();
    default:
      // Kinds 1 and 2 are handled above, so 3 to 6 pass, while a value such as 0 or 7 gives
      // nullptr, which the caller has to check for.
      if (kind < CombatDataKind::Kind1 || kind > CombatDataKind::Untargeted) return nullptr;
      return std::make_shared<CombatDataEntry>();
  }
}

// Matches the level's Id, not its Level number. The pointer leads into Levels and dangles once
// that list is replaced.
const CombatDataLevel* CombatDataEntry::FindLevelEntry(int32_t levelId) const {
  if (!Levels) return nullptr;
  for (const CombatDataLevel& level : *Levels) {
    if (level.Id == levelId) return &level;
  }
  return nullptr;
}

const CombatDataLevel* CombatDataEntry::FindLevelForValue(int32_t value) const {
  if (!Levels) return nullptr;
  const auto& levels = *Levels;
  const size_t count = levels.size();
  for (size_t i = 0; i < count; ++i) {
    if (levels[i].Level == value) return &levels[i];
    // With levels 1, 5 and 10, the values 3 and 7 both give level 5. The strict comparisons leave
    // an exact match on the next level, here 10, to the next pass.
    if (i > 0 && i + 1 < count && value < levels[i + 1].Level && value > levels[i - 1].Level) return &levels[i];
    // The last level ends the search, so the nullptr below is reached only for an empty list.
    if (i + 1 == count) return &levels[i];
  }
  return nullptr;
}

Fixed CombatDataEntry::ComputeAmount(Fixed sourceValue, Fixed targetValue, int32_t levelId) const {
  const CombatDataLevel* level = FindLevelEntry(levelId);
  if (level == nullptr) return Fixed::Zero;
  switch (AmountMode) {
    case 1:
      // Splits the amount over Count: 10 with a Count of 4 gives 2.5. A Count below 1 gives the
      // whole amount and avoids a division by zero.
      if (level->Count >= 1) return Fixed::DivideByFloat(level->Amount, static_cast<float>(level->Count));
      return level->Amount;
    case 2:
      // The level's amount is a percentage here: 15 with a target value of 200 gives 200 * 15 /
      // 100 = 30.
      return Fixed::DivideByFloat(Fixed::Multiply(targetValue, level->Amount), 100.0f);
    case 3:
      return Fixed::DivideByFloat(Fixed::Multiply(sourceValue, level->Amount), 100.0f);
    default:
      return Fixed::Zero;
  }
}

void CombatDataEntry::SetSingleLevel(int32_t id, int32_t level, Fixed amount, Fixed radius, Fixed castRange,
                                     Fixed damageRadius, Fixed duration) {
  CombatDataLevel l;
  l.Id = id;
  l.Level = level;
  l.Amount = amount;
  l.Radius = radius;
  l.CastRange = castRange;
  l.DamageRadius = damageRadius;
  l.Duration = duration;
  // Drops all earlier levels, along with pointers the find methods returned. Fields not passed in,
  // such as Count, keep their defaults.
  Levels = std::vector<CombatDataLevel>{l};
}

void CombatDataEntry::ApplyEffect(CombatEntity* source, CombatEntity* target, int32_t levelId) {
  if (!BattleEntity::Present(source) || !BattleEntity::Present(target)) return;
  if (Kind == CombatDataKind::Kind3 || Kind == CombatDataKind::Kind4) {
    const Fixed h = target->GetHealth();
    target->SetHealth(h + ComputeAmount(source->GetMaxHealth(), target->GetMaxHealth(), levelId));
    // Caps overhealing: 90 of 100 plus 25 is first set as 115, then brought back to 100.
    if (target->GetHealth() > target->GetMaxHealth()) target->SetHealth(target->GetMaxHealth());
    target->RefreshHealthBar();
  } else if (Kind == CombatDataKind::Kind5) {
    // Commander 11's shield is the level's amount itself, its maximum too:
    // its shield skill sets the shield rather than topping it up.
    auto* commander = dynamic_cast<CommanderUnit*>(target);
    // The cast gives null for a target that is no commander, which then takes the capped top-up
    // below. This branch ignores AmountMode and Count.
    if (commander != nullptr && commander->commanderId == kShieldSetCommander) {
      const CombatDataLevel* level = FindLevelEntry(levelId);
      if (level == nullptr) return;
      target->SetShield(level->Amount);
      target->SetMaxShield(level->Amount);
    } else {
      Fixed shield = target->GetShield() + ComputeAmount(source->GetMaxShield(), target->GetMaxShield(), levelId);
      // A shield of 30 out of 50 plus 40 would be 70 and ends at 50.
      if (shield > target->GetMaxShield()) shield = target->GetMaxShield();
      target->SetShield(shield);
    }
    target->RefreshHealthBar();
  }
}

void CombatDataEntry::ApplyAround(CombatEntity* source, const std::string& effectName, int32_t anchor,
                                  int32_t levelId) {
  const CombatDataLevel* level = FindLevelEntry(levelId);
  if (level == nullptr) return;
  if (TargetMode == 1) {
    ApplyEffect(source, source, levelId);
    // ApplyEffect checks for a missing source itself, but this call goes through the pointer and
    // needs its own check.
    if (BattleEntity::Present(source)) source->AttachEffect(effectName, Fixed::Zero, anchor);
    return;
  }
  if (TargetMode != 2 || level->Radius <= Fixed::Zero || !BattleEntity::Present(source)) return;
  const Fixed radius = level->Radius;
  const Fixed r2 = Fixed::Multiply(radius, radius);
  auto visit = [&](BattleWorld::SensorList& list) {
    BattleWorld::ForEachBackwards(list, [&](CombatEntity& e) {
      // Kind 3 reaches armour class 0 only and kind 4 class 1 only; other kinds are not filtered.
      // Entities in range get the visual effect even where ApplyEffect does nothing, as for kind
      // 6.
      if (Kind == CombatDataKind::Kind3 && e.GetArmourClass() != 0) return;
      if (Kind == CombatDataKind::Kind4 && e.GetArmourClass() != 1) return;
      const FixedVector s = source->GetPosition();
      const FixedVector p = e.GetPosition();
      if (!FixedMath::Instance().WithinRange(s.x, s.y, p.x, p.y, radius, r2)) return;
      ApplyEffect(source, &e, levelId);
      e.AttachEffect(effectName, Fixed::Zero, anchor);
    });
  };
  BattleWorld& world = BattleWorld::Instance();
  // The two negated tests let a side other than 0 or 1, such as 2, sweep both lists.
  if (TargetSide != 1) visit(world.GetSide2Targets());
  if (TargetSide != 0) visit(world.GetSide3Targets());
}

void CombatDataEntry::ApplyEffectInstance(CombatEntity* entity, std::shared_ptr<StatEffect> effect,
                                          const std::string& effectName, int32_t anchor) {
  if (!effect || entity == nullptr) return;
  // Read before the move below, which leaves the effect pointer empty. The visual is attached with
  // the same duration as the buff.
  const Fixed d = effect->GetDuration();
  entity->SetBuff(StatKey, std::move(effect));
  entity->AttachEffect(effectName, d, anchor);
}

}  // namespace game
