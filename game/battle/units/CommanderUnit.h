#pragma once
// A commander on the battle map: a battle unit of world category 4 that the
// player steers and that carries up to three skills.
//
// Orders: a tap on an entity orders an attack on it (command 7), a tap on
// the ground a walk to the point (command 6); the replay gives the same
// orders from the log. Two markers show an order: a line from the commander
// to the order point and a marker on the point, both children of the
// commander, created on the first order and afterwards only shown, moved
// and hidden.
//
// Each tick the commander's own think step replaces the standard unit
// behaviour, except for seeker-flagged commanders and for one that has
// waited with nothing to do for more than 2.0 s of battle time: those are
// handed to UnitBehaviour until the next order.
//
// Rules of its own: an attack that repeats faster the longer its ramp clock
// runs (down to raw 614, about 0.3 s, per cycle), a weakness state that
// doubles the damage taken for about 10 s, no damage early in the tutorial
// (below step 15), and commander 1 never below a tenth of its health in
// tutorial steps 1 to 139.
//
// Each skill slot holds a skill id and the state the unit enters to play it
// (the state's script plays the skill); state 18 marks an empty slot. The
// skill aiming of the combat data registry arms a skill through UseSkill,
// UseSkillOnTarget or UseSkillAtPoint once CanUseSkill allows it.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/object/Ref.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/core/NotifierRegistry.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/Fixed.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CommanderAura;
class RangeRing;

class CommanderUnit : public BattleUnit, public NotificationReceiver {
 public:
  static constexpr int32_t kEmptySlotState = 18;
  // A walking state some commanders enter through abilities (commander 11
  // is under way in it).
  static constexpr int32_t kStateSpecialWalk = 2;
  // A waiting commander goes to UnitBehaviour after more than this.
  static constexpr Fixed kHandOverWait = Fixed::FromRaw(2 * Fixed::kOneRaw);
  // The shortest attack period the ramp gives (about 0.3 s); a ramped
  // period at or below raw 613 becomes this.
  static constexpr Fixed kRampFloor = Fixed::FromRaw(614);
  static constexpr Fixed kWeaknessDuration = Fixed::FromRaw(20541);  // about 10.03 s
  static constexpr Fixed kPassivePulse = Fixed::FromRaw(Fixed::kOneRaw);
  // Each active rush multiplies commander 11's move speed by this.
  static constexpr int32_t kRushCommander = 11;
  static constexpr float kRushFactor = 2.5f;
  // Commander 1 is kept at a tenth of its health in these tutorial steps.
  static constexpr int32_t kFlooredCommander = 1;
  static constexpr int32_t kFloorFirstStep = 1;
  static constexpr int32_t kFloorLastStep = 139;
  // Below this tutorial step a commander takes no damage.
  static constexpr int32_t kImmuneBelowStep = 15;
  // The tutorial action of a walk order, and the hint shown until it is done.
  static constexpr int32_t kWalkOrderAction = 109;
  static constexpr int32_t kWalkOrderHintText = 1655;
  // A walk order closer than this (squared) to the move hint fulfils it.
  static constexpr float kMoveHintReach = 600.0f;
  // The combat data id of the skill that marks the hub's buildings.
  static constexpr int32_t kMarkingSkill = 132;
  // The pooled effect shown while weakened.
  static constexpr const char* kWeaknessEffectPrefab = "Effects/commander_weakness";
  // Action sounds of the unit's sound table.
  static constexpr int32_t kSoundWalkOrder = 0;
  static constexpr int32_t kSoundAttackOrder = 1;
  static constexpr int32_t kSoundTargetLost = 7;

  struct SkillSlot {
    int32_t skillId = 0;
    int32_t state = kEmptySlotState;
  };

  // ---- battle entity and unit overrides ----
  // Category 4.
  void Init() override;
  // The base start, then Register.
  void OnStart() override;
  // The unit step (with the think step), then the ordered target's follow,
  // the passive, the ramp clock, the tutorial floor and the weakness.
  void Step() override;
  // Event 4, the unit's removal, then what the commander still holds.
  void OnRemoved() override;
  CommanderUnit* AsCommanderUnit() override { return this; }
  // A fallen commander 11 ends the trap laid for it.
  void ChangeState(int32_t newState) override;
  // The after-spawn step of a set-up commander: it enters the world.
  void AfterSpawnSetup() override { RegisterInWorld(); }
  // No damage early in the tutorial; doubled while weakened.
  void TakeDamage(const DamageMessage& message) override;
  // Commander 11: times 2.5 for each active rush.
  Fixed GetMoveSpeed(Fixed base) override;
  std::pair<bool, int32_t> Behave() override { return Think(); }
  // ConsumeAttackPeriod: the attack ramp, then the unit's list end.
  void OnListEnd(int32_t state) override;
  // Codes 23, 24, 27 and 28 play the armed skill (its data applied, its
  // effect shown, its shot fired, the commander moved toward its target);
  // every other code is the unit's.
  bool OnScriptAction(const ScriptAction& action) override;
  // The armed skill's entry applied around the commander (the action's
  // effect name and anchor code).
  void ApplySkillData(const ScriptAction& action);
  // The action's effect at its anchor: a child of that name activated, or
  // one from the pool placed there for the skill level's duration.
  void ShowSkillEffect(const ScriptAction& action);
  // The commander's object moved toward its sensor's target, stopping at
  // a structure's edge, over the action's duration and curve.
  void TweenModel(const ScriptAction& action);
  static constexpr int16_t kActionApplySkill = 23;
  static constexpr int16_t kActionSkillEffect = 24;
  static constexpr int16_t kActionTweenModel = 28;
  // The custom action (code 3): the model named by the action replaces the
  // old one, from the commander model bundle.
  void OnCustomAction(const ScriptAction& action) override { SetModel(action); }
  void SetModel(const ScriptAction& action);
  using CombatEntity::SetModel;
  // The unit's ring (in state 0 only) and the selection effect under the
  // commander; closing removes both.
  void ShowRangeRing() override;
  void HideRangeRing() override;
  // The armed skill's shot from the action's anchor (the commander itself
  // or a child), through ProjectileFactory::FireUnitAction; nothing when
  // the skill's entity target is gone or the anchor is missing.
  void FireSkillAction(const ScriptAction& action);
  static constexpr int16_t kActionFireSkill = 27;
  // The finish action of a script restarts the ramp.
  void OnFinishAction(const ScriptAction& /*action*/) override { RestartAttackRamp(); }

  // ---- orders ----
  // Records command 7 and orders the attack; a null target gives no order
  // and records nothing (a destroyed one still does: the think step walks
  // to its last position).
  void OrderAttack(CombatEntity* target, bool moveNow);
  // Records command 6 and orders the walk; an order to the point already
  // ordered, without a target, changes no order.
  void OrderMove(Fixed x, Fixed y);
  CombatEntity* GetOrderedTarget() const { return orderedTarget.Get(); }
  // One decision step a tick, in place of UnitBehaviour.
  std::pair<bool, int32_t> Think();

  // ---- order markers ----
  // Shows both markers at the point (tint 1 for an attack, else 0 on the
  // map and 2 off it); while suppress is set the commander's own steps
  // neither move nor hide them (the touch input drags them).
  void ShowOrderMarkers(Fixed x, Fixed y, bool suppress, bool attackTint);
  void UpdateOrderMarkers();
  void HideOrderMarkers();
  // The tutorial's move hint under the map root (one for all commanders).
  static void ShowMoveHint(float x, float y, float z);
  static void HideMoveHint();
  static engine::GameObject* GetMoveHint() { return moveHint_.Get(); }
  engine::GameObject* GetSelectionEffect() const { return selectionEffect_.Get(); }

  // ---- the attack ramp ----
  void RestartAttackRamp();

  // ---- guest and weakened states ----
  void SetGuest(bool value) { guest = value; }
  bool IsGuest() const { return guest; }
  void SetWeakened(bool value) { weakened = value; }
  bool IsWeakened() const { return weakened; }

  // ---- passive ----
  void BindPassive();
  void RestartPassive();

  // ---- notifier registry ----
  // Registers under the key of its seeker and guest flags.
  void Register();
  // The registry's step message runs the height follow of commanders 7, 8
  // and 13.
  void OnNotify(const std::string& message) override;
  // The key it registered under; empty before Register.
  const std::string& GetRegistryKey() const { return registryKey_; }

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
  // Opens the skill's range ring (none is made while a battle runs) or
  // closes the one shown.
  void ShowSkillRange(Fixed radius, bool show);
  RangeRing* GetSkillRing() const { return skillRing_.Get(); }
  // The walking speed abilities give the commander.
  Fixed GetPathSpeed() { return GetMoveSpeed(moveSpeed); }

  // ---- orders and the think step ----
  bool goToPoint = false;
  bool waiting = false;
  Fixed waitStart;
  engine::Ref<CombatEntity> orderedTarget;
  FixedVector orderedPoint = FixedVector::Zero;
  bool newOrder = false;
  engine::Ref<engine::GameObject> lineMarker;
  engine::Ref<engine::GameObject> pointMarker;
  bool markersSuppressed = false;

  // ---- life cycle ----
  bool introDone = false;
  Fixed passiveTimer;
  bool guest = false;
  Fixed rampTime;
  bool rampOn = true;
  // The speed value before the ramp changed it; 0 = not saved yet.
  Fixed savedSpeed;
  bool weakened = false;
  Fixed weaknessElapsed;
  Fixed weaknessDuration = kWeaknessDuration;
  // The amount the passive component is handed (its aura's radius bonus).
  Fixed passiveAmount;
  engine::Ref<CommanderAura> passiveAura;
  bool weaknessEffectTried = false;
  engine::Ref<engine::GameObject> weaknessEffect;
  // While the switch is on, this commander's hits on other commanders
  // weaken them and add the bonus percentage to their damage.
  Fixed weakeningBonus;
  bool weakeningSwitch = false;

  // ---- skills ----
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

 private:
  // One walking step of the path agent, the markers following.
  void WalkPathStep();
  bool Arrived() const;
  // x and y at least 0 and at most the grid height (for both: the map's
  // bound as the order markers take it).
  static bool OnMap(FixedVector p);
  std::pair<bool, int32_t> ThinkOwnControl();
  std::pair<bool, int32_t> ThinkAttacking();
  std::pair<bool, int32_t> ThinkUnderWay();
  std::pair<bool, int32_t> RouteTo(CombatEntity* sighted);
  void Announce(CombatEntity* target);
  void StepPassive();
  void StepWeakness();
  void ActivatePassive(Fixed amount);
  // The marker objects and their looks.
  static engine::GameObject* CreateLineMarker();
  static engine::GameObject* CreatePointMarker();
  static engine::GameObject* CreateMoveHintMarker();
  static void SetLinePoints(engine::GameObject* line, const engine::Vector3& end);
  static void SelectMarkerTint(engine::GameObject* marker, int32_t tint);
  static RangeRing* CreateSkillRing();

  std::string registryKey_;
  engine::Ref<RangeRing> skillRing_;
  engine::Ref<engine::GameObject> selectionEffect_;
  static inline thread_local engine::Ref<engine::GameObject> moveHint_;
};

}  // namespace game
