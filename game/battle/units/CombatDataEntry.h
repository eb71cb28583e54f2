#pragma once
// One skill, attack or support effect that battle entities can use: its id,
// kind, how it is aimed and whom it reaches, how its amount is computed, its
// texts and its level list. The four virtual operations apply it around the
// source, to one target, at a ground point, or as an instant effect.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/data/CombatDataKind.h"
#include "game/data/CombatDataLevel.h"

namespace game {

class CombatEntity;
class StatEffect;

class CombatDataEntry {
 public:
  virtual ~CombatDataEntry() = default;

  // The object for a row of this kind and id: kinds 1 and 2 by their id
  // (stat, zone, aura, area, attack, damage or trap-trigger data), kinds 3
  // to 6 the plain entry; nullptr for a kind outside 1 to 6 (such a row is
  // skipped).
  static std::shared_ptr<CombatDataEntry> Create(CombatDataKind kind, int32_t id);

  int32_t Id = 0;
  CombatDataKind Kind{};  // 1 stat skill, 2 damage skill, 3-4 health, 5 shield, 6 other support
  int32_t TargetMode = 0;  // 1-16
  int32_t TargetSide = 0;  // 0 side-2 lists, 1 side-3 lists, else both
  int32_t AmountMode = 0;  // 1 flat, 2 percent of the target's value, 3 of the source's
  std::string LevelText;
  std::string NameKey;
  std::string DescriptionKey;
  std::string ExtraText;
  std::string IconName;
  int32_t OverrideValue = 0;
  // Absent when the level text is no JSON array.
  std::optional<std::vector<CombatDataLevel>> Levels;
  int32_t StatKey = 0;  // kind 1: buff key; kind 2: damage kind

  // ---- virtual operations ----
  virtual void ApplyAround(CombatEntity* source, const std::string& effectName, int32_t anchor, int32_t levelId);
  virtual void ApplyToTarget(CombatEntity* /*source*/, CombatEntity* /*target*/, const std::string& /*effectName*/,
                             int32_t /*anchor*/, int32_t /*levelId*/) {}
  virtual void ApplyAtPoint(CombatEntity* /*source*/, FixedVector /*point*/, const std::string& /*effectName*/,
                            int32_t /*anchor*/, int32_t /*levelId*/) {}
  // Kinds 3 and 4 heal, 5 restores the shield, others do nothing.
  virtual void ApplyEffect(CombatEntity* source, CombatEntity* target, int32_t levelId);

  // ---- shared operations ----
  // The first level, in list order, with this id.
  const CombatDataLevel* FindLevelEntry(int32_t levelId) const;
  // The level of this number, or the one whose neighbours bracket it; the
  // last level past the end.
  const CombatDataLevel* FindLevelForValue(int32_t value) const;
  Fixed ComputeAmount(Fixed sourceValue, Fixed targetValue, int32_t levelId) const;
  void SetSingleLevel(int32_t id, int32_t level, Fixed amount, Fixed radius, Fixed castRange, Fixed damageRadius,
                      Fixed duration);
  // Stores the effect under StatKey on the entity.
  void ApplyEffectInstance(CombatEntity* entity, std::shared_ptr<StatEffect> effect, const std::string& effectName,
                           int32_t anchor);
};

}  // namespace game
