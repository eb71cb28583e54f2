#pragma once
// The combat data entries by id (filled by the configuration data), the live
// combat effects under running effect ids, updated once per battle tick, the
// dispatch of requests to use an entry, and the skill aiming state.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "game/battle/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/CombatDataEntry.h"

namespace game {

class BattleEntity;
class CombatEntity;
class StatEffect;
class DamageModifierEffect;

class CombatDataRegistry {
 public:
  // Ordered maps: the effects are updated in id order, never in hash order.
  using EntryMap = std::map<int32_t, std::shared_ptr<CombatDataEntry>>;
  using EffectMap = std::map<int32_t, std::shared_ptr<StatEffect>>;

  static CombatDataRegistry& Instance();

  CombatDataEntry* Find(int32_t id) const;
  EntryMap& GetEntries() { return entries_; }
  void ResetEntries() { entries_ = EntryMap(); }

  // 108 an aura, 147 a zone, others a plain stat effect.
  std::shared_ptr<StatEffect> CreateEffect(CombatEntity* source, CombatDataEntry* entry, int32_t levelId);
  std::shared_ptr<DamageModifierEffect> CreateModifierEffect(Fixed taken, Fixed bonus);
  // Stores an effect built elsewhere under the next id (its constructor got
  // that id from NextEffectId).
  int32_t NextEffectId() { return ++effectCounter_; }
  void StoreEffect(std::shared_ptr<StatEffect> effect);
  int32_t GetLastEffectId() const { return effectCounter_; }
  const EffectMap& GetEffects() const { return effects_; }

  // Once per battle tick: each effect steps; an inactive one is dropped.
  void UpdateEffects();
  // Before a battle scene is left; the entries stay.
  void Clear();

  // ---- dispatch (an unknown id does nothing) ----
  void ApplyAround(CombatEntity* source, int32_t id, const std::string& effectName, int32_t anchor, int32_t levelId);
  void ApplyToTarget(CombatEntity* source, CombatEntity* target, int32_t id, const std::string& effectName,
                     int32_t anchor, int32_t levelId);
  void ApplyToTargetUnsourced(CombatEntity* target, int32_t id, const std::string& effectName, int32_t anchor,
                              int32_t levelId);
  void ApplyAtPoint(CombatEntity* source, FixedVector point, int32_t id, const std::string& effectName,
                    int32_t anchor, int32_t levelId);
  Fixed GetLevelDuration(int32_t id, int32_t levelId) const;

  // ---- skill aiming ----
  engine::Ref<BattleEntity> SelectedEntity;
  int32_t ChosenSkillId = 0;
  int32_t ChosenLevelId = 0;
  int32_t AimingState = 0;

  // Game mode 7 (the unit screen) lets the dispatchers run for absent
  // sources; the game flow sets it.
  static bool unitScreenMode;

  static void ResetForTesting();

 private:
  CombatDataRegistry() = default;

  EntryMap entries_;
  int32_t effectCounter_ = 0;
  EffectMap effects_;
};

}  // namespace game
