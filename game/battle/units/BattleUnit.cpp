#include "game/battle/units/BattleUnit.h"

#include "game/battle/abilities/AbilityRegistry.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/MeshTrail.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageModifierEffect.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/HealerSensor.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitShotValues.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/MovementLayer.h"
#include "game/battle/units/UnitBehaviour.h"
#include "game/core/DebugLog.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/TroopType.h"

namespace game {

namespace {

constexpr Fixed kOne = Fixed::FromRaw(Fixed::kOneRaw);
constexpr Fixed kForcedOrderRange = Fixed::FromRaw(204);  // 0.1
constexpr Fixed kBurrowedDodgeRating = Fixed::FromRaw(200 * Fixed::kOneRaw);
constexpr Fixed kBurrowRestoreDelay = Fixed::FromRaw(61);  // 0.03 s
constexpr Fixed kBurrowRampTime = Fixed::FromRaw(1638);    // 0.8 s

}  // namespace

engine::GameObject* BattleUnit::SpawnEffectWithValue(std::string_view name, int32_t value) {
  engine::GameObject* copy = PrefabSpawner::SpawnIntoList3(name);
  if (copy == nullptr) return nullptr;
  // A prefab without the view component is a data fault: the copy stays, its value is dropped.
  if (auto* unit = copy->GetComponent<BattleUnit>()) {
    unit->SetLevel(value);
  } else {
    DebugLog::Log("PrefabSpawner: " + std::string(name) + " has no battle unit for its value");
  }
  return copy;
}

// ---- life cycle ----

void BattleUnit::Init() {
  CombatEntity::Init();
  category = kCategoryUnit;
}

void BattleUnit::OnStart() {
  CombatEntity::OnStart();
  startAttackMode = attackMode;
  if (untargetable) SetTargetable(false);
}

void BattleUnit::Step() {
  BattleEntity::Step();  // the one-time start
  const Fixed dt = BattleClock::GetDeltaTime();
  aliveTime = aliveTime + dt;
  if (BattleWorld::Instance().stopped) return;
  const engine::Ref<BattleUnit> self(this);
  if (!(IsDropIn(GetTypeId()) && GetState() == kStateRegenerating) && active) {
    ApplyAttackSpeedBuff(kBuffAttackSpeedUp, true, dt);
    ApplyAttackSpeedBuff(kBuffAttackSpeedDown, false, dt);
    CombatEntity::Step();
  }
  // An event of the script may have removed the unit.
  if (self && !IsDestroyed()) Behave();
}

std::pair<bool, int32_t> BattleUnit::Behave() { return UnitBehaviour(*this); }

void BattleUnit::ApplyAttackSpeedBuff(int32_t key, bool add, Fixed dt) {
  StatEffect* b = GetBuff(key);
  if (b == nullptr || !IsPercentBuff(b)) return;
  if (!b->IsActive() || GetState() != kStateAttacking) {
    RemoveBuff(key);
    return;
  }
  const Fixed extra = Fixed::DivideByFloat(Fixed::Multiply(dt, b->GetAmount(Fixed::Zero)), 100.0f);
  scriptClock_ = add ? scriptClock_ + extra : scriptClock_ - extra;
}

void BattleUnit::OnRemoved() {
  CombatEntity::OnRemoved();
  DropSensorsAndAgent();
}

void BattleUnit::EnterState() {
  CombatEntity::EnterState();
  SwitchTrails();
  if (IsDropIn(GetTypeId())) return;
  if (GetState() == kStateDead) DropSensorsAndAgent();
}

void BattleUnit::SwitchTrails() {
  // Looked up until found: a unit's model can join it after its first state.
  if (!trails_) trails_ = gameObject()->GetComponentInChildren<TrailGroup>(true);
  TrailGroup* trails = trails_.Get();
  if (trails == nullptr) return;
  if (GetState() == kStateAttacking || GetState() == kStateAltAttack) {
    trails->StartTrails();
  } else {
    trails->StopTrails();
  }
}

void BattleUnit::DropSensorsAndAgent() {
  BattleWorld& world = BattleWorld::Instance();
  world.UnregisterTarget(primarySensor);
  world.UnregisterSeeker(secondarySensor);
  world.ReleasePathAgent(pathAgent);
  primarySensor.reset();
  secondarySensor.reset();
  pathAgent.reset();
}

// ---- registration ----

void BattleUnit::RegisterInWorld() {
  ChangeState(kStateThinking);
  BattleWorld& world = BattleWorld::Instance();
  if (movementLayer == kLayerGround || movementLayer == kLayerAir) {
    if (seeker) {
      if (!secondarySensor) secondarySensor = world.RegisterSeeker(this, targetLayers, kind, GetAttackRange(), Fixed::Zero);
    } else if (!primarySensor) {
      primarySensor = world.RegisterTarget(this, targetLayers, kind, GetAttackRange(), Fixed::Zero);
    }
  }
  if (!pathAgent && pathAgentMode != 0) {
    pathAgent = world.CreatePathAgent(this, pathAgentMode, GetMoveSpeed(moveSpeed),
                                      movementLayer != kLayerGround && movementLayer != kLayerUnregistered, seeker,
                                      GetTypeId());
  }
  if (hasSpawnHook) OnSpawnHook();
}

void BattleUnit::CreatePathAgent() {
  ChangeState(kStateThinking);
  if (pathAgent) return;
  pathAgent = BattleWorld::Instance().CreatePathAgent(
      this, PathAgent::kModeWalk, GetMoveSpeed(moveSpeed),
      movementLayer != kLayerGround && movementLayer != kLayerBaseWalker, seeker, GetTypeId());
}

void BattleUnit::Unregister() {
  if (GetState() != kStateDead) ChangeState(kStateUnregistered);
  DropSensorsAndAgent();
}

// ---- buffs ----

void BattleUnit::ScaleHealthByBuff(Fixed c) {
  Fixed max = GetMaxHealth();
  Fixed health = GetHealth();
  max = max + Fixed::Multiply(max, c);
  health = health + Fixed::Multiply(health, c);
  SetMaxHealth(max);
  SetHealth(health);
}

namespace {
// Lowers a maximum and a current value by their product with c, keeping
// 0 <= current <= maximum.
void Lower(Fixed& max, Fixed& current, Fixed c) {
  max = max - Fixed::Multiply(max, c);
  current = current - Fixed::Multiply(current, c);
  if (current < Fixed::Zero) current = Fixed::Zero;
  if (max < Fixed::Zero) max = Fixed::Zero;
  if (current > max) current = max;
}
}  // namespace

void BattleUnit::SetBuff(int32_t key, std::shared_ptr<StatEffect> buff) {
  // A key set with no record is held without an effect of its own (the
  // invulnerability key works by being held).
  if (!buff) {
    StoreBuff(key, nullptr);
    return;
  }
  StatEffect* b = buff.get();
  const bool replacing = GetBuff(key) != nullptr;
  StoreBuff(key, std::move(buff));
  switch (key) {
    case kBuffHealth:
    case kBuffHealthExtra: {
      const Fixed c = Fixed::DivideByFloat(b->GetAmount(Fixed::Zero), 100.0f);
      if (replacing) {
        Fixed max = GetMaxHealth(), health = GetHealth();
        Lower(max, health, c);
        SetMaxHealth(max);
        SetHealth(health);
      }
      ScaleHealthByBuff(c);
      RefreshHealthBar();
      break;
    }
    case kBuffShield: {
      if (!BattleSettings::ShieldsEnabled) break;
      const Fixed c = Fixed::DivideByFloat(b->GetAmount(Fixed::Zero), 100.0f);
      Fixed max = GetMaxShield(), shield = GetShield();
      if (replacing) Lower(max, shield, c);
      max = max + Fixed::Multiply(max, c);
      shield = shield + Fixed::Multiply(shield, c);
      SetMaxShield(max);
      SetShield(shield);
      RefreshHealthBar();
      break;
    }
    case kBuffAttackRange:
      if (primarySensor) primarySensor->SetRange(GetAttackRange());
      break;
    case kBuffMoveSpeed:
      if (pathAgent) pathAgent->SetSpeed(GetMoveSpeed(moveSpeed));
      break;
    default:
      break;
  }
}

void BattleUnit::RemoveBuff(int32_t key) {
  if (key == kBuffHealth || key == kBuffHealthExtra) {
    if (StatEffect* b = GetBuff(key)) {
      const Fixed c = Fixed::DivideByFloat(b->GetAmount(Fixed::Zero), 100.0f);
      Fixed max = GetMaxHealth(), health = GetHealth();
      Lower(max, health, c);
      SetMaxHealth(max);
      SetHealth(health);
      RefreshHealthBar();
    }
  }
  // The range and the speed are taken again once the buff is gone, so that
  // an active buff removed early does not stay in force.
  CombatEntity::RemoveBuff(key);
  if (key == kBuffAttackRange && primarySensor) primarySensor->SetRange(GetAttackRange());
  if (key == kBuffMoveSpeed && pathAgent) pathAgent->SetSpeed(GetMoveSpeed(moveSpeed));
}

// ---- stats ----

Fixed BattleUnit::GetTutorialDamageFactor() {
  const bool early = BattleHost::Current().InEarlyTutorial();
  return Fixed::FromRaw((early ? 2 : 1) * Fixed::kOneRaw);
}

Fixed BattleUnit::GetAttackDamage() {
  Fixed d = attackDamage;
  if (!seeker) {
    if (fixedDamage) return attackDamage;
    const int32_t p = BattleSettings::DamageBonusPercent;
    if (p > 0) d = Fixed::DivideByFloat(Fixed::MultiplyByFloat(attackDamage, static_cast<float>(100 + p)), 100.0f);
  }
  d = ApplyAttackBuff(d);
  return Fixed::Multiply(d, GetTutorialDamageFactor());
}

UnitSensor* BattleUnit::GetOwnHuntingSensor() const { return dynamic_cast<UnitSensor*>(GetOwnSensor()); }

bool BattleUnit::IsInHoldMode() const {
  if (attackMode != 4 || category != kCategoryUnit || seeker) return false;
  const auto* hunting = dynamic_cast<const UnitSensor*>(primarySensor.get());
  return hunting != nullptr && !hunting->IsLocked();
}

Fixed BattleUnit::GetAttackRange() {
  if (attackMode == 4 && category == kCategoryUnit && !seeker) {
    // Hold range also before any sensor exists.
    if (!primarySensor || IsInHoldMode()) return HoldRange;
  }
  Fixed r = ApplyBuff6(attackRange);
  if (extraRange > Fixed::Zero) r = r + extraRange;
  return r;
}

Fixed BattleUnit::GetAreaRadius() const { return IsInHoldMode() ? HoldAreaRadius : areaRadius; }
int32_t BattleUnit::GetProjectileParamA() const { return IsInHoldMode() ? HoldParamA : projectileParamA; }
int32_t BattleUnit::GetDamageKind() const { return IsInHoldMode() ? HoldDamageKind : damageKind; }

Fixed BattleUnit::GetProjectileParamD() const {
  if (attackMode == 4 && category == kCategoryUnit && !seeker) {
    const auto* hunting = dynamic_cast<const UnitSensor*>(primarySensor.get());
    if (hunting != nullptr && hunting->IsLocked()) return kOne;
  }
  return projectileParamD;
}

Fixed BattleUnit::GetHitRating() {
  return Fixed::Clamp(ApplyBuff12Or18(hitRating), BattleSettings::HitValueMin, BattleSettings::HitValueMax);
}

Fixed BattleUnit::GetSecondRating() {
  return Fixed::Clamp(ApplyBuff13(secondRating), BattleSettings::CriticalChanceMin, BattleSettings::CriticalChanceMax);
}

Fixed BattleUnit::GetDodgeRating() { return IsInHoldMode() ? HoldDodgeRating : GetBuffedEvasion(); }

Fixed BattleUnit::GetMoveSpeed(Fixed base) {
  StatEffect* b = ActiveBuff(kBuffMoveSpeed);
  if (b == nullptr) return base;
  if (IsPercentBuff(b)) return ByPercent(b->GetAmount(Fixed::Zero), moveSpeed);
  return moveSpeed + b->GetAmount(moveSpeed);
}

Fixed BattleUnit::GetStepFactor() {
  if (StatEffect* slow = GetBuff(kBuffSlow)) {
    if (!slow->IsActive()) {
      CombatEntity::RemoveBuff(kBuffSlow);
    } else if (const auto* modifier = dynamic_cast<const DamageModifierEffect*>(slow)) {
      if (BattleHost::Current().GameMode() == ClientMode::UnitScreen) return Fixed::FromRaw(Fixed::kOneRaw / 2);
      return Fixed::Multiply(stepFactor, modifier->GetTakenFactor());
    }
  }
  StatEffect* speed = ActiveBuff(kBuffMoveSpeed);
  if (speed != nullptr && IsPercentBuff(speed)) return ByPercent(speed->GetAmount(Fixed::Zero), stepFactor);
  return stepFactor;
}

void BattleUnit::ConsumeAttackTime() {
  Fixed interval = GetSpeed();
  if (StatEffect* slow = GetBuff(kBuffSlow); slow != nullptr && slow->IsActive()) {
    if (const auto* modifier = dynamic_cast<const DamageModifierEffect*>(slow)) {
      interval = interval + Fixed::Multiply(GetStateDuration(), modifier->GetBonusFactor());
    }
  }
  scriptClock_ = scriptClock_ - interval;
}

void BattleUnit::OnListEnd(int32_t state) {
  if (state != kStateAttacking && state != kStateAltAttack) return;
  ConsumeAttackTime();
  // The attack repeats; a cycle that takes no time would repeat without end
  // within one step, so such a list stays ended.
  if (GetSpeed() > Fixed::Zero || GetStateDuration(state) > Fixed::Zero) actionIndex_ = 0;
}

// ---- set-up ----

void BattleUnit::MoveMarkerHere() {
  engine::GameObject* marker = FixedMath::Instance().moveMarker.Get();
  if (marker == nullptr) return;
  const FixedVector p = GetPosition();
  const engine::Vector3 at = marker->transform()->position();
  marker->transform()->SetPosition(engine::Vector3{p.x.ToFloat(), at.y, p.y.ToFloat()});
}

void BattleUnit::IgnoreBlockers() {
  waitingAtObstacle = false;
  if (pathAgent) pathAgent->acceptPartialPath = true;
}

void BattleUnit::SetLeash(CombatEntity* anchor, Fixed radius) {
  if (auto* hunting = dynamic_cast<UnitSensor*>(secondarySensor.get())) hunting->SetGuard(anchor, radius);
}

CombatEntity* BattleUnit::GetSensorTarget() const {
  if (primarySensor) return primarySensor->GetTarget();
  if (secondarySensor) return secondarySensor->GetTarget();
  return nullptr;
}

CombatEntity* BattleUnit::GetSensorSightedTarget() const {
  if (primarySensor) return primarySensor->GetSightedTarget();
  if (secondarySensor) return secondarySensor->GetSightedTarget();
  return nullptr;
}

CombatEntity* BattleUnit::GetPreviousTarget() const {
  if (auto* hunting = dynamic_cast<UnitSensor*>(primarySensor.get())) return hunting->GetPreviousTarget();
  if (auto* hunting = dynamic_cast<UnitSensor*>(secondarySensor.get())) return hunting->GetPreviousTarget();
  return nullptr;
}

// ---- path agent glue ----

bool BattleUnit::RequestPath(FixedVector point) { return pathAgent && pathAgent->RequestPathToPoint(point.x, point.y); }

bool BattleUnit::RequestPathToEntity(CombatEntity* entity) {
  return pathAgent && pathAgent->RequestPathToEntity(entity);
}

bool BattleUnit::StepAlongPath() {
  if (!pathAgent || pathAgent->GetMoveState() != PathAgent::kStateFollowing) return false;
  pathAgent->Step(GetStepFactor());
  return true;
}

bool BattleUnit::IsOnReservedCell() const {
  return pathAgent && pathAgent->IsOnReservedCell(position.x, position.y);
}

void BattleUnit::StartMoving() {
  if (attackMode == 4 && category == kCategoryUnit && !seeker && pathAgent &&
      dynamic_cast<UnitSensor*>(primarySensor.get()) != nullptr) {
    if (IsInHoldMode()) {
      ChangeState(kStateHoldWalk);
      pathAgent->SetSpeed(HoldSpeed);
    } else {
      pathAgent->SetSpeed(GetMoveSpeed(moveSpeed));
      ChangeState(kStateWalking);
    }
    return;
  }
  ChangeState(kStateWalking);
}

// ---- orders and targeting ----

bool BattleUnit::HasLinkedEntity(int32_t battleId) const {
  for (const engine::Ref<CombatEntity>& e : linkedEntities) {
    if (e && e->GetId() == battleId) return true;
  }
  return false;
}

void BattleUnit::AddLinkedEntity(CombatEntity* entity) {
  if (entity == nullptr || HasLinkedEntity(entity->GetId())) return;
  linkedEntities.emplace_back(entity);
}

void BattleUnit::RemoveLinkedEntity(const CombatEntity* entity) {
  std::erase_if(linkedEntities, [entity](const engine::Ref<CombatEntity>& e) { return !e || e.Get() == entity; });
}

void BattleUnit::SetMoveTarget(int32_t order, CombatEntity* target, FixedVector point, bool forced) {
  if (moveOrderActive != 0) {
    if (savedAgentMode != 0 && pathAgent) pathAgent->SetMode(savedAgentMode);
    savedAgentMode = 0;
  }
  moveOrderActive = order;
  moveOrderTarget = target;
  moveOrderPoint = point;
  moveOrderForced = forced;
  auto* primary = dynamic_cast<UnitSensor*>(primarySensor.get());
  auto* secondary = dynamic_cast<UnitSensor*>(secondarySensor.get());
  if (order != 0) {
    if (forced && secondary != nullptr) {
      secondary->Reset();
      secondary->SetRange(kForcedOrderRange);
    }
    if (!forced && primary != nullptr) primary->Reset();
    moveOrderKind = BattleEntity::Present(target) ? 1 : 2;
    return;
  }
  if (secondary != nullptr) secondary->SetRange(GetAttackRange());
  if (savedAgentMode != 0 && pathAgent) pathAgent->SetMode(savedAgentMode);
  savedAgentMode = 0;
  moveOrderKind = 0;
}

void BattleUnit::RetargetTo(CombatEntity* entity) {
  UnitSensor* own = GetOwnHuntingSensor();
  if (own == nullptr || BattleEntity::Equal(entity, GetSensorTarget())) return;
  guardTarget.Reset();
  own->SetTarget(entity);
}

void BattleUnit::OnAttackedBy(CombatEntity* attacker) {
  if (stationary || !BattleEntity::Present(attacker)) return;
  if (const auto* unit = dynamic_cast<const BattleUnit*>(attacker); unit != nullptr && unit->stationary) return;
  if (dynamic_cast<UnitSensor*>(primarySensor.get()) == nullptr) return;
  if (moveOrderActive != 0 || BattleEntity::Present(guardTarget.Get()) || IsInHoldMode()) return;
  if (MovementLayerOf(attacker) != movementLayer) return;
  guardTarget = attacker;
  ChangeState(kStateThinking);
}

void BattleUnit::NotifyTarget(engine::Transform* target) {
  if (target == nullptr || !target->alive()) return;
  notifyFirstTarget = false;
  target->gameObject()->SendMessage(kTargetNoticeMessage, engine::SendMessageOptions::DontRequireReceiver);
}

bool BattleUnit::BeginAttack() {
  CombatEntity* t = GetSensorTarget();
  if (!BattleEntity::Present(t)) return false;
  const int32_t c = t->GetCategory();
  if (c == kCategoryArmedStructure) {
    const auto* structure = dynamic_cast<const ArmedStructure*>(t);
    if (structure != nullptr && structure->targetLayers == 1 && HasActionList(kStateAltAttack)) {
      ChangeState(kStateAltAttack);
      return true;
    }
  } else if (c == kCategoryUnit || c == kCategoryCommander) {
    // Commanders of two kinds keep their own choice; there are none here.
    if (MovementLayerOf(t) == kLayerAir && HasActionList(kStateAltAttack) && category != kCategoryCommander) {
      ChangeState(kStateAttacking);
      return true;
    }
  } else if (IsInHoldMode()) {
    ChangeState(kStateAltAttack);
    return true;
  }
  ChangeState(useAlternateAttack ? kStateAltAttack : kStateAttacking);
  return true;
}

void BattleUnit::StartTargetList(std::vector<int32_t> ids) {
  followingList = true;
  targetList = std::move(ids);
  targetListIndex = 0;
}

void BattleUnit::ReturnToLeashAnchor() {
  auto* hunting = dynamic_cast<UnitSensor*>(secondarySensor.get());
  CombatEntity* anchor = hunting != nullptr ? hunting->GetGuardEntity() : nullptr;
  if (!pathAgent || !BattleEntity::Present(anchor)) return;
  if (pathAgent->RequestPathToEntity(anchor) && pathAgent->GetPathResult() == PathAgent::kResultComplete) {
    StartMoving();
  }
}

// ---- attack events ----

bool BattleUnit::OnScriptAction(const ScriptAction& action) {
  const int32_t type = GetTypeId();
  if (Is(type, TroopType::Type303) || Is(type, TroopType::Type304) || !active) return false;
  switch (action.GetInt16(ScriptKeys::Action)) {
    case kActionLaunch:
      OnLaunchEvent(action);
      return false;
    case kActionScan:
      return OnModelChanged(action);
    case kActionHeal:
      HealAllies();
      return false;
    case kActionAreaDamage:
      AreaAttack();
      return false;
    default:
      return false;
  }
}

void BattleUnit::HealAllies() {
  TargetSensor* sensor = nullptr;
  if (primarySensor && BattleEntity::Present(primarySensor->GetTarget())) {
    sensor = primarySensor.get();
  } else if (secondarySensor && BattleEntity::Present(secondarySensor->GetTarget())) {
    sensor = secondarySensor.get();
  }
  if (auto* healer = dynamic_cast<HealerSensor*>(sensor)) healer->HealInRange(GetAttackDamage());
}

void BattleUnit::AreaAttack() {
  const Fixed r = GetAreaRadius();
  const Fixed r2 = Fixed::Multiply(r, r);
  const DamageMessage hit(GetAttackDamage(), "", 1000, 2);
  BattleWorld& world = BattleWorld::Instance();
  const FixedMath& math = FixedMath::Instance();
  for (BattleWorld::SensorList* list : {&world.GetCategory2Sensors(), &world.GetSide2Sensors()}) {
    BattleWorld::ForEachBackwards(*list, [&](CombatEntity& e) {
      if (e.GetState() == CombatEntity::kStateDead) return;
      if (!math.WithinRange(position.x, position.y, e.position.x, e.position.y, r, r2)) return;
      if (world.messagesEnabled) {
        e.gameObject()->SendMessage(kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
      }
    });
  }
}

void BattleUnit::OnLaunchEvent(const ScriptAction& action) {
  const bool primaryHas = primarySensor && BattleEntity::Present(primarySensor->GetTarget());
  const bool secondaryHas = secondarySensor && BattleEntity::Present(secondarySensor->GetTarget());
  if (!primaryHas && !secondaryHas) return;
  engine::Transform* anchor = nullptr;
  if (const ScriptValue* name = action.Find(ScriptKeys::Anchor)) {
    const std::string& text = std::get<std::string>(*name);
    anchor = text == kAnchorSelf ? transform() : transform()->Find(text);
  }
  bool withDamage = true;
  if (const ScriptValue* flag = action.Find(ScriptKeys::Switch);
      flag != nullptr && !Is(GetTypeId(), TroopType::ChainShooter)) {
    withDamage = std::get<bool>(*flag);
  }
  if (anchor != nullptr) ProjectileFactory::Instance().FireFromUnit(this, action, withDamage, anchor->position());
  if (const ScriptValue* name = action.Find(ScriptKeys::Anchor)) {
    AbilityRegistry::Instance().ForwardToType159(std::get<std::string>(*name));
  }
  // The first launch ends hold mode for good.
  if (IsInHoldMode()) {
    auto* hunting = static_cast<UnitSensor*>(primarySensor.get());
    hunting->Lock();
    hunting->SetRangeAndSquare(GetAttackRange());
  }
}

bool BattleUnit::GetUnitShotValues(UnitShotValues& values) {
  values.areaRadius = GetAreaRadius();
  values.hitMode = GetProjectileParamA();
  values.motionKind = projectileParamC;
  values.damageKind = GetDamageKind();
  values.bonusKind = attackMode;
  values.bonusFactor = GetProjectileParamD();
  values.accuracy = GetHitRating();
  values.criticalChance = GetSecondRating();
  values.storedBonusFactor = projectileParamD;
  return true;
}

bool BattleUnit::OnModelChanged(const ScriptAction& /*action*/) {
  if (Is(GetTypeId(), TroopType::Burrower)) UpdateBurrow();
  return false;
}

void BattleUnit::UpdateBurrow() {
  if (!active) return;
  const Fixed dt = BattleClock::GetDeltaTime();
  if (burrowTimer != Fixed::FromRaw(-Fixed::kOneRaw)) {
    burrowTimer = burrowTimer + dt;
    if (burrowTimer > kBurrowRestoreDelay) SetEvasion(savedDodgeRating);
  }
  if (!burrowInitialized) {
    burrowInitialized = true;
    savedDodgeRating = GetEvasion();
    SetEvasion(kBurrowedDodgeRating);
  }
  const Fixed speed = GetMoveSpeed(moveSpeed);
  if (GetState() == kStateAttacking) {
    burrowRampTime = Fixed::Zero;
    if (burrowTimer == Fixed::FromRaw(-Fixed::kOneRaw)) burrowTimer = Fixed::Zero;
    lastTargetable = false;
    untargetable = false;
    SetTargetable(true);
    if (pathAgent) pathAgent->SetSpeed(speed);
    return;
  }
  lastTargetable = true;
  untargetable = true;
  SetTargetable(false);
  if (burrowRampTime < kBurrowRampTime) {
    burrowRampTime = burrowRampTime + dt;
    if (pathAgent) {
      pathAgent->SetSpeed(Fixed::Lerp(speed, Fixed::MultiplyByFloat(speed, 2.0f),
                                      Fixed::Divide(burrowRampTime, kBurrowRampTime)));
    }
  }
}

}  // namespace game
