#pragma once
// The combat data entries by id (built from the combat data table's rows,
// ConfigData), the live combat effects under running effect ids, updated
// once per battle tick, the dispatch of requests to use an entry, the skill
// aiming state, and the combat data's values the client reads.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/AimingStep.h"
#include "game/battle/units/CombatDataEntry.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BattleEntity;
class CommanderUnit;
class CombatEntity;
class StatEffect;
class DamageModifierEffect;
class DamageOverTimeEffect;
class PeriodicDamageEffect;
struct DamageMessage;

class CombatDataRegistry {
 public:
  // Ordered maps: the effects are updated in id order, never in hash order.
  using EntryMap = std::map<int32_t, std::shared_ptr<CombatDataEntry>>;
  using EffectMap = std::map<int32_t, std::shared_ptr<StatEffect>>;

  static CombatDataRegistry& Instance();

  // The entries are built from the table's rows read last, anew once the
  // table has been read or cleared again; an entry set here stays till
  // that rebuild.
  CombatDataEntry* Find(int32_t id) const;
  EntryMap& GetEntries() { return Entries(); }
  // The built entries go (with what a battle changed in them); the next
  // use builds them again from the table that was read.
  void ResetEntries();

  // ---- the combat data's values ----
  // Level records minus one; 0 for an unknown entry.
  int32_t GetMaxLevel(int32_t id) const;
  // The duration column, or the level's IntParam3 when it is 0.
  int32_t GetDurationSeconds(int32_t id, int32_t level) const;
  int32_t GetLevelRequirement(int32_t id, int32_t level) const;
  // The level a commander's skill is used at in the lobby battles: for its
  // skills 0, 1, 2 in turn the level the skill's data gives for the
  // commander's level (at most 12), the asked skill's lowered to the one
  // before when that is smaller; 0 for a skill not the commander's.
  int32_t GetLobbySkillLevel(int32_t skillId, int32_t commanderId, int32_t commanderLevel) const;
  // The entry's localized name; empty for an id without an entry.
  std::string GetCombatDataName(int32_t id) const;

  // 108 an aura, 147 a zone, others a plain stat effect.
  std::shared_ptr<StatEffect> CreateEffect(CombatEntity* source, CombatDataEntry* entry, int32_t levelId);
  std::shared_ptr<DamageModifierEffect> CreateModifierEffect(Fixed taken, Fixed bonus);
  // ---- damage effects ----
  // The effect holding its entry: an entry built at run time that no one
  // else keeps lives as long as the effect.
  std::shared_ptr<StatEffect> CreateEffect(CombatEntity* source, std::shared_ptr<const CombatDataEntry> entry,
                                           int32_t levelId);
  // Hits the target with the message's amount once every interval until
  // the duration has elapsed.
  std::shared_ptr<PeriodicDamageEffect> CreatePeriodicDamageEffect(Fixed interval, Fixed duration,
                                                                   CombatEntity* target, const DamageMessage& message);
  // Burns the target for the duration.
  std::shared_ptr<DamageOverTimeEffect> CreateDamageOverTimeEffect(CombatEntity* target, Fixed duration,
                                                                   const DamageMessage& message);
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
  // The steps of aiming a commander's skill: select the commander, choose
  // a skill and level, then confirm at once, on a target entity or at a
  // ground point; AimingState is the step reached (AimingStep).
  // Every guard that fails leaves the state as it is (or answers false).
  BattleEntity* GetSelectedEntity() const { return SelectedEntity.Get(); }
  int32_t GetChosenSkillId() const { return ChosenSkillId; }
  // Deselects the previous selection (its hook) and selects e (null for
  // none); the chosen skill and the aiming state start again.
  void SelectEntity(BattleEntity* e);
  AimingStep ChooseSkill(int32_t skillId, int32_t levelId);
  // As ChooseSkill without the selection check.
  AimingStep ChooseSkillQuiet(int32_t skillId, int32_t levelId);
  void CancelSkill();
  AimingStep ConfirmSkillOnSelf();
  bool ValidateTargetEntity(engine::GameObject* target);
  AimingStep ConfirmSkillOnTarget(engine::GameObject* target);
  bool ValidateTargetPoint(Fixed x, Fixed y);
  AimingStep ConfirmSkillAtPoint(Fixed x, Fixed y);
  // The aiming step a target mode leads to; None for a mode outside 1 to 16.
  static AimingStep AimingStateOf(int32_t targetMode);

  engine::Ref<BattleEntity> SelectedEntity;
  int32_t ChosenSkillId = 0;
  int32_t ChosenLevelId = 0;
  AimingStep AimingState = AimingStep::None;

  // Game mode 7 (the unit screen) lets the dispatchers run for absent
  // sources; the game flow sets it. Each thread has its own, with its
  // battle (Battle).
  static inline thread_local bool unitScreenMode = false;

  static void ResetForTesting();

 private:
  friend class Battle;
  CombatDataRegistry() = default;
  // The selected commander, when it is present and can act now.
  CommanderUnit* ActingCommander() const;
  // The skill that marks the hub's buildings (type 15) while it is aimed.
  static constexpr int32_t kMarkingSkillId = 132;
  static constexpr int32_t kMarkedBuildingType = 15;
  // Skill 132's marks: on the live hub buildings of the map loader's
  // objects, and off every live one of them.
  void MarkHubBuildings();
  void ClearHubMarks();
  // The selected commander's skill ring closed.
  void HideSkillRange();
  // The entries, built again when the table's rows changed since.
  EntryMap& Entries() const;

  mutable EntryMap entries_;
  // The table's generation the entries were built from (ConfigData); 0 for
  // none yet, kUnbuilt after a reset.
  static constexpr uint64_t kUnbuilt = ~uint64_t{0};
  mutable uint64_t builtGeneration_ = 0;
  int32_t effectCounter_ = 0;
  EffectMap effects_;
};

}  // namespace game
