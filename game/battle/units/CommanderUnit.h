#pragma once
// A commander on the battle map: a battle unit of world category 4 that the
// player steers and that carries up to three skills. Each skill slot holds a
// skill id and the state the unit enters to play it (the state's script
// plays the skill); state 18 marks an empty slot. The skill aiming of the
// combat data registry arms a skill through UseSkill, UseSkillOnTarget or
// UseSkillAtPoint once CanUseSkill allows it.

#include <array>
#include <cstdint>

#include "engine/object/Ref.h"
#include "game/core/Fixed.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/BattleUnit.h"

namespace game {

class CommanderUnit : public BattleUnit {
 public:
  static constexpr int32_t kEmptySlotState = 18;

  struct SkillSlot {
    int32_t skillId = 0;
    int32_t state = kEmptySlotState;
  };

  // Category 4.
  void Init() override;
  // The after-spawn step of a set-up commander: it enters the world.
  void AfterSpawnSetup() override { RegisterInWorld(); }

  // ---- skills ----
  // Arms the first slot holding the skill and enters its state; nothing for
  // a fallen commander, skill 0, a skill no slot holds or an empty slot.
  void UseSkill(int32_t skillId, int32_t level);
  void UseSkillOnTarget(int32_t skillId, int32_t level, CombatEntity* target);
  void UseSkillAtPoint(int32_t skillId, int32_t level, Fixed x, Fixed y);
  // Whether the present and the deferred state let a skill start.
  bool CanUseSkill() const;
  bool IsSkillPending() const { return skillPending; }
  CombatEntity* GetSkillTarget() const { return skillTarget.Get(); }
  FixedVector GetSkillPoint() const { return skillPoint; }

  std::array<SkillSlot, 3> skillSlots{};
  int32_t activeSkillId = 0;
  int32_t activeSkillLevel = 1;
  bool skillPending = false;
  bool skillHasTarget = false;
  engine::Ref<CombatEntity> skillTarget;
  FixedVector skillPoint;
  // A special unit whose loss the attack's report lists under its code.
  bool reportsLoss = false;
  int32_t unitCode = 0;
};

}  // namespace game
