/*
 * Runs a commander: the player's orders, its think step, skills, passive aura, weakness, damage
 * and order markers. OrderAttack and OrderMove merely record a target or point and raise newOrder;
 * the next Think in a thinking state consumes it, and RouteTo turns the sensor's choice into a
 * walk, an attack or a wait at a wall. Step runs the base unit first, then moves the markers and
 * advances the timers. UseSkill fills the active skill fields, which the script actions read
 * later, so it has to run before them. Seekers, and commanders that waited too long, are handed to
 * UnitBehaviour instead.
 */
#include "game/battle/units/CommanderUnit.h"

#include <initializer_list>

#include "engine/math/Convert.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/CommanderAura.h"
#include "game/battle/core/AuraBuff.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/CommandLineMesh.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/ScriptTween.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/GroundHeightFollower.h"
#include "game/battle/units/UnitBehaviour.h"
#include "game/core/BattleLog.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/PrefabSpawner.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

using Result = std::pair<bool, int32_t>;
// The bool is what a think step reports back as handled. Several branches put BeginAttack's own
// result there, so an attack that could not begin counts as not handled. The number is 0 in all
// results built here.
constexpr Result kNotHandled{false, 0};
constexpr Result kHandled{true, 0};

// The states in which a commander may use a skill; the walking and thinking
// states that abilities set count only for the commanders that use them.
constexpr std::initializer_list<int32_t> kSkillStates = {BattleUnit::kStateUnregistered, BattleUnit::kStateWalking,
                                                         BattleUnit::kStateAttacking, BattleUnit::kStateThinking,
                                                         BattleUnit::kStateAltAttack};
constexpr std::initializer_list<int32_t> kAbilityDrivenStates = {BattleUnit::kStateWalkingAlt,
                                                                 BattleUnit::kStateThinkingAlt};
// An ability type that has no class of its own here; no role shows.
constexpr int32_t kAbility129 = 129;
// The commanders that are under way in the thinking state abilities set.
constexpr std::initializer_list<int32_t> kAbilityWalkers = {9, 11, 16};
// The battle counter that tells whether the tutorial's commander passive
// was shown already.
constexpr const char* kPassiveShownCounter = CommanderAura::kShownCounter;
// Both ranges include their ends: steps up to 19 and steps 130 to 149 show the passive, while 20
// to 129 do not.
constexpr int32_t kPassiveEarlyLastStep = 19;
constexpr int32_t kPassiveLateFirstStep = 130;
constexpr int32_t kPassiveLateLastStep = 149;
// Markers lie just above the ground.
constexpr float kMarkerHeight = 0.01f;

bool OneOf(int32_t v, std::initializer_list<int32_t> values) {
  for (int32_t x : values) {
    if (v == x) return true;
  }
  return false;
}

bool IsAttacking(int32_t state) {
  return state == BattleUnit::kStateAttacking || state == BattleUnit::kStateAltAttack;
}

// A ground coordinate's world cell, truncated through float.
int32_t CellOf(Fixed v) { return engine::SaturateToInt32(v.ToFloat()); }

}  // namespace

// ---- life cycle ----

void CommanderUnit::Init() {
  BattleUnit::Init();
  category = kCategoryCommander;
}

void CommanderUnit::OnStart() {
  BattleUnit::OnStart();
  Register();
}

// The base step comes first because the rest works with its outcome: the marker offsets need the
// new position, and the health floor is applied to whatever health the base step leaves.
void CommanderUnit::Step() {
  // Taken before the base step, so that a commander destroyed during it is noticed. The ref has to
  // be tested ahead of IsDestroyed(), which is called on the object itself.
  const engine::Ref<CommanderUnit> self(this);
  BattleUnit::Step();
  if (!self || IsDestroyed()) return;
  // The ordered target is followed by the order point and the markers.
  if (auto* target = dynamic_cast<BattleUnit*>(orderedTarget.Get()); BattleEntity::Present(target)) {
    // This following covers targets that are BattleUnits; for other entities the point stays where
    // OrderAttack put it. A dead target hides the markers and leaves the point at its last
    // position.
    if (target->GetState() == kStateDead) {
      HideOrderMarkers();
    } else {
      orderedPoint = target->GetPosition();
      // The markers are children of the commander, so they take an offset and not a map position:
      // with the commander at (3, 4) and the target at (10, 6), the line ends at (7, 2).
      const FixedVector offset = orderedPoint - position;
      if (engine::GameObject* line = lineMarker.Get()) SetLinePoints(line, offset.ToVector3());
      if (engine::GameObject* point = pointMarker.Get()) {
        point->transform()->SetLocalPosition(offset.ToVector3AtHeight(kMarkerHeight));
      }
    }
  }
  StepPassive();
  // Counts on while the ramp runs; OnListEnd later takes this time off the saved speed.
  if (rampOn) rampTime = rampTime + BattleClock::GetDeltaTime();
  const BattleHost& host = BattleHost::Current();
  const int32_t step = host.TutorialStep();
  if (commanderId == kFlooredCommander && step >= kFloorFirstStep && step <= kFloorLastStep) {
    // One tenth of the maximum is the floor in these tutorial steps, both end steps included. With
    // a maximum of 500, a health of 30 is lifted to 50, while 50 or more is left alone.
    const Fixed floor = Fixed::DivideByFloat(GetMaxHealth(), 10.0f);
    if (GetHealth() < floor) SetHealth(floor);
  }
  StepWeakness();
}

// Has two parts: a one-time decision whether the passive starts, put off until the commander has a
// model, and the pulse of an existing aura. The aura is read after the decision, so one created in
// this step starts counting at once.
void CommanderUnit::StepPassive() {
  if (!introDone && GetModel() != nullptr) {
    const BattleHost& host = BattleHost::Current();
    const int32_t step = host.TutorialStep();
    const bool tutorial = !host.TutorialDone();
    const bool notShown = host.BattleStatsValue(kPassiveShownCounter) <= 0;
    // Either the slot battle flag is set for a commander that is no seeker, or the tutorial is
    // unfinished, its counter still shows nothing and the step lies in one of the two ranges.
    const bool a = (host.SlotBattleFlag() != 0 && !seeker) ||
                   (tutorial && notShown &&
                    (step <= kPassiveEarlyLastStep || (step >= kPassiveLateFirstStep && step <= kPassiveLateLastStep)));
    if (a) ActivatePassive(passiveAmount);
    const GameMode mode = host.GameMode();
    // May hold together with the condition above. The second activation then sets up the same aura
    // again and does not add another.
    if (guest && (host.InBattlePhase() || mode == GameMode::Attack || mode == GameMode::ClanWar)) {
      ActivatePassive(passiveAmount);
    }
    // Set even when neither condition held, so the decision is not taken again in later steps.
    // RestartPassive can still activate the passive afterwards.
    introDone = true;
  }
  CommanderAura* aura = passiveAura.Get();
  if (aura == nullptr) return;
  passiveTimer = passiveTimer + BattleClock::GetDeltaTime();
  // The time has to exceed the pulse; reaching it exactly is not enough. The timer restarts from
  // zero and drops the excess, so there is at most one tick per step, even after a long frame.
  if (passiveTimer > kPassivePulse) {
    passiveTimer = Fixed::Zero;
    aura->Tick();
  }
}

// Keeps the elapsed time at zero while the commander is not weakened, so a new weakness starts
// counting from there. Expiry is tested before the effect is made, so a weakness that ends in this
// step does not spawn one.
void CommanderUnit::StepWeakness() {
  if (!weakened) {
    weaknessElapsed = Fixed::Zero;
    return;
  }
  weaknessElapsed = weaknessElapsed + BattleClock::GetDeltaTime();
  if (weaknessElapsed >= weaknessDuration) {
    weakened = false;
    if (engine::GameObject* effect = weaknessEffect.Get()) engine::Object::DestroyImmediate(effect);
    weaknessEffect.Reset();
    return;
  }
  // As long as the elapsed time is below zero the effect is held back, though the time itself
  // already counts.
  if (weaknessEffectTried || weaknessElapsed < Fixed::Zero) return;
  // Marked before the spawn, so a pool that yields nothing is not asked again in every step.
  weaknessEffectTried = true;
  if (engine::GameObject* effect = PrefabSpawner::GetPooled(kWeaknessEffectPrefab)) {
    effect->transform()->SetParent(transform());
    effect->transform()->SetLocalPosition(engine::Vector3::zero);
    weaknessEffect = effect;
  }
}

// Looks up the aura data by commander and level. Without an entry nothing changes: an aura already
// present keeps its setup and none is added.
void CommanderUnit::ActivatePassive(Fixed amount) {
  std::shared_ptr<const AuraSlotEntry> entry = BattleHost::Current().CommanderSlotEntry(commanderId, GetLevel());
  if (!entry) return;
  // One aura per commander: a second activation sets the same one up again.
  CommanderAura* aura = passiveAura.Get();
  if (aura == nullptr) aura = gameObject()->AddComponent<CommanderAura>();
  passiveAura = aura;
  // The ring shows on the model's view, or on the view the prefab gave the
  // commander beside it.
  engine::GameObject* shown = GetModel();
  if (EntityModelView* view = shown == nullptr ? GetModelView() : nullptr) shown = view->gameObject();
  aura->Setup(shown, std::move(entry), amount);
}

// Gives the aura this commander's id, adding the component first if none exists yet. Unlike
// ActivatePassive it needs no slot entry and sets up no ring.
void CommanderUnit::BindPassive() {
  CommanderAura* aura = passiveAura.Get();
  if (aura == nullptr) aura = gameObject()->AddComponent<CommanderAura>();
  passiveAura = aura;
  aura->Bind(GetId());
}

void CommanderUnit::RestartPassive() { ActivatePassive(passiveAmount); }

// Event 4 goes out before the base removal and before the aura is detached, so its listeners still
// meet the commander with its aura and its registry entry.
void CommanderUnit::OnRemoved() {
  RaiseEvent(4);
  BattleUnit::OnRemoved();
  if (CommanderAura* aura = passiveAura.Get()) aura->Detach();
  passiveAura.Reset();
  PrefabSpawner::RemoveFromList(4, gameObject());
  if (!registryKey_.empty()) {
    // Under the key it registered with, and only while that still names this
    // commander: the registry must not keep a commander that is gone.
    NotifierRegistry::Instance().Unregister(registryKey_, this);
    // An empty key marks the commander as not registered, so a repeated call skips the
    // unregistering.
    registryKey_.clear();
  }
  // With the marking skill chosen, a commander's removal also takes the indicators off the
  // entities in spawn list 2 that are not dead.
  if (CombatDataRegistry::Instance().GetChosenSkillId() == kMarkingSkill) {
    for (const engine::Ref<engine::GameObject>& go : PrefabSpawner::SpawnedList(2)) {
      engine::GameObject* object = go.Get();
      if (object == nullptr) continue;
      auto* entity = object->GetComponent<CombatEntity>();
      if (entity != nullptr && entity->GetState() != kStateDead) entity->DestroyIndicator();
    }
  }
}

// When the rush commander dies, the active ability that placed its trap is ended before the state
// changes. The caster's id decides whose trap it is, so another commander's ability runs on.
void CommanderUnit::ChangeState(int32_t newState) {
  if (newState == kStateDead && commanderId == kRushCommander) {
    for (const engine::Ref<BattleAbility>& ref : AbilityRegistry::Instance().GetActive()) {
      BattleAbility* ability = ref.Get();
      if (ability == nullptr || !ability->PlacesCommanderTrap()) continue;
      CombatEntity* owner = ability->caster.Get();
      if (owner == nullptr || owner->GetId() != GetId()) continue;
      ability->EndEarly();
      // Leaves the loop right after EndEarly, so the registry's list is not walked further once an
      // ability in it has ended. One ability at most is ended this way.
      break;
    }
  }
  BattleUnit::ChangeState(newState);
}

// The four kinds handled here answer false whether or not their work succeeded; for the others the
// base unit's answer is passed on.
bool CommanderUnit::OnScriptAction(const ScriptAction& action) {
  switch (action.GetInt16(ScriptKeys::Action)) {
    case kActionApplySkill:
      ApplySkillData(action);
      return false;
    case kActionSkillEffect:
      ShowSkillEffect(action);
      return false;
    case kActionFireSkill:
      FireSkillAction(action);
      return false;
    case kActionTweenModel:
      TweenModel(action);
      return false;
    default:
      // The unit's own events (its shots, model event, heal and area
      // strike) serve the commanders' attacks too.
      return BattleUnit::OnScriptAction(action);
  }
}

// Uses the skill and level that UseSkill stored. Both script entries are optional: a missing name
// becomes an empty text and a missing index 0.
void CommanderUnit::ApplySkillData(const ScriptAction& action) {
  const std::string name = action.Has(ScriptKeys::Name) ? action.GetText(ScriptKeys::Name) : std::string();
  const int32_t anchor = action.Has(ScriptKeys::Index) ? action.GetInt16(ScriptKeys::Index) : 0;
  CombatDataRegistry::Instance().ApplyAround(this, activeSkillId, name, anchor, activeSkillLevel);
}

// Shows a named effect at an anchor, which is the commander itself or a child found by name. For
// the upright anchor the commander's position is used but its rotation is replaced by the
// identity, so the effect does not turn with it.
void CommanderUnit::ShowSkillEffect(const ScriptAction& action) {
  if (!GraphicsSettings::Instance().IsBattleEffectsShown()) return;
  const Fixed duration = CombatDataRegistry::Instance().GetLevelDuration(activeSkillId, activeSkillLevel);
  const std::string& name = action.GetText(ScriptKeys::Name);
  const std::string& anchorText = action.GetText(ScriptKeys::Anchor);
  const bool upright = anchorText == kAnchorUpright;
  engine::Transform* anchor = anchorText == kAnchorSelf || upright ? transform() : transform()->Find(anchorText);
  if (anchor == nullptr) return;
  // A child of that name is switched on again instead of being spawned a second time. This path
  // sets no lifetime.
  if (engine::Transform* child = anchor->Find(name)) {
    child->gameObject()->SetActive(true);
    return;
  }
  engine::GameObject* effect = PrefabSpawner::GetPooled(name);
  if (effect == nullptr) return;
  effect->SetName(name);
  effect->transform()->SetPosition(anchor->position());
  effect->transform()->SetRotation(upright ? engine::Quaternion::identity : anchor->rotation());
  // A duration of zero or less means that no removal is scheduled here.
  if (duration > Fixed::Zero) engine::Object::Destroy(effect, duration.ToFloat());
}

// Slides the commander towards its sensor's target by a scripted move. The tween runs on the
// commander's own object, not on the model's, and a target that is gone means no move.
void CommanderUnit::TweenModel(const ScriptAction& action) {
  TargetSensor* sensor = GetOwnSensor();
  CombatEntity* target = sensor != nullptr ? sensor->GetTarget() : nullptr;
  if (!BattleEntity::Present(target)) return;
  FixedVector offset = target->GetPosition() - position;
  const int32_t c = target->GetCategory();
  if (c == kCategoryBuilding || c == kCategoryArmedStructure) {
    // Up to the structure's edge, not into its middle.
    const Fixed half = Fixed::FromFloat(static_cast<float>(target->GetFootprintWidth()) * 0.5f);
    const Fixed reach = Fixed::Multiply(half, half);
    const Fixed distance = Fixed::Multiply(offset.x, offset.x) + Fixed::Multiply(offset.y, offset.y);
    // Squares are compared, which saves a root. Standing within half the width already, the
    // commander does not move; going on would turn the offset round and push it away from the
    // middle.
    if (reach >= distance) return;
    const FixedVector unit = offset.Normalized();
    // Shortens the move by half the width. For a width of 4 and an offset of (6, 8), the direction
    // is (0.6, 0.8), so (1.2, 1.6) comes off and (4.8, 6.4) remains: 8 units instead of 10.
    offset = offset - FixedVector{Fixed::Multiply(unit.x, half), Fixed::Multiply(unit.y, half)};
  }
  ScriptTween tween;
  tween.kind = ScriptTween::Kind::MoveBy;
  tween.name = "move";
  tween.time = action.GetFloat(ScriptKeys::Duration);
  tween.easeType = action.GetInt16(ScriptKeys::Curve);
  tween.amount = offset.ToVector3();
  tween.local = true;
  tween.Start(gameObject());
  tweenStarted_ = true;
}

// Swaps the model when the picked variant's name differs from the current one. An empty name
// removes the model without a successor.
void CommanderUnit::SetModel(const ScriptAction& action) {
  const std::string name = PickVariant(action.Has(ScriptKeys::Name) ? action.GetText(ScriptKeys::Name) : std::string());
  if (name != GetModelName()) {
    // The name is stored before the spawn, so a later action with the same name does not try
    // again, even when this spawn yields nothing.
    SetModelName(name);
    if (engine::GameObject* old = GetModel()) engine::Object::Destroy(old);
    // Cleared before the new spawn, so the commander does not hold on to the destroyed model if no
    // new one arrives.
    SetModel(nullptr);
    if (engine::GameObject* model = name.empty() ? nullptr : PrefabSpawner::SpawnBundle10(name)) {
      engine::Transform* t = model->transform();
      // Read before the parent changes and written back after it, so the prefab's own turn is kept
      // relative to the commander.
      const engine::Quaternion rotation = t->localRotation();
      model->SetName(name);
      t->SetParent(transform(), false);
      t->SetLocalPosition(engine::Vector3::zero);
      t->SetLocalRotation(rotation);
      SetModel(model);
      OnModelReady();
      if (auto* view = model->GetComponent<EntityModelView>()) {
        view->SetLevel(GetLevel());
        view->Init(GetCategory(), seeker ? 1 : 0);
      }
    }
  }
  if (lastTargetable != IsTargetable()) {
    SetModelVisible(IsTargetable());
    lastTargetable = IsTargetable();
  }
}

// The base unit's ring shows in the unregistered state alone, while the selection effect shows in
// any state. An effect already present is kept, so repeated calls do not stack several.
void CommanderUnit::ShowRangeRing() {
  if (GetState() == kStateUnregistered) BattleUnit::ShowRangeRing();
  if (selectionEffect_) return;
  engine::GameObject* effect = FixedMath::CreateSelectionEffect();
  if (effect == nullptr) return;
  engine::Transform* t = effect->transform();
  const engine::Quaternion rotation = t->rotation();
  t->SetParent(transform(), false);
  t->SetLocalPosition({0.0f, kMarkerHeight, 0.0f});
  t->SetLocalRotation(rotation);
  selectionEffect_ = effect;
  // The effect's own view takes its first stored colour.
  if (auto* view = effect->GetComponent<EntityModelView>()) view->RestoreStoredTint();
}

void CommanderUnit::HideRangeRing() {
  BattleUnit::HideRangeRing();
  if (engine::GameObject* effect = selectionEffect_.Get()) engine::Object::Destroy(effect);
  selectionEffect_.Reset();
}

// A skill used on a target does not fire once that target is gone; a skill used at a point or
// without a target skips this test. An anchor name that matches no child fires nothing either.
void CommanderUnit::FireSkillAction(const ScriptAction& action) {
  if (skillHasTarget && !BattleEntity::Present(skillTarget.Get())) return;
  const std::string& anchorText = action.GetText(ScriptKeys::Anchor);
  engine::Transform* anchor = anchorText == kAnchorSelf ? transform() : transform()->Find(anchorText);
  if (anchor == nullptr) return;
  ProjectileFactory::Instance().FireUnitAction(this, action, activeSkillId, activeSkillLevel, anchor->position());
}

// Keeps the key it registered under, since OnRemoved must use the same one even if the fields it
// was built from have changed by then.
void CommanderUnit::Register() {
  registryKey_ = NotifierRegistry::CommanderKey(seeker, guest, commanderId);
  NotifierRegistry::Instance().Register(registryKey_, this);
}

void CommanderUnit::OnNotify(const std::string& message) {
  if (message != NotifierRegistry::kStepMessage || !IsWallCommander(commanderId)) return;
  // Commanders 7, 8 and 13 climb walls: their follower steps after their own
  // steps (the battle step's pass leaves commanders' followers alone).
  if (engine::GameObject* object = gameObject()) {
    if (GroundHeightFollower* follower = object->GetComponent<GroundHeightFollower>()) follower->Follow();
  }
}

// ---- damage and speed ----

void CommanderUnit::TakeDamage(const DamageMessage& message) {
  const BattleHost& host = BattleHost::Current();
  if (!host.TutorialDone() && host.TutorialStep() < kImmuneBelowStep) return;
  if (!weakened) {
    CombatEntity::TakeDamage(message);
    return;
  }
  DamageMessage doubled = message;
  doubled.amount = Fixed::MultiplyByFloat(message.amount, 2.0f);
  CombatEntity::TakeDamage(doubled);
}

// For the rush commander, each active rush ability in the registry multiplies the base speed once,
// so two of them apply the factor twice.
Fixed CommanderUnit::GetMoveSpeed(Fixed base) {
  Fixed speed = BattleUnit::GetMoveSpeed(base);
  if (commanderId != kRushCommander) return speed;
  for (const engine::Ref<BattleAbility>& ref : AbilityRegistry::Instance().GetActive()) {
    const BattleAbility* ability = ref.Get();
    if (ability != nullptr && ability->IsRush()) speed = Fixed::MultiplyByFloat(speed, kRushFactor);
  }
  return speed;
}

// ---- the attack ramp ----

void CommanderUnit::OnListEnd(int32_t state) {
  if (GetState() == kStateAttacking) {
    // Zero stands for nothing saved yet. The first list end while attacking stores the unramped
    // speed, which later calls must not overwrite with a ramped one.
    if (savedSpeed == Fixed::Zero) savedSpeed = GetSpeed();
    if (rampTime != Fixed::Zero) {
      const Fixed ramped = savedSpeed - rampTime;
      SetSpeed(ramped < kRampFloor ? kRampFloor : ramped);
    } else {
      SetSpeed(savedSpeed);
    }
  } else {
    // Outside the attacking state the saved speed comes back and the ramp stops counting.
    if (savedSpeed != Fixed::Zero) SetSpeed(savedSpeed);
    rampOn = false;
  }
  BattleUnit::OnListEnd(state);
}

// Starts the ramp over and restores the saved speed at once, without waiting for the next list
// end.
void CommanderUnit::RestartAttackRamp() {
  rampTime = Fixed::Zero;
  rampOn = true;
  if (savedSpeed != Fixed::Zero) SetSpeed(savedSpeed);
}

// ---- orders ----

void CommanderUnit::OrderAttack(CombatEntity* target, bool moveNow) {
  if (target == nullptr) return;
  BattleCommandLog::Instance().RecordCommanderAttack(GetId(), target->GetCategory(), target->GetId());
  newOrder = true;
  orderedTarget = target;
  orderedPoint = target->GetPosition();
  if (moveNow) {
    PlayActionSound(kSoundAttackOrder);
    ShowOrderMarkers(orderedPoint.x, orderedPoint.y, false, true);
  }
  // Ends the idle wait, which could otherwise let Think pass control to UnitBehaviour before it
  // looks at the order.
  waiting = false;
  BattleHost& host = BattleHost::Current();
  // That tutorial step waits for a walk order.
  if (host.TutorialAwaitsAction(kWalkOrderAction)) BattleViewEvents::Show(TutorialNoticeShown{kWalkOrderHintText});
  // Breaks off a running attack, because ThinkUnderWay, which consumes newOrder, is not reached
  // from the attacking states.
  if (IsAttacking(GetState())) ChangeState(kStateThinking);
}

// Records a walk order and drops any ordered target. Repeating the same point without a living
// target raises no new order, so a walk to (5, 5) is not planned again when (5, 5) is ordered
// twice; the sound and markers still come.
void CommanderUnit::OrderMove(Fixed x, Fixed y) {
  if (IsAttacking(GetState())) ChangeState(kStateThinking);
  const FixedVector point{x, y};
  BattleCommandLog::Instance().RecordCommanderMove(GetId(), point);
  if (BattleEntity::Present(orderedTarget.Get())) {
    newOrder = true;
    orderedTarget.Reset();
    orderedPoint = point;
  } else if (point != orderedPoint) {
    newOrder = true;
    orderedPoint = point;
  }
  PlayActionSound(kSoundWalkOrder);
  ShowOrderMarkers(orderedPoint.x, orderedPoint.y, false, false);
  waiting = false;
  BattleHost& host = BattleHost::Current();
  if (!host.TutorialAwaitsAction(kWalkOrderAction)) return;
  if (engine::GameObject* hint = moveHint_.Get()) {
    const engine::Vector3 d = point.ToVector3() - hint->transform()->localPosition();
    // The squared length is compared, so the constant is a squared distance: a value of 4 would
    // stand for 2 units. An order close enough completes the tutorial action; one further off, or
    // given without a hint marker, shows the notice.
    if (d.sqrMagnitude() < kMoveHintReach) {
      host.ReportTutorialAction(kWalkOrderAction);
      HideMoveHint();
      return;
    }
  }
  BattleViewEvents::Show(TutorialNoticeShown{kWalkOrderHintText});
}

// ---- the think step ----

bool CommanderUnit::OnMap(FixedVector p) {
  const Fixed bound = Fixed::FromRaw(int64_t{BattleWorld::Instance().GetGridHeight()} * Fixed::kOneRaw);
  return p.x >= Fixed::Zero && p.y >= Fixed::Zero && p.x <= bound && p.y <= bound;
}

// Steps the path first, so the markers are measured from the new position. It uses pathAgent
// unchecked and relies on Think having tested it.
void CommanderUnit::WalkPathStep() {
  pathAgent->Step(GetStepFactor());
  UpdateOrderMarkers();
}

bool CommanderUnit::Arrived() const { return pathAgent->GetMoveState() == PathAgent::kStateArrived; }

void CommanderUnit::Announce(CombatEntity* target) {
  NotifyTarget(BattleEntity::Present(target) ? target->transform() : nullptr);
}

// The order of the tests matters: weakness overrides everything, then come seekers and commanders
// that waited too long, and the commander's own control is last. An order clears waiting and so
// brings control back here.
std::pair<bool, int32_t> CommanderUnit::Think() {
  if (weakened) {
    ChangeState(kStateThinking);
    // waitStart is not renewed here, so after the weakness its earlier value decides whether the
    // commander is handed over at once.
    waiting = true;
    return kHandled;
  }
  if (seeker) return UnitBehaviour(*this);
  // Exactly 2.0 s of waiting does not hand over yet.
  if (waiting && BattleClock::GetTime() - waitStart > kHandOverWait) return UnitBehaviour(*this);
  // The think methods below use pathAgent without a test of their own, so this check has to stay
  // ahead of them.
  if (!pathAgent) return kNotHandled;
  const int32_t st = GetState();
  const bool underWay = st == kStateThinking || (st == kStateSpecialWalk && commanderId == kRushCommander) ||
                        (st == kStateThinkingAlt && OneOf(commanderId, kAbilityWalkers));
  if (underWay) return ThinkUnderWay();
  if (st == kStateWalking || st == kStateWalkingAlt) return ThinkOwnControl();
  if (IsAttacking(st)) return ThinkAttacking();
  return kNotHandled;
}

// Handles a commander that is walking: one path step per call, then an attack if its target is in
// range. Being disabled, a new order, a lost target or an arrival out of range all fall through to
// the thinking state, where ThinkUnderWay decides afresh.
std::pair<bool, int32_t> CommanderUnit::ThinkOwnControl() {
  if (!IsDisabled() && !newOrder) {
    auto* s = dynamic_cast<CommanderSensor*>(primarySensor.get());
    if (s == nullptr || pathAgent->GetMode() != PathAgent::kModeHunt) return kNotHandled;
    const bool v = s->ValidateSighted();
    auto reachable = [&] { return s->SightedInRange() && !IsOnWallCell(); };
    auto engageAtWall = [&] {
      RaiseEvent(3);
      waitingAtObstacle = false;
      return Result{BeginAttack(), 0};
    };
    // RouteTo set this flag when it sent the commander up to a wall that its sensor keeps as
    // pending.
    if (waitingAtObstacle) {
      if (v) {
        if (reachable()) return engageAtWall();
        WalkPathStep();
        if (!Arrived()) return kNotHandled;
        if (reachable()) return engageAtWall();
        // Arrived with the first target still out of range, so the pending wall becomes the
        // target. If that fails, or the commander stands on a wall cell, it goes back to thinking.
        if (s->SwitchToPending() && !IsOnWallCell()) {
          SetLookTargetEntity(s->GetSightedTarget());
          return engageAtWall();
        }
      }
      ChangeState(kStateThinking);
      waitingAtObstacle = false;
      return kHandled;
    }
    if (v) {
      if (reachable()) return {BeginAttack(), 0};
      // Range is tested before the step, to stop as soon as the target can be hit, and again after
      // it once the path has ended.
      WalkPathStep();
      if (!Arrived()) return kNotHandled;
      if (reachable()) return {BeginAttack(), 0};
    } else if (goToPoint) {
      WalkPathStep();
      if (!Arrived()) return kNotHandled;
      goToPoint = false;
    }
  }
  ChangeState(kStateThinking);
  return kHandled;
}

// A valid target in range keeps the attack going. One out of range leads back to thinking
// silently, and a lost one does so with a sound; a new order or being disabled skips the tests and
// the sound.
std::pair<bool, int32_t> CommanderUnit::ThinkAttacking() {
  if (!IsDisabled() && !newOrder) {
    auto* s = dynamic_cast<CommanderSensor*>(primarySensor.get());
    if (s != nullptr && s->ValidateTarget()) {
      if (s->TargetInRange()) return kNotHandled;  // keeps attacking
    } else {
      PlayActionSound(kSoundTargetLost);
    }
  }
  ChangeState(kStateThinking);
  return kHandled;
}

// Picks what to do next: consume an order, keep going to a point, or search. The result is an
// attack, a route from RouteTo, or the start of the idle wait.
std::pair<bool, int32_t> CommanderUnit::ThinkUnderWay() {
  auto* s = dynamic_cast<CommanderSensor*>(primarySensor.get());
  if (IsDisabled()) {
    if (s != nullptr) s->Reset();
    SetLookTargetEntity(nullptr);
    return kNotHandled;
  }
  if (s == nullptr || pathAgent->GetMode() != PathAgent::kModeHunt) return kNotHandled;
  if (followingList) return {FollowTargetList(*this, s), 0};
  waitingAtObstacle = false;
  bool search = false;
  // The order is used up here. A living ordered target goes to the sensor; otherwise the commander
  // heads for the point with its sensor emptied, so that RouteTo asks for the point and not for an
  // old target.
  if (newOrder) {
    newOrder = false;
    if (BattleEntity::Present(orderedTarget.Get())) {
      goToPoint = false;
      s->UnitSensor::SetTarget(orderedTarget.Get());  // with its range test
    } else {
      goToPoint = true;
      s->Reset();
    }
  } else if (goToPoint) {
    // Followed without a new search until the point's cell is reached; a
    // point off the map is dropped.
    const bool otherCell = CellOf(position.x) != CellOf(orderedPoint.x) || CellOf(position.y) != CellOf(orderedPoint.y);
    if (!(otherCell && OnMap(orderedPoint))) {
      goToPoint = false;
      search = true;
    }
  } else {
    search = true;
  }
  if (search) {
    s->Search();
    HideOrderMarkers();
  }
  if (CombatEntity* sighted = s->GetSightedTarget(); BattleEntity::Present(sighted)) SetLookTargetEntity(sighted);
  const bool blocked = IsOnWallCell();
  if (s->GetState() == TargetSensor::kStateInRange && !blocked) {
    waiting = false;
    RaiseEvent(3);
    Announce(s->GetSightedTarget());
    if (BeginAttack()) return kHandled;
    // The attack could not begin, so the target is dropped.
    s->Reset();
    return kNotHandled;
  }
  // In range on a blocked cell: a route is asked for only while a point is
  // followed; a commander never starts an attack from a blocked cell.
  if (s->GetState() == TargetSensor::kStateSighted || goToPoint) {
    waiting = false;
    return RouteTo(s->GetSightedTarget());
  }
  // The start time is taken at the first idle think alone; renewing it each time would keep the
  // wait from ever running out. With a start at 10.0, 12.0 still waits and 12.1 hands over.
  if (!waiting) {
    waitStart = BattleClock::GetTime();
    waiting = true;
  }
  return kNotHandled;
}

// Asks for a path to the sighted entity, or to the ordered point if there is none, and acts on its
// result. ThinkUnderWay has already checked the sensor's type and the agent, which the static cast
// and the reference rely on.
std::pair<bool, int32_t> CommanderUnit::RouteTo(CombatEntity* sighted) {
  auto* s = static_cast<CommanderSensor*>(primarySensor.get());
  PathAgent& agent = *pathAgent;
  const bool asked = BattleEntity::Present(sighted) ? agent.RequestPathToEntity(sighted)
                                                    : agent.RequestPathToPoint(orderedPoint.x, orderedPoint.y);
  const std::string noRoute = "commander " + name() + " found no usable route";
  if (!asked) {
    BattleLog::Debug(noRoute);
    return kNotHandled;
  }
  auto walk = [&] {
    if (!goToPoint) {
      RaiseEvent(3);
      Announce(sighted);
    }
    StartMoving();
    return kHandled;
  };
  // By the sensor's state once the wall became its target.
  auto engageWall = [&](bool thinkOtherwise) {
    if (s->GetState() == TargetSensor::kStateInRange) {
      RaiseEvent(3);
      return Result{BeginAttack(), 0};
    }
    if (s->GetState() == TargetSensor::kStateSighted) {
      RaiseEvent(3);
      StartMoving();
      return kHandled;
    }
    if (thinkOtherwise) ChangeState(kStateThinking);
    return kNotHandled;
  };
  const int32_t code = agent.GetPathResult();
  // A blocked result on the second grid is walked like a complete one.
  if (code == PathAgent::kResultComplete || (code == PathAgent::kResultBlocked && agent.useSecondGrid)) return walk();
  if (code != PathAgent::kResultBlocked) {
    BattleLog::Debug(noRoute);
    return kNotHandled;
  }
  BattleWorld& world = BattleWorld::Instance();
  const GridCell end = agent.GetPathEndCell();
  CombatEntity* wall = world.EntityAtNavCell(end.x, end.y);
  engine::GameObject* owner = gameObject();
  // What blocks the path is no wall that could be attacked, so the path is cut and no walk starts.
  if (!BattleEntity::Present(wall) || wall->GetCategory() != kCategoryWall) {
    agent.TruncateAtBlock(0, owner);
    BattleLog::Debug(noRoute);
    return kNotHandled;
  }
  if (goToPoint) {
    // Tells a wall standing on the ordered point from one that is merely in the way. The latter
    // becomes the target below.
    if (wall == world.EntityAtCell(CellOf(orderedPoint.x), CellOf(orderedPoint.y))) {
      // The wall is the point's own: walk up to it.
      agent.TruncateAtBlock(1, owner);
      StartMoving();
      return kHandled;
    }
    s->UnitSensor::SetTarget(wall);
    agent.TruncateAtBlock(0, owner);
    SetLookTargetEntity(s->GetSightedTarget());
    return engageWall(false);
  }
  // True when the sensor takes the wall as its target now. Its state then tells whether to attack
  // at once or walk closer first.
  if (s->OfferBlockingTarget(wall)) {
    agent.TruncateAtBlock(0, owner);
    SetLookTargetEntity(s->GetSightedTarget());
    Announce(s->GetSightedTarget());
    return engageWall(true);
  }
  // A long-range sensor keeps the wall as pending: walk up to it and wait.
  agent.TruncateAtBlock(1, owner);
  // Makes ThinkOwnControl switch to the pending wall on arrival, if the first target is still out
  // of reach by then.
  waitingAtObstacle = true;
  Announce(s->GetSightedTarget());
  StartMoving();
  return kHandled;
}

// ---- order markers ----

void CommanderUnit::ShowOrderMarkers(Fixed x, Fixed y, bool suppress, bool attackTint) {
  const FixedVector offset = FixedVector{x, y} - position;
  const int32_t mapTint = OnMap(FixedVector{x, y}) ? 0 : 2;
  const int32_t tint = attackTint ? 1 : mapTint;
  if (!lineMarker) {
    if (engine::GameObject* line = CreateLineMarker()) {
      // The position the line was spawned with is reapplied as its local position, since setting
      // the parent would otherwise keep it in place in the world.
      const engine::Vector3 at = line->transform()->position();
      line->transform()->SetParent(transform());
      line->transform()->SetLocalPosition(at);
      line->transform()->SetLocalRotation(engine::Quaternion::identity);
      lineMarker = line;
    }
  }
  if (engine::GameObject* line = lineMarker.Get()) {
    line->SetActive(true);
    SetLinePoints(line, offset.ToVector3());
    SelectMarkerTint(line, tint);
  }
  if (!pointMarker) {
    if (engine::GameObject* point = CreatePointMarker()) {
      const engine::Quaternion rotation = point->transform()->rotation();
      point->transform()->SetParent(transform());
      point->transform()->SetLocalRotation(rotation);
      pointMarker = point;
    }
  }
  if (engine::GameObject* point = pointMarker.Get()) {
    point->SetActive(true);
    point->transform()->SetLocalPosition(offset.ToVector3AtHeight(kMarkerHeight));
    SelectMarkerTint(point, tint);
  }
  // While this is set, UpdateOrderMarkers and HideOrderMarkers do nothing.
  markersSuppressed = suppress;
}

// The line's active flag stands for both markers, as they are shown and hidden together.
void CommanderUnit::UpdateOrderMarkers() {
  engine::GameObject* line = lineMarker.Get();
  if (markersSuppressed || line == nullptr || !line->activeSelf()) return;
  const FixedVector offset = orderedPoint - position;
  SetLinePoints(line, offset.ToVector3());
  if (engine::GameObject* point = pointMarker.Get()) {
    point->transform()->SetLocalPosition(offset.ToVector3AtHeight(kMarkerHeight));
  }
}

void CommanderUnit::HideOrderMarkers() {
  engine::GameObject* line = lineMarker.Get();
  if (markersSuppressed || line == nullptr) return;
  line->SetActive(false);
  if (engine::GameObject* point = pointMarker.Get()) point->SetActive(false);
}

// Reuses an existing hint and moves it. The coordinates are local to the map root, the same space
// in which OrderMove measures its distance.
void CommanderUnit::ShowMoveHint(float x, float y, float z) {
  if (!moveHint_) moveHint_ = CreateMoveHintMarker();
  engine::GameObject* hint = moveHint_.Get();
  if (hint == nullptr) return;
  if (engine::Transform* root = BattleSettings::MapRoot.Get()) hint->transform()->SetParent(root);
  hint->transform()->SetLocalPosition(engine::Vector3{x, y, z});
}

void CommanderUnit::HideMoveHint() {
  if (engine::GameObject* hint = moveHint_.Get()) engine::Object::Destroy(hint);
  moveHint_.Reset();
}

engine::GameObject* CommanderUnit::CreateLineMarker() { return FixedMath::CreateOrderLine(); }

engine::GameObject* CommanderUnit::CreatePointMarker() { return FixedMath::CreateOrderPoint(); }

engine::GameObject* CommanderUnit::CreateMoveHintMarker() { return FixedMath::CreateMoveHint(); }

void CommanderUnit::SetLinePoints(engine::GameObject* line, const engine::Vector3& end) {
  // From the commander (its local zero) to the end, on the ground.
  CommandLineMesh* mesh = line != nullptr ? line->GetComponent<CommandLineMesh>() : nullptr;
  if (mesh == nullptr) return;
  mesh->SetPoints(0.0f, 0.0f, 0.0f, end.x, 0.0f, end.z);
}

void CommanderUnit::SelectMarkerTint(engine::GameObject* marker, int32_t tint) {
  // The marker's view takes the stored colour of the tint index.
  if (EntityModelView* view = marker != nullptr ? marker->GetComponent<EntityModelView>() : nullptr) {
    view->RestoreStoredTint(tint);
  }
}

// ---- skills ----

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
    // The skill fields are filled before the state changes, so whatever the new state triggers
    // already finds them.
    skillPending = true;
    ChangeState(slot.state);
    return;
  }
}

// The target is set after UseSkill because that call clears it. If the skill started but the
// target is gone, the skill goes on without one.
void CommanderUnit::UseSkillOnTarget(int32_t skillId, int32_t level, CombatEntity* target) {
  UseSkill(skillId, level);
  if (activeSkillId == 0 || !BattleEntity::Present(target)) return;
  skillTarget = target;
  skillHasTarget = true;
  SetLookTargetEntity(target);
  // The commanders' own assignment: the target whatever its distance.
  if (auto* sensor = dynamic_cast<CommanderSensor*>(seeker ? secondarySensor.get() : primarySensor.get())) {
    sensor->SetTarget(target);
  }
}

// Clears the target flag so that FireSkillAction does not ask for a living target. The point is
// kept in map coordinates, while the look target gets it transformed by the map root.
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

// Both the current and the pending state have to allow a skill; kEmptySlotState as the pending
// state means that none is waiting. For the ability walkers the alternative states count too, but
// the two sets do not mix: kStateThinkingAlt with kStateWalking pending is refused.
bool CommanderUnit::CanUseSkill() const {
  const int32_t state = GetState();
  const int32_t deferred = GetPendingState();
  if (OneOf(state, kSkillStates) && (OneOf(deferred, kSkillStates) || deferred == kEmptySlotState)) return true;
  if (OneOf(commanderId, kAbilityWalkers)) {
    return OneOf(state, kAbilityDrivenStates) && (OneOf(deferred, kAbilityDrivenStates) || deferred == kEmptySlotState);
  }
  // Commander 10 may also act from the empowered state, provided nothing is pending and the chosen
  // skill is one of these two.
  if (commanderId == 10) {
    const int32_t chosen = CombatDataRegistry::Instance().ChosenSkillId;
    return state == EmpoweredAttackAbility::kStateEmpowered && deferred == kEmptySlotState &&
           (chosen == kAbility129 || chosen == TurretAbility::kTypeId);
  }
  return false;
}

// A ring already shown is kept as it is, so a new radius takes effect after a hide. A radius of
// zero or less hides the ring even when show is true.
void CommanderUnit::ShowSkillRange(Fixed radius, bool show) {
  if (radius > Fixed::Zero && show) {
    if (skillRing_) return;
    RangeRing* ring = CreateSkillRing();
    if (ring == nullptr) return;
    ring->transform()->SetParent(transform());
    ring->Show(0.0f, kMarkerHeight, 0.0f, radius.ToFloat());
    skillRing_ = ring;
    return;
  }
  if (RangeRing* ring = skillRing_.Get()) ring->Hide();
  skillRing_.Reset();
}

RangeRing* CommanderUnit::CreateSkillRing() {
  // The slot yields none while a battle runs.
  engine::GameObject* go = FixedMath::CreateRangeRing();
  return go != nullptr ? go->GetComponent<RangeRing>() : nullptr;
}

}  // namespace game
