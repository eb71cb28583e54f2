#include "game/battle/units/CommanderUnit.h"

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/CombatDataRegistry.h"

namespace game {

namespace {

// The states in which a commander may use a skill; the walking and thinking
// states that abilities set count only for the commanders that use them.
constexpr std::initializer_list<int32_t> kSkillStates = {BattleUnit::kStateUnregistered, BattleUnit::kStateWalking,
                                                         BattleUnit::kStateAttacking, BattleUnit::kStateThinking,
                                                         BattleUnit::kStateAltAttack};
constexpr std::initializer_list<int32_t> kAbilityDrivenStates = {BattleUnit::kStateWalkingAlt,
                                                                 BattleUnit::kStateThinkingAlt};
// An ability type that has no class of its own here; no role shows.
constexpr int32_t kAbility129 = 129;

bool OneOf(int32_t v, std::initializer_list<int32_t> values) {
  for (int32_t x : values) {
    if (v == x) return true;
  }
  return false;
}

}  // namespace

void CommanderUnit::Init() {
  BattleUnit::Init();
  category = kCategoryCommander;
}

void CommanderUnit::UseSkill(int32_t skillId, int32_t level) {
  if (GetState() == kStateDead) return;
  activeSkillId = 0;
  activeSkillLevel = 1;
  skillHasTarget = false;
  skillTarget.Reset();
  if (skillId == 0) return;
  for (const SkillSlot& slot : skillSlots) {
    if (slot.skillId != skillId) continue;
    // The first slot holding the skill decides, even when it is empty.
    if (slot.state == kEmptySlotState) return;
    activeSkillId = skillId;
    activeSkillLevel = level;
    skillPending = true;
    ChangeState(slot.state);
    return;
  }
}

void CommanderUnit::UseSkillOnTarget(int32_t skillId, int32_t level, CombatEntity* target) {
  UseSkill(skillId, level);
  if (activeSkillId == 0 || !BattleEntity::Present(target)) return;
  skillTarget = target;
  skillHasTarget = true;
  SetLookTargetEntity(target);
  if (auto* sensor = dynamic_cast<UnitSensor*>(seeker ? secondarySensor.get() : primarySensor.get())) {
    sensor->SetTarget(target);
  }
}

void CommanderUnit::UseSkillAtPoint(int32_t skillId, int32_t level, Fixed x, Fixed y) {
  UseSkill(skillId, level);
  if (activeSkillId == 0) return;
  skillTarget.Reset();
  skillPoint = FixedVector{x, y};
  skillHasTarget = false;
  engine::Vector3 point = skillPoint.ToVector3();
  if (engine::Transform* root = BattleSettings::MapRoot.Get()) point = root->TransformPoint(point);
  SetLookTargetPoint(point);
}

bool CommanderUnit::CanUseSkill() const {
  const int32_t state = GetState();
  const int32_t deferred = GetPendingState();
  if (OneOf(state, kSkillStates) && (OneOf(deferred, kSkillStates) || deferred == kEmptySlotState)) return true;
  if (OneOf(commanderId, {9, 11, 16})) {
    return OneOf(state, kAbilityDrivenStates) && (OneOf(deferred, kAbilityDrivenStates) || deferred == kEmptySlotState);
  }
  if (commanderId == 10) {
    const int32_t chosen = CombatDataRegistry::Instance().ChosenSkillId;
    return state == EmpoweredAttackAbility::kStateEmpowered && deferred == kEmptySlotState &&
           (chosen == kAbility129 || chosen == TurretAbility::kTypeId);
  }
  return false;
}

}  // namespace game
