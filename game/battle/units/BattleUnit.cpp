/*
 * Runs one battle unit from its start to its removal. Step moves its clocks on, plays the drop-in
 * sequence, applies attack-speed buffs, steps the script and then calls Behave; script actions
 * come back through OnAnimationEvent and turn into shots, heals, area damage, conversions or a new
 * model. Sensors and the path agent are made on registration and given up on death, unregistering
 * or removal, so code that uses them tests for null first. The stat getters fold buffs and hold
 * mode into the base fields, while the sensor and the agent keep their own copies of range and
 * speed, which have to be pushed again after a change. Rolls that decide the battle use
 * BattleRandom; sounds and model shifts use other generators.
 */
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/UnitLevelHeight.h"


#include "game/battle/abilities/AbilityRegistry.h"

#include <algorithm>
#include <charconv>
#include <typeinfo>

#include "engine/media/Animation.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"
#include "engine/math/Random.h"
#include "engine/io/QualitySettings.h"
#include "engine/assets/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/HealthBarView.h"
#include "game/battle/core/SensorKind.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/MeshTrail.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleProjectile.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/BuffKey.h"
#include "game/battle/core/DamageModifierEffect.h"
#include "game/battle/core/DamageOverTimeEffect.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/FocusTargetPicker.h"
#include "game/battle/core/HealerSensor.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/core/ProjectileFactory.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/core/UnitShotValues.h"
#include "game/battle/core/UnitSensor.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/GroundHeightFollower.h"
#include "game/battle/units/MovementLayer.h"
#include "game/battle/units/UnitBehaviour.h"
#include "game/core/DebugLog.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/RandomService.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/TroopRow.h"
#include "game/data/rows/TroopType.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

// Fixed values are given as raw counts with 2048 to the unit: 1024 is 0.5, and 204 is just under
// 0.1, since fractions are truncated.
constexpr Fixed kOne = Fixed::FromRaw(Fixed::kOneRaw);
constexpr Fixed kForcedOrderRange = Fixed::FromRaw(204);  // 0.1
// Set as the evasion when UpdateBurrow first runs; the rating the unit had before is kept in
// savedDodgeRating and put back after surfacing.
constexpr Fixed kBurrowedDodgeRating = Fixed::FromRaw(200 * Fixed::kOneRaw);
constexpr Fixed kBurrowRestoreDelay = Fixed::FromRaw(61);  // 0.03 s
constexpr Fixed kBurrowRampTime = Fixed::FromRaw(1638);    // 0.8 s
constexpr Fixed kConeArmDelay = Fixed::FromRaw(1024);      // 0.5 s
constexpr float kDropHeight = 35.0f;
// The opening cone's half-angle, 30 degrees: its cosine truncated to raw.
constexpr Fixed kConeCosine = Fixed::FromRaw(1773);
// The burn the opening leaves: 6 s, its hit-effect name.
constexpr Fixed kConeBurnTime = Fixed::FromRaw(6 * Fixed::kOneRaw);
constexpr const char* kConeBurnTag = "Effects/cone_burn";
// A conversion roll of 0 to 9 takes the unit over from this value on.
constexpr int32_t kConversionRoll = 5;
// The commanders that choose their own attack against a flyer.
constexpr int32_t kOwnFlyerAttackCommanders[] = {16, 9};
// The spawner's list of spawned units (effects with a value).
constexpr int32_t kSpawnedUnitList = 3;

}  // namespace

// Spawns a prefab into the spawner's list 3 and passes the value on as the unit's level. A null
// result means the spawn itself gave nothing, not that the value was dropped. OnRemoved takes a
// unit out of that same list again.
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
  if (engine::Transform* child = transform()->Find(kEffectChild)) effectChild = child->gameObject();
  SetEffectChildActive(GraphicsSettings::Instance().IsBattleEffectsShown());
  // Kept as the mode the unit began with. StepIsIdle compares attackMode with it, so both must be
  // set together wherever the starting mode is changed, as the burrower branch below does.
  startAttackMode = attackMode;
  if (untargetable) SetTargetable(false);
  ApplyQualitySettings();
  const TroopType type = GetTroopType();
  if (type == TroopType::Burrower) {
    if (homeBase) {
      if (engine::Transform* child = transform()->Find(kBurrowHomeChild)) child->gameObject()->SetActive(false);
    } else {
      // In battle a burrower starts in play, thinking, in its own attack mode.
      active = true;
      ChangeState(kStateThinking);
      startAttackMode = kBurrowerAttackMode;
      attackMode = kBurrowerAttackMode;
    }
  }
  if (type == TroopType::DropIn && homeBase) {
    // In the home base the drop vehicle hovers over its pad.
    if (engine::Transform* vehicle = transform()->Find(kDropVehicleChild)) {
      vehicle->gameObject()->SetActive(true);
      if (auto* clip = vehicle->gameObject()->GetComponent<engine::Animation>()) {
        clip->SetWrapMode(engine::WrapMode::Loop);
        clip->Play(kHoverClip);
      }
    }
    if (engine::Transform* pad = transform()->Find(kHomePadChild)) pad->gameObject()->SetActive(true);
    ChangeState(kNoState);
  }
  if (IsDropIn(type) && !homeBase) {
    // In battle a drop-in falls in, takes no part and releases its payload.
    lastTargetable = true;
    untargetable = true;
    SetTargetable(false);
    active = false;
    ChangeState(kNoState);
    if (engine::Transform* vehicle = transform()->Find(kDropVehicleChild)) {
      vehicle->SetLocalPosition(engine::Vector3{0.0f, kDropHeight, 0.0f});
      vehicle->gameObject()->SetActive(true);
    }
    // A clock of zero sets SelfDestructSequence going; it returns at once while the clock is
    // negative, and that is how the sequence stays off for other drop-ins.
    dropInClock = Fixed::Zero;
    dropInStage = 0;
    BattleViewEvents::Show(SoundPlayed{kDropInSound});
  }
  if (IsDropIn(type)) ApplyDropVehicleSkin();
  if (type == TroopType::Type401) {
    kind = SensorKind::Default;
    if (pathAgent) pathAgent->SetMode(PathAgent::kModeHunt);
  }
}

// The order of the parts matters. The one-time start comes first, buffs change the script clock
// before the script steps, and removal comes last because nothing may touch the members after it.
// The alive clock moves on even in a tick where the world is stopped, since that flag is read
// after it.
void BattleUnit::Step() {
  BattleEntity::Step();  // the one-time start
  // The clock is tested before this tick's time is added. With ticks of 512 raw it reads 0, 512,
  // 1024 and 1536 on four successive ticks, and the cone fires on the fourth, because 1024 is not
  // greater than the delay.
  if (aliveTime > kConeArmDelay && !coneAttackDone && category == kCategoryCommander &&
      commanderId == kConeCommanderId) {
    ConeAttack();
  }
  const Fixed dt = BattleClock::GetDeltaTime();
  aliveTime = aliveTime + dt;
  if (Battle::Current().world().stopped) return;
  // A reference that turns false once the unit is gone. The drop-in sequence ends in DestroySelf
  // and a script event can remove the unit too, so it is asked again after each such call before a
  // member is read.
  const engine::Ref<BattleUnit> self(this);
  if (IsDropIn(GetTroopType())) {
    SelfDestructSequence();
    if (!self || IsDestroyed()) return;
    // The sequence enters the regenerating state when it releases the payload. From then on
    // neither the fall nor the base step runs, and just the sequence's own clock carries the unit
    // to its removal.
    if (GetState() != kStateRegenerating) UpdateDropIn();
  }
  if (!(IsDropIn(GetTroopType()) && GetState() == kStateRegenerating) && active) {
    // Most units carry no buff: two look-ups a tick saved.
    if (HasBuffs()) {
      // Done ahead of CombatEntity::Step, so the adjusted scriptClock_ is already in place for
      // this tick's script.
      ApplyAttackSpeedBuff(kBuffAttackSpeedUp, true, dt);
      ApplyAttackSpeedBuff(kBuffAttackSpeedDown, false, dt);
    }
    CombatEntity::Step();
    // At the lowest texture quality the effect child stays off, whatever turned it on.
    if (engine::QualitySettings::masterTextureLimit() == 4) SetEffectChildActive(false);
  }
  // An event of the script may have removed the unit.
  if (self && !IsDestroyed()) Behave();
  // Behave can remove the unit as well, hence the fresh test before DeathPlayedOut reads its
  // members.
  if (self && !IsDestroyed() && DeathPlayedOut()) {
    // Its removal (OnRemoved) leaves its grave and frees what it held.
    engine::Object::DestroyImmediate(gameObject());
  }
}

// Answers whether a fallen unit can be taken away: its state is dead, a later tick than deathTick_
// has come and its script has come to rest. EnterState sets deathTick_ for units that are not
// drop-ins.
bool BattleUnit::DeathPlayedOut() const {
  // A drop-in ends by its own sequence; a home figure never fights. Never
  // in the tick of the death: a replay takes some deaths at the tick's end.
  return GetState() == kStateDead && !homeBase && !IsDropIn(GetTroopType()) &&
         BattleWorld::Instance().ticks > deathTick_ && ScriptAtRest();
}

bool BattleUnit::StepIsIdle() const {
  // A fallen unit of the battle steps on until its removal (asked first:
  // every unit of the battle is asked each tick).
  if (!homeBase) return false;
  // The kinds built on a unit step more than it does.
  if (typeid(*this) != typeid(BattleUnit)) return false;
  // A true answer claims that Step has nothing left to do for this unit. The conditions mirror
  // Step's work: buffs to time out, an agent to move, an attacker to answer, a script to finish.
  // Work newly added to Step needs its own condition here, or fallen home units could miss it.
  return GetState() == kStateDead && category != kCategoryCommander && !IsDropIn(GetTroopType()) && !HasBuffs() &&
         !pathAgent && !BattleEntity::Present(guardTarget.Get()) && attackMode == startAttackMode && ScriptAtRest();
}

std::pair<bool, int32_t> BattleUnit::Behave() { return UnitBehaviour(*this); }

// Speeds up or slows the attack by shifting the script clock by a share of the tick. With a tick
// of 0.1 s and an amount of 50 the clock moves 0.05 s further, or 0.05 s less for the slowing key.
// The buff is removed once it has run out or the unit is in a state other than kStateAttacking; a
// buff that is not a percentage is left alone.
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
  // Attacking units of the grave types fall where they are, unless a
  // conversion took them over, while the client shows its hub.
  // The client is asked last: most removals are not of these. The mode is
  // asked before the hub flag is read: as the client answers it plays the
  // queued view events and writes the flag for what it then shows.
  if (!seeker && (category == kCategoryCommander || (category == kCategoryUnit && LeavesGrave(GetTroopType())))) {
    Battle& battle = Battle::Current();
    const std::vector<int32_t>& converted = battle.convertedUnitIds();
    // RaiseOrConvert enters the id in this list before it sends its deadly hit, so a unit taken
    // over is already found here and leaves no grave to be raised a second time.
    if (std::find(converted.begin(), converted.end(), GetId()) == converted.end() &&
        !BattleHost::Current().WaveDefenceBattle() && battle.homeHubShown()) {
      AddGrave(position);
    }
  }
  CombatEntity::OnRemoved();
  // A unit that died has been through this already in EnterState. The call here serves units
  // removed while still alive, and drop-ins, which EnterState returns from early.
  DropSensorsAndAgent();
  // The spawned units' list must not keep a unit that is gone.
  PrefabSpawner::RemoveFromList(kSpawnedUnitList, gameObject());
}

void BattleUnit::EnterState() {
  CombatEntity::EnterState();
  UpdateModelAnimation(GetState());
  // Drop-ins leave here, so their death neither lowers the live unit count nor sets deathTick_;
  // SelfDestructSequence sees to their end.
  if (IsDropIn(GetTroopType())) return;
  if (GetState() == kStateDead) {
    // Counted once: a script set again on a dead unit enters its death anew.
    if (!notCounted && GetPreviousState() != kStateDead) BattleHost::Current().LowerLiveUnitCount(*this);
    DropSensorsAndAgent();
    // A death between ticks (an ability's strike) counts with the next one:
    // its replay may take it only at that tick's end.
    const BattleWorld& world = BattleWorld::Instance();
    // With the counter at 40, a death inside the tick stores 40 and the unit may go once the
    // counter reads 41. A death between ticks stores 41, and the unit stays until the counter
    // reads 42.
    deathTick_ = world.ticks + (world.ticking ? 0 : 1);
  }
}

void BattleUnit::UpdateModelAnimation(int32_t state) {
  // Looked up until found, as a unit's model can join it after its first
  // state; and only when its tree changed since the last look.
  if (!trails_) {
    const uint64_t changes = transform()->subtreeChanges();
    // The counter is stored whether or not the search finds something, so a model without trails
    // costs one search per change of the tree instead of one per state change.
    if (changes != trailsSearchedAt_) {
      trailsSearchedAt_ = changes;
      trails_ = gameObject()->GetComponentInChildren<TrailGroup>(true);
    }
  }
  TrailGroup* trails = trails_.Get();
  if (trails == nullptr) return;
  if (state == kStateAttacking || state == kStateAltAttack) {
    trails->StartTrails();
  } else {
    trails->StopTrails();
  }
}

// The world is told first, while the pointers still name what has to be unregistered; resetting
// them before that would leave the world with entries it could not match. It can run twice for one
// unit, on death and on removal, the second time with empty pointers.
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
  // A unit with the seeker flag is a defender and gets a secondary sensor, an attacker gets a
  // primary one. Much of the class relies on this split and tells the sides apart by which pointer
  // is set. A sensor that exists already is kept, so registering again adds no second entry.
  if (movementLayer == kLayerGround || movementLayer == kLayerAir) {
    if (seeker) {
      if (!secondarySensor) secondarySensor = world.RegisterSeeker(this, targetLayers, kind, GetAttackRange(), Fixed::Zero);
    } else if (!primarySensor) {
      primarySensor = world.RegisterTarget(this, targetLayers, kind, GetAttackRange(), Fixed::Zero);
    }
  }
  // A pathAgentMode of 0 means the unit stands still and gets no agent, so the movement methods
  // must cope with an empty pointer.
  if (!pathAgent && pathAgentMode != 0) {
    pathAgent = world.CreatePathAgent(this, pathAgentMode, GetMoveSpeed(moveSpeed),
                                      movementLayer != kLayerGround && movementLayer != kLayerUnregistered, seeker,
                                      GetTroopType());
    if (category == kCategoryCommander && IsWallCommander(commanderId)) {
      // These commanders climb walls: their follower lifts them onto them,
      // and an attacker among them walks a route that ends at a wall.
      if (gameObject()->GetComponent<GroundHeightFollower>() == nullptr) {
        gameObject()->AddComponent<GroundHeightFollower>();
      }
      if (!seeker) pathAgent->acceptPartialPath = true;
    }
  }
  // A wall climber on the attacking side walks a route that ends at a wall too.
  if (pathAgent && !seeker && category != kCategoryCommander &&
      gameObject()->GetComponent<GroundHeightFollower>() != nullptr) {
    pathAgent->acceptPartialPath = true;
  }
  // The hook runs last, when the sensor and the agent are in place for it to use.
  if (hasSpawnHook) OnSpawnHook();
}

bool BattleUnit::IsWallCommander(int32_t id) { return id == 7 || id == 8 || id == 13; }

// Gives the unit an agent in walking mode whatever pathAgentMode says, and makes no sensor. An
// agent that exists already keeps its mode, though the state still goes to thinking.
void BattleUnit::CreatePathAgent() {
  ChangeState(kStateThinking);
  if (pathAgent) return;
  pathAgent = BattleWorld::Instance().CreatePathAgent(
      this, PathAgent::kModeWalk, GetMoveSpeed(moveSpeed),
      movementLayer != kLayerGround && movementLayer != kLayerBaseWalker, seeker, GetTroopType());
}

// A dead unit keeps its state, because DeathPlayedOut looks for kStateDead and would otherwise not
// see the unit as ready for removal.
void BattleUnit::Unregister() {
  if (GetState() != kStateDead) ChangeState(kStateUnregistered);
  DropSensorsAndAgent();
}

// ---- buffs ----

void BattleUnit::ScaleHealthByBuff(Fixed c) {
  // Maximum and current health grow by the same share, so the filled part of the bar does not
  // change: 100 of 200 with c at 0.2 becomes 120 of 240. The maximum is set first, so the raised
  // health does not stand above it in between.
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
  // A c above 1 takes both values below zero: 100 with c at 1.5 gives -50, which becomes 0 here.
  // The cap on the current value comes last, so it is measured against the maximum after that has
  // been corrected.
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
  // Taken before the pointer is moved away; the stored record keeps the object alive for the rest
  // of the method.
  StatEffect* b = buff.get();
  // Has to be asked before StoreBuff, as afterwards GetBuff would find the new record under the
  // key and each buff would look like a replacement.
  const bool replacing = GetBuff(key) != nullptr;
  StoreBuff(key, std::move(buff));
  switch (key) {
    case kBuffHealth:
    case kBuffHealthExtra: {
      // Amounts are percentages: 25 becomes a factor of 0.25.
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
      // With shields switched off the buff is still held under its key, but the shield values stay
      // as they are.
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
      // The sensor searches with its own copy of the range. GetAttackRange reads the buff stored
      // above, so pushing the range before StoreBuff would hand over the old value.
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
    // The amount is read from the record itself, so the health has to be lowered before the base
    // method takes the record away.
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

// An attacker with fixedDamage returns its plain value, untouched by bonus, buff and tutorial
// factor. Otherwise an attacker's base of 40 with a 25 percent bonus gives 50, and with no buff
// the tutorial factor of 2 makes that 100. Defenders take the buff and the factor but not the
// percentage.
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

UnitSensor* BattleUnit::GetOwnHuntingSensor() const { return HuntingSensorOf(GetOwnSensor()); }

// Hold mode belongs to attacking units with attack mode 4 and lasts until their hunting sensor is
// locked, which OnLaunchEvent does at the first launch. Without a sensor the answer is false, so
// code that must hold earlier has to test for the missing sensor itself, as GetAttackRange does.
bool BattleUnit::IsInHoldMode() const {
  if (attackMode != 4 || category != kCategoryUnit || seeker) return false;
  const auto* hunting = HuntingSensorOf(primarySensor.get());
  return hunting != nullptr && !hunting->IsLocked();
}

// The hold range is returned as it stands, without the range buff and without extraRange.
Fixed BattleUnit::GetAttackRange() {
  if (attackMode == 4 && category == kCategoryUnit && !seeker) {
    // Hold range also before any sensor exists.
    if (!primarySensor || IsInHoldMode()) return HoldRange;
  }
  // The extra range is added after the buff, so a percentage buff does not enlarge it.
  // ExitGarrison sets it back to zero.
  Fixed r = ApplyBuff6(attackRange);
  if (extraRange > Fixed::Zero) r = r + extraRange;
  return r;
}

// While the unit holds, this getter and the two below answer with the hold values. Code that reads
// the fields directly goes past hold mode.
Fixed BattleUnit::GetAreaRadius() const { return IsInHoldMode() ? HoldAreaRadius : areaRadius; }
int32_t BattleUnit::GetProjectileParamA() const { return IsInHoldMode() ? HoldParamA : projectileParamA; }
int32_t BattleUnit::GetDamageKind() const { return IsInHoldMode() ? HoldDamageKind : damageKind; }

// Once an attacker in mode 4 has locked its sensor the factor is exactly 1. Before that, and in
// other modes, the stored value applies; GetUnitShotValues passes on both this result and the
// stored field.
Fixed BattleUnit::GetProjectileParamD() const {
  if (attackMode == 4 && category == kCategoryUnit && !seeker) {
    const auto* hunting = HuntingSensorOf(primarySensor.get());
    if (hunting != nullptr && hunting->IsLocked()) return kOne;
  }
  return projectileParamD;
}

// The limits apply after the buff, so a large buff cannot carry the rating outside the range that
// the hit rolls expect.
Fixed BattleUnit::GetHitRating() {
  return Fixed::Clamp(ApplyBuff12Or18(hitRating), BattleSettings::HitValueMin, BattleSettings::HitValueMax);
}

Fixed BattleUnit::GetSecondRating() {
  return Fixed::Clamp(ApplyBuff13(secondRating), BattleSettings::CriticalChanceMin, BattleSettings::CriticalChanceMax);
}

// In hold mode the fixed rating takes the place of the buffed evasion, so evasion buffs have no
// say until the first launch.
Fixed BattleUnit::GetDodgeRating() { return IsInHoldMode() ? HoldDodgeRating : GetBuffedEvasion(); }

// The argument comes back just when no speed buff is active; with one, the result is built from
// the moveSpeed field. The calls here pass moveSpeed itself, so both ways start from the same
// number. A caller with another base would see it ignored under a buff.
Fixed BattleUnit::GetMoveSpeed(Fixed base) {
  StatEffect* b = ActiveBuff(kBuffMoveSpeed);
  if (b == nullptr) return base;
  if (IsPercentBuff(b)) return ByPercent(b->GetAmount(Fixed::Zero), moveSpeed);
  return moveSpeed + b->GetAmount(moveSpeed);
}

// A slowing effect goes before a speed buff, and the two are not combined. In a wave defence
// battle the slow gives a flat half in place of its own factor. The getter also changes state: a
// slow that has run out is removed here, through the base method.
Fixed BattleUnit::GetStepFactor() {
  if (StatEffect* slow = GetBuff(kBuffSlow)) {
    if (!slow->IsActive()) {
      CombatEntity::RemoveBuff(kBuffSlow);
    } else if (const auto* modifier = dynamic_cast<const DamageModifierEffect*>(slow)) {
      if (BattleHost::Current().WaveDefenceBattle()) return Fixed::FromRaw(Fixed::kOneRaw / 2);
      return Fixed::Multiply(stepFactor, modifier->GetTakenFactor());
    }
  }
  StatEffect* speed = ActiveBuff(kBuffMoveSpeed);
  if (speed != nullptr && IsPercentBuff(speed)) return ByPercent(speed->GetAmount(Fixed::Zero), stepFactor);
  return stepFactor;
}

// Takes one attack interval off the script clock instead of zeroing it, so time left over counts
// towards the next attack: a clock of 1.1 s with an interval of 1.0 s goes on at 0.1 s. Under a
// slow with a bonus factor of 0.5 and a state lasting 1.0 s the interval is 1.5 s, and the clock
// falls to -0.4 s, which delays the next attack.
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
  // Just the two attack lists repeat. The attack's time is taken off before the list starts again,
  // so the new cycle begins with the remainder on the clock.
  if (state != kStateAttacking && state != kStateAltAttack) return;
  ConsumeAttackTime();
  // The attack repeats; a cycle that takes no time would repeat without end
  // within one step, so such a list stays ended.
  if (GetSpeed() > Fixed::Zero || GetStateDuration(state) > Fixed::Zero) actionIndex_ = 0;
}

// ---- set-up ----

void BattleUnit::SnapMarkerObject() {
  // The deploy effect plays where the unit came down; it is not the unit's
  // and does not follow it.
  engine::GameObject* effect = FixedMath::CreateDeployEffect();
  if (effect == nullptr) return;
  effect->transform()->SetPosition(transform()->position());
}

// The flag is set on the agent that exists now and is not remembered for one made later. With it a
// route that stops short of its goal is accepted, so the unit has no reason to wait at an
// obstacle.
void BattleUnit::IgnoreBlockers() {
  waitingAtObstacle = false;
  if (pathAgent) pathAgent->acceptPartialPath = true;
}

// The leash sits in the secondary sensor, so it works for defenders with a hunting sensor and does
// nothing for other units. ReturnToLeashAnchor reads the anchor back from the same place.
void BattleUnit::SetLeash(CombatEntity* anchor, Fixed radius) {
  if (auto* hunting = HuntingSensorOf(secondarySensor.get())) hunting->SetGuard(anchor, radius);
}

// A primary sensor settles the answer even when it has no target; the secondary is asked just when
// there is no primary. HealAllies, OnLaunchEvent and ConeAttack differ: they look at the secondary
// when the primary has no target.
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
  if (auto* hunting = HuntingSensorOf(primarySensor.get())) return hunting->GetPreviousTarget();
  if (auto* hunting = HuntingSensorOf(secondarySensor.get())) return hunting->GetPreviousTarget();
  return nullptr;
}

// ---- path agent glue ----

bool BattleUnit::RequestPath(FixedVector point) { return pathAgent && pathAgent->RequestPathToPoint(point.x, point.y); }

bool BattleUnit::RequestPathToEntity(CombatEntity* entity) {
  return pathAgent && pathAgent->RequestPathToEntity(entity);
}

// False tells the caller that no route is being followed and nothing moved. The step factor is
// read anew each time, so a slow or a speed buff takes effect in the middle of a route.
bool BattleUnit::StepAlongPath() {
  if (!pathAgent || pathAgent->GetMoveState() != PathAgent::kStateFollowing) return false;
  pathAgent->Step(GetStepFactor());
  return true;
}

bool BattleUnit::IsOnWallCell() const {
  return pathAgent && pathAgent->IsOnReservedCell(position.x, position.y);
}

void BattleUnit::StartMoving() { StartMovingIn(kStateWalking); }

void BattleUnit::StartMovingToItem() { StartMovingIn(kStateToItem); }

// A holding unit walks in its own state at HoldSpeed, whichever walking state was asked for. Other
// units enter the state passed in.
void BattleUnit::StartMovingIn(int32_t walkingState) {
  if (attackMode == 4 && category == kCategoryUnit && !seeker && pathAgent &&
      HuntingSensorOf(primarySensor.get()) != nullptr) {
    if (IsInHoldMode()) {
      ChangeState(kStateHoldWalk);
      pathAgent->SetSpeed(HoldSpeed);
    } else {
      // The agent can still carry HoldSpeed from before the sensor was locked, so the normal speed
      // is pushed again here.
      pathAgent->SetSpeed(GetMoveSpeed(moveSpeed));
      ChangeState(walkingState);
    }
    return;
  }
  ChangeState(walkingState);
}

// ---- orders and targeting ----

void BattleUnit::SetMoveTarget(int32_t order, CombatEntity* target, FixedVector point, bool forced) {
  // An earlier order may have put the agent into another mode. That mode is restored before the
  // new order is written, so modes do not pile up from one order to the next.
  if (moveOrderActive != 0) {
    if (savedAgentMode != 0 && pathAgent) pathAgent->SetMode(savedAgentMode);
    savedAgentMode = 0;
  }
  moveOrderActive = order;
  moveOrderTarget = target;
  moveOrderPoint = point;
  moveOrderForced = forced;
  auto* primary = HuntingSensorOf(primarySensor.get());
  auto* secondary = HuntingSensorOf(secondarySensor.get());
  if (order != 0) {
    // A forced order draws a defender's sensor in to about 0.1, so that targets along the way
    // hardly distract it. Order 0 ends the order and gives the sensor its attack range back below.
    if (forced && secondary != nullptr) {
      secondary->Reset();
      secondary->SetRange(kForcedOrderRange);
    }
    if (!forced && primary != nullptr) primary->Reset();
    // Kind 1 heads for an entity and kind 2 for a point. A target that is no longer present makes
    // it a point order.
    moveOrderKind = BattleEntity::Present(target) ? 1 : 2;
    return;
  }
  if (secondary != nullptr) secondary->SetRange(GetAttackRange());
  if (savedAgentMode != 0 && pathAgent) pathAgent->SetMode(savedAgentMode);
  savedAgentMode = 0;
  moveOrderKind = 0;
}

// Nothing happens when the entity is the target already, so the sensor's state is not disturbed.
// guardTarget, which OnAttackedBy sets, is cleared first so that the old attacker is not kept
// beside the new target.
void BattleUnit::RetargetTo(CombatEntity* entity) {
  UnitSensor* own = GetOwnHuntingSensor();
  if (own == nullptr || BattleEntity::Equal(entity, GetSensorTarget())) return;
  guardTarget.Reset();
  own->SetTarget(entity);
}

// Lets an attacker with a hunting sensor turn on whoever hits it. The first attacker counts: while
// it is present, later ones are ignored. Orders, hold mode and an attacker on another movement
// layer also rule it out. The thinking state makes the unit choose again with the new guardTarget.
void BattleUnit::OnAttackedBy(CombatEntity* attacker) {
  if (stationary || !BattleEntity::Present(attacker)) return;
  if (const auto* unit = attacker->AsBattleUnit(); unit != nullptr && unit->stationary) return;
  if (HuntingSensorOf(primarySensor.get()) == nullptr) return;
  if (moveOrderActive != 0 || BattleEntity::Present(guardTarget.Get()) || IsInHoldMode()) return;
  if (MovementLayerOf(attacker) != movementLayer) return;
  guardTarget = attacker;
  ChangeState(kStateThinking);
}

// The flag is cleared just when a live target is being told, so a target that has gone leaves the
// notice due for the next one.
void BattleUnit::NotifyTarget(engine::Transform* target) {
  if (target == nullptr || !target->alive()) return;
  notifyFirstTarget = false;
  target->gameObject()->SendMessage(kTargetNoticeMessage, engine::SendMessageOptions::DontRequireReceiver);
}

// Picks between the main and the alternate attack by what the target is, and returns false without
// a change of state when there is no target. A true result means that an attack state was entered.
bool BattleUnit::BeginAttack() {
  CombatEntity* t = GetSensorTarget();
  if (!BattleEntity::Present(t)) return false;
  const int32_t c = t->GetCategory();
  // The category is looked at first, so hold mode is asked about just for targets that are neither
  // armed structures nor units nor commanders.
  if (c == kCategoryArmedStructure) {
    const auto* structure = t->AsArmedStructure();
    if (structure != nullptr && structure->targetLayers == 1 && HasActionList(kStateAltAttack)) {
      ChangeState(kStateAltAttack);
      return true;
    }
  } else if (c == kCategoryUnit || c == kCategoryCommander) {
    // Against a flyer the main attack, but commanders of two kinds keep their own choice.
    const bool ownChoice =
        category == kCategoryCommander && (commanderId == kOwnFlyerAttackCommanders[0] ||
                                           commanderId == kOwnFlyerAttackCommanders[1]);
    // Without an alternate list there is nothing to choose between, and the general choice at the
    // end applies.
    if (MovementLayerOf(t) == kLayerAir && HasActionList(kStateAltAttack) && !ownChoice) {
      ChangeState(kStateAttacking);
      return true;
    }
  } else if (IsInHoldMode()) {
    ChangeState(kStateAltAttack);
    return true;
  }
  // Also reached when a category above matched but its further conditions did not, for instance a
  // unit target on the ground.
  ChangeState(useAlternateAttack ? kStateAltAttack : kStateAttacking);
  return true;
}

void BattleUnit::StartTargetList(std::vector<int32_t> ids) {
  followingList = true;
  targetList = std::move(ids);
  targetListIndex = 0;
}

// Starts walking just when the route reaches the anchor completely. A partial route leaves the
// unit in its present state.
void BattleUnit::ReturnToLeashAnchor() {
  auto* hunting = HuntingSensorOf(secondarySensor.get());
  CombatEntity* anchor = hunting != nullptr ? hunting->GetGuardEntity() : nullptr;
  if (!pathAgent || !BattleEntity::Present(anchor)) return;
  if (pathAgent->RequestPathToEntity(anchor) && pathAgent->GetPathResult() == PathAgent::kResultComplete) {
    StartMoving();
  }
}

void BattleUnit::ShowPickupEffect() {
  if (!GraphicsSettings::Instance().IsBattleEffectsShown()) return;
  engine::GameObject* effect = PrefabSpawner::GetPooled(kPickupEffectPrefab);
  if (effect == nullptr) return;
  effect->transform()->SetParent(transform(), false);
  effect->transform()->SetLocalPosition(engine::Vector3::zero);
}

// ---- garrison ----

void BattleUnit::ExitGarrison(engine::GameObject* /*building*/) {
  // Nothing is restored for a unit that is not in a garrison; otherwise moveSpeed would be
  // overwritten with a speed that was not saved for it. The speed is put back before it is pushed
  // to the agent, which would else keep the garrison's.
  if (!garrisoned && !inGarrison) return;
  garrisoned = false;
  inGarrison = false;
  extraRange = Fixed::Zero;
  moveSpeed = speedOutsideGarrison;
  if (pathAgent) pathAgent->SetSpeed(GetMoveSpeed(moveSpeed));
  // A defender's sensor goes back into the side's list, but just once. A second entry would let a
  // walk over that list, such as AreaAttack's, strike the same unit twice.
  if (TargetSensor* sensor = secondarySensor.get()) {
    BattleWorld::SensorList& sensors = BattleWorld::Instance().GetSide2Sensors();
    bool listed = false;
    for (const auto& s : sensors) listed = listed || s.get() == sensor;
    if (!listed) sensors.push_back(secondarySensor);
  }
  if (GetState() != kStateDead) ChangeState(kStateThinking);
}

// ---- the range marker ----

void BattleUnit::ShowMarker() {
  // One ring at a time: while the reference still names a ring, a second call changes nothing.
  if (rangeRing) return;
  engine::GameObject* ring = FixedMath::CreateRangeRing();
  if (ring == nullptr) return;
  ring->transform()->SetParent(transform(), false);
  rangeRing = ring;
  // The radius is read when the ring is shown. SetBuff does not touch the ring, so a range buff
  // that arrives later is seen after hiding and showing it again.
  if (auto* view = ring->GetComponent<RangeRing>()) view->Show(0.0f, 0.01f, 0.0f, GetAttackRange().ToFloat());
}

void BattleUnit::HideMarker() {
  if (engine::GameObject* ring = rangeRing.Get()) {
    if (auto* view = ring->GetComponent<RangeRing>()) view->Hide();
  }
  rangeRing.Reset();
}

// ---- attack events ----

bool BattleUnit::OnScriptAction(const ScriptAction& action) { return OnAnimationEvent(action); }

// Events are dropped while the unit is inactive, so a drop-in still falling launches nothing. The
// scan action leads to OnModelChanged, which swaps the model and also drives the burrower.
bool BattleUnit::OnAnimationEvent(const ScriptAction& action) {
  const TroopType type = GetTroopType();
  if (type == TroopType::Type303 || type == TroopType::Type304 || !active) return false;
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
    case kActionRaiseOrConvert:
      RaiseOrConvert();
      return false;
    default:
      return false;
  }
}

// The attack damage is used as the amount healed, so damage buffs strengthen the healing too. A
// sensor of another kind, or none with a target, fails the cast and nothing is healed.
void BattleUnit::HealAllies() {
  TargetSensor* sensor = nullptr;
  if (primarySensor && BattleEntity::Present(primarySensor->GetTarget())) {
    sensor = primarySensor.get();
  } else if (secondarySensor && BattleEntity::Present(secondarySensor->GetTarget())) {
    sensor = secondarySensor.get();
  }
  if (auto* healer = dynamic_cast<HealerSensor*>(sensor)) healer->HealInRange(GetAttackDamage());
}

// The hit is built once before the walk, so each entity struck gets the same damage even if a buff
// ends while the messages are going out.
void BattleUnit::AreaAttack() {
  const Fixed r = GetAreaRadius();
  const Fixed r2 = Fixed::Multiply(r, r);
  const DamageMessage hit(GetAttackDamage(), "", 1000, 2);
  BattleWorld& world = BattleWorld::Instance();
  const FixedMath& math = FixedMath::Instance();
  // Walked from the back, so that an entity whose entry drops out after the hit does not shift the
  // ones still to be visited.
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

// Works through one launch of the script: find the anchor, decide whether the shot carries damage,
// fire, then leave hold mode. Without a target on either sensor the event does nothing, so hold
// mode lasts as well.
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
      flag != nullptr && GetTroopType() != TroopType::ChainShooter) {
    // The chain shooter does not take this switch from its script; its shots carry damage
    // regardless.
    withDamage = std::get<bool>(*flag);
  }
  if (anchor != nullptr && category == kCategoryCommander && commanderId == kConeCommanderId) {
    // The cone commander's launch arms its opening cone again, 0.5 s on.
    coneAttackDone = false;
    aliveTime = Fixed::Zero;
  } else {
    // GetUnitShotValues hands over the chain target just while this flag is set. It is cleared
    // ahead of the first shot and set ahead of the second, or the first shot would inherit the
    // target of an earlier launch.
    chainShot = false;
    // An anchor name that matches no child fires nothing, yet the name is still forwarded to the
    // ability registry below.
    if (anchor != nullptr) ProjectileFactory::Instance().FireFromUnit(this, action, withDamage, anchor->position());
    if (const ScriptValue* name = action.Find(ScriptKeys::Anchor)) {
      AbilityRegistry::Instance().ForwardToType159(std::get<std::string>(*name));
    }
    if (anchor != nullptr && GetTroopType() == TroopType::ChainShooter) {
      // The chained shot: a second one, at a target near the first when
      // there is one, else at the first again.
      chainShot = true;
      chainTarget = PickChainTarget();
      ProjectileFactory::Instance().FireFromUnit(this, action, withDamage, anchor->position());
    }
  }
  // The first launch ends hold mode for good.
  if (IsInHoldMode()) {
    // IsInHoldMode has just proved that the primary sensor exists and is a hunting one, so the
    // plain cast suffices.
    auto* hunting = static_cast<UnitSensor*>(primarySensor.get());
    hunting->Lock();
    // Must follow Lock. Until then GetAttackRange would still return the hold range and the sensor
    // would keep it.
    hunting->SetRangeAndSquare(GetAttackRange());
  }
}

// Returns the first entity in list order that fits, not the nearest one. Null, which also comes
// without a primary sensor and in unit screen mode, makes the second shot go to the first target
// again.
CombatEntity* BattleUnit::PickChainTarget() const {
  const TargetSensor* sensor = primarySensor.get();
  if (sensor == nullptr || CombatDataRegistry::unitScreenMode) return nullptr;
  // The search radius is the sensor's squared range, added to the attack
  // range as it stands.
  const Fixed reach = attackRange + sensor->GetRangeSquared();
  // With an attack range of 3 and a sensor range of 3 the reach is 3 + 9 = 12, and distances are
  // compared squared, against 144.
  const Fixed reach2 = Fixed::Multiply(reach, reach);
  const CombatEntity* first = sensor->GetTarget();
  BattleWorld& world = BattleWorld::Instance();
  // The other side's fighting entities, in the world's order: its armed
  // structures and units for an attacker, the attackers for a defender.
  std::vector<BattleWorld::SensorList*> lists;
  if (seeker) {
    lists = {&world.GetSide2Targets(), &world.GetSide3Targets()};
  } else {
    lists = {&world.GetCategory2Sensors(), &world.GetSide2Sensors(), &world.GetSide3Sensors()};
  }
  for (BattleWorld::SensorList* list : lists) {
    for (size_t i = 0; i < list->size(); ++i) {
      CombatEntity* e = (*list)[i]->Entity();
      if (!BattleEntity::Present(e) || !e->alive() || e->GetState() == kStateDead) continue;
      // Entities without health left are passed over even if their state is not dead yet, as is
      // the target of the first shot.
      if (!(e->GetHealth() > Fixed::Zero) || e == first) continue;
      const FixedVector d = e->position - position;
      if (Fixed::Multiply(d.x, d.x) + Fixed::Multiply(d.y, d.y) > reach2) continue;
      return e;
    }
  }
  return nullptr;
}

FocusTargetPicker* BattleUnit::FocusPicker() {
  const uint64_t changes = transform()->subtreeChanges();
  if (changes != focusPickerSearchedAt_) {
    focusPickerSearchedAt_ = changes;
    focusPicker_ = GetComponent<FocusTargetPicker>();
  }
  return focusPicker_.Get();
}

CombatEntity* BattleUnit::PickFocusTarget() {
  const auto* picker = FocusPicker();
  return picker != nullptr ? picker->Pick(*this) : nullptr;
}

// Collects the values of a shot through the getters, so a holding unit gives its hold values.
// OnLaunchEvent locks the sensor after its calls to FireFromUnit, and values asked for during
// those calls are therefore still the hold ones.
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
  values.unitKindCode = static_cast<UnitKindCode>(TroopIndex(GetTroopType()));
  values.wideHit = giantFlag;
  values.focus = typeFourteenFlag != 0;
  values.hasFocusPicker = FocusPicker() != nullptr;
  values.focusEntity = focusEntity.Get();
  if (chainShot && BattleEntity::Present(chainTarget.Get())) values.chainTarget = chainTarget.Get();
  return true;
}

bool BattleUnit::OnModelChanged(const ScriptAction& action) {
  const TroopType type = GetTroopType();
  if (type == TroopType::DropIn) return false;
  const ScriptValue* value = action.Find(ScriptKeys::Name);
  const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  // A missing name or a value that is not text becomes an empty name, which removes the present
  // model and puts none in its place.
  const std::string name = text != nullptr ? PickVariant(*text) : std::string();
  const bool collecting = GetState() == kStateCollecting;
  // The same name does not rebuild the model, with one exception: a collector that has just picked
  // up an item goes through the swap again to take its new size.
  if (name != GetModelName() || (collecting && itemPickedFlag)) {
    engine::Vector3 oldScale;
    engine::GameObject* old = GetModel();
    if (collecting) {
      // The size has to be read before the old model is destroyed, because the new one grows from
      // it further down.
      if (old != nullptr) oldScale = old->transform()->localScale();
      itemPickedFlag = false;
      itemJustCollected = true;
      itemTime = engine::Time::time();
    }
    SetModelName(name);
    if (old != nullptr) engine::Object::Destroy(old);
    SetModel(nullptr);
    if (!name.empty()) {
      if (engine::GameObject* model = PrefabSpawner::SpawnCategory9(name)) {
        // The prefab's own place and turn are noted before it gets a parent and are set again
        // afterwards, so the shift is added to the offset the model was made with.
        const engine::Vector3 at = model->transform()->localPosition();
        const engine::Quaternion turn = model->transform()->localRotation();
        // Ground and air units stand a little apart from one another, so a
        // crowd of one type does not draw as one figure. The effect child
        // and the view offset follow the model.
        engine::Vector3 shift;
        if ((movementLayer == kLayerGround || movementLayer == kLayerAir) && !HasPresentationView()) {
          // Without the random service each model gets the same shift of -kModelShift on both
          // axes.
          const bool random = RandomService::Exists() && RandomService::Instance().enabled();
          shift.x = random ? engine::Random::Range(-kModelShift, kModelShift) : -kModelShift;
          shift.z = random ? engine::Random::Range(-kModelShift, kModelShift) : -kModelShift;
          if (engine::GameObject* child = effectChild.Get()) {
            child->transform()->SetLocalPosition(engine::Vector3{shift.x, 0.001f, shift.z});
          }
          // The old shift is taken out before the new one goes in, so repeated swaps do not add
          // up: an offset of 0.1 that came from a shift of 0.1 becomes -0.2 when the new shift is
          // -0.2.
          SetViewOffset(GetViewOffset() - modelShift + shift);
          modelShift = shift;
        }
        model->SetName(name);
        model->transform()->SetParent(transform(), false);
        model->transform()->SetLocalPosition(at + shift);
        model->transform()->SetLocalRotation(turn);
        SetModel(model);
      }
    }
    engine::GameObject* model = GetModel();
    if (!collecting) {
      OnModelReady();
    } else if (kind == SensorKind::MapObjects && model != nullptr) {
      // A collector grows by half the new model's scale until it would pass 5. From 3 with a model
      // scale of 2 it goes to 4; from 4.5 it would reach 5.5, so it stays at 4.5.
      const engine::Vector3 half = model->transform()->localScale() * 0.5f;
      if (oldScale.x + half.x > 5.0f) {
        ResizeModel(oldScale.x, oldScale.y, oldScale.z);
      } else {
        ResizeModel(oldScale.x + half.x, oldScale.y + half.y, oldScale.z + half.z);
      }
    } else if (kind != SensorKind::MapObjects) {
      OnModelReady();
    }
    // These kinds are raised to level 1 before the view and the skin are set, because
    // ApplySkinTextures gives a unit's own skin just from level 1 up.
    if (GetLevel() == 0 && (type == TroopType::ConvertedOnUnitScreen || type == TroopType::Type201 ||
                            type == TroopType::Type202)) {
      SetLevel(1);
    }
    // The new model's view draws the unit's level and knows its side.
    if (auto* view = model != nullptr ? model->GetComponent<EntityModelView>() : nullptr) {
      view->SetLevel(GetLevel());
      view->Init(GetCategory(), seeker ? 1 : 0);
    }
    ApplySkinTextures();
    // A unit that carries a height per level stands its model at its level's.
    if (const auto* levels = GetComponent<UnitLevelHeight>(); levels != nullptr && model != nullptr) {
      if (const std::optional<float> height = levels->HeightFor(GetLevel())) {
        engine::Vector3 at = model->transform()->localPosition();
        at.y = *height;
        model->transform()->SetLocalPosition(at);
      }
    }
    // A defender tells its side by the marker under it (a repair worker
    // does without).
    if (seeker && showsSideMarker) {
      if (EntityModelView* view = GetModelView()) view->ShowSideMarker();
    }
  }
  // lastTargetable remembers what the model was last shown for, so the visibility is written on a
  // change. Code that wants it written again leaves this field at the opposite value.
  if (lastTargetable != IsTargetable()) {
    SetModelVisible(IsTargetable());
    lastTargetable = IsTargetable();
  }
  // The burrower and the decoy keep their model in sight while untargetable.
  if (EntityModelView* view = GetModelView();
      view != nullptr && !IsTargetable() && type != TroopType::Decoy && type != TroopType::Burrower) {
    view->gameObject()->SetActive(false);
  }
  // The burrower's timers move on through this call, by one tick's time for each run, so they
  // depend on the script sending its scan action regularly.
  if (type == TroopType::Burrower) UpdateBurrow();
  if (!active) {
    lastTargetable = true;
    untargetable = true;
    SetTargetable(false);
  }
  return false;
}

// Sets a collector's new size and puts the collider back to its fixed radius. The health bar goes
// up by 1 with each call, except at a width of exactly 5, where it stays.
void BattleUnit::ResizeModel(float x, float y, float z) {
  engine::GameObject* model = GetModel();
  if (model == nullptr) return;
  model->transform()->SetLocalScale(engine::Vector3{x, y, z});
  if (auto* collider = model->GetComponent<engine::SphereCollider>()) collider->SetRadius(kColliderRadius);
  if (x == 5.0f) return;
  if (HealthBarView* bar = GetHealthBar()) {
    const engine::Vector3 at = bar->transform()->localPosition();
    bar->transform()->SetLocalPosition(engine::Vector3{at.x, at.y + 1.0f, at.z});
  }
}

// Two large types get a fixed scale of 2.5, though the bar's height still follows modelScale. That
// height is multiplied where it stands: 2 with a modelScale.y of 1.5 becomes 3, and another call
// on the same bar would make it 4.5.
void BattleUnit::ApplyModelScale() {
  engine::GameObject* model = GetModel();
  if (model == nullptr || !scaleModel) return;
  const TroopType type = GetTroopType();
  const bool large = type == TroopType::Type201 || type == TroopType::Type401;
  model->transform()->SetLocalScale(large ? engine::Vector3{2.5f, 2.5f, 2.5f} : modelScale);
  if (auto* collider = model->GetComponent<engine::SphereCollider>()) collider->SetRadius(kColliderRadius);
  if (HealthBarView* bar = GetHealthBar()) {
    const engine::Vector3 at = bar->transform()->localPosition();
    bar->transform()->SetLocalPosition(engine::Vector3{at.x, at.y * modelScale.y, at.z});
  }
}

void BattleUnit::ApplyQualitySettings() {
  if (movementLayer == kQualityLayer) BattleViewEvents::Show(GraphicsLevelApplied{this});
}

// Level 1 stops the particles, level 2 the animations too. The lowest texture quality stops both
// whatever the level is.
void BattleUnit::ShowAtGraphicsLevel(int32_t level) {
  if (level == 1) StopParticles();
  if (level == 2) {
    StopAnimations();
    StopParticles();
  }
  if (engine::QualitySettings::masterTextureLimit() == 4) {
    StopAnimations();
    StopParticles();
  }
}

void BattleUnit::StopParticles() {
  for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->Stop();
  }
}

void BattleUnit::StopAnimations() {
  for (engine::Animation* clips : gameObject()->GetComponentsInChildren<engine::Animation>(true)) clips->Stop();
}

void BattleUnit::SetModelVisible(bool visible) {
  if (EntityModelView* view = GetModelView()) view->SetHidden(!visible, seeker);
}

bool BattleUnit::ShowDeathMarker() {
  if (GetModel() == nullptr) return false;
  if (EntityModelView* view = GetModelView()) view->PlayEndEffect();
  return true;
}

void BattleUnit::ApplySkinTextures() {
  EntityModelView* view = GetModelView();
  if (view == nullptr || view->renderers.empty()) return;
  const TroopType type = GetTroopType();
  // pending(BattleState::battleMode): in a mode-5 battle, flying and unplaced
  // troops other than decoys wear their level-100 skin. The battle state
  // lists every field it has and no mode among them, so nothing names the
  // battle whose mode is 5.
  if (GetLevel() > 0 && TroopIndex(type) > 0) {
    // A name or a texture that cannot be found leaves the model with the material it came with.
    const std::optional<std::string> name = GameDataRegistry::Instance().GetUnitSkinName(TroopIndex(type), GetLevel());
    if (std::shared_ptr<engine::Texture> skin = name ? PrefabSpawner::LoadTexture(*name) : nullptr) {
      const auto wear = [&skin](engine::Renderer* renderer) {
        if (std::shared_ptr<engine::Material> material = renderer->material()) material->SetMainTexture(skin);
      };
      if (type == TroopType::Decoy) {
        // The decoy's first renderer and the parts drawn under it.
        if (engine::Renderer* first = view->renderers.front().Get()) {
          for (engine::Renderer* renderer : first->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
            wear(renderer);
          }
        }
      } else {
        for (const engine::Ref<engine::Renderer>& renderer : view->renderers) {
          if (renderer) wear(renderer.Get());
        }
      }
    }
  }
  // Runs after the general skin on purpose of order: models whose name carries the mark get the
  // skin of troop 1 at level 1 on their second renderer, replacing what the loop above gave it.
  if (GetModelName().find(kSharedSkinMark) != std::string::npos && view->renderers.size() > 1 && view->renderers[1]) {
    const std::optional<std::string> name = GameDataRegistry::Instance().GetUnitSkinName(1, 1);
    if (std::shared_ptr<engine::Texture> skin = name ? PrefabSpawner::LoadTexture(*name) : nullptr) {
      if (std::shared_ptr<engine::Material> material = view->renderers[1]->material()) material->SetMainTexture(skin);
    }
  }
}

void BattleUnit::ApplyDropVehicleSkin() {
  engine::Transform* vehicle = transform()->Find(kDropVehicleChild);
  if (vehicle == nullptr) return;
  auto* renderer = vehicle->gameObject()->GetComponentInChildren<engine::Renderer>(true);
  const std::optional<std::string> name = GameDataRegistry::Instance().GetUnitSkinName(GetTypeId(), GetLevel());
  std::shared_ptr<engine::Texture> skin = name ? PrefabSpawner::LoadTexture(*name) : nullptr;
  if (renderer == nullptr || skin == nullptr) return;
  if (std::shared_ptr<engine::Material> material = renderer->material()) material->SetMainTexture(skin);
}

void BattleUnit::CheckEffectPrefabs() {
  // The look-up slots of the entity indicators and markers units show.
  for (int32_t slot = 1; slot <= static_cast<int32_t>(FixedMath::kAssetNames.size()); ++slot) {
    // Slots count from 1, hence the loop's start at 1 and its inclusive end.
    const std::string name(FixedMath::AssetName(slot));
    DebugLog::Log("BattleUnit: effect prefab " + name +
                  (engine::Resources::Load<engine::GameObject>(name) != nullptr ? " loads" : " is missing"));
  }
}

// Runs the burrower's two phases. While attacking it is above ground, targetable and at normal
// speed; in other states it is below ground, untargetable and speeding up. The first call saves
// its evasion and sets the burrowed rating.
void BattleUnit::UpdateBurrow() {
  if (!active) return;
  const Fixed dt = BattleClock::GetDeltaTime();
  // A timer of -1 means that the unit has not surfaced yet. The first attack sets it to 0, and
  // later calls count it up. With ticks of 41 raw it reads 41 and then 82, which is past 61, so
  // the saved evasion returns on the second call after surfacing.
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
    // Left opposite to the targetable state set below, so that the next OnModelChanged sees a
    // difference and writes the model's visibility again. The burrowed phase does the same the
    // other way round.
    lastTargetable = false;
    untargetable = false;
    SetTargetable(true);
    if (pathAgent) pathAgent->SetSpeed(speed);
    UpdateBurrowVisual();
    return;
  }
  lastTargetable = true;
  untargetable = true;
  SetTargetable(false);
  // Below ground the speed climbs from normal to double within 0.8 s: after 0.4 s it is 1.5 times
  // the normal speed. Attacking sets the ramp back to zero, so each dive starts slowly again.
  if (burrowRampTime < kBurrowRampTime) {
    burrowRampTime = burrowRampTime + dt;
    if (pathAgent) {
      pathAgent->SetSpeed(Fixed::Lerp(speed, Fixed::MultiplyByFloat(speed, 2.0f),
                                      Fixed::Divide(burrowRampTime, kBurrowRampTime)));
    }
  }
  UpdateBurrowVisual();
}

// Chooses the animation by IsTargetable, so it has to be called after SetTargetable in both
// phases.
void BattleUnit::UpdateBurrowVisual() {
  if (EntityModelView* view = GetModelView()) {
    view->PlayAnimation(IsTargetable() ? kSurfacedAnimation : kBurrowedAnimation);
  }
}

// ---- orientation, linked entities, state sounds ----

engine::Quaternion BattleUnit::OrientationFor(FixedVector d) const {
  // The battle plane's y is the scene's z, and the scene's y is height. A direction of (0, 1)
  // therefore looks along z.
  return engine::Quaternion::LookRotation(engine::Vector3(d.x.ToFloat(), 0.0f, d.y.ToFloat()));
}

void BattleUnit::SetOrientation(const engine::Quaternion& q) { SetModelRotation(q.x, q.y, q.z, q.w); }

// After turning, the sensor gets the present range and searches at once instead of waiting for its
// next turn. A fallen unit is not turned.
void BattleUnit::ApplyOrientation(FixedVector direction) {
  if (GetState() == kStateDead) return;
  SetOrientation(OrientationFor(direction));
  if (TargetSensor* sensor = GetOwnSensor()) {
    sensor->SetRange(GetAttackRange());
    sensor->Search();
  }
}

// The link mark is what an aura applies once by, so it is kept for a model
// without a view too; only the showing needs the view.
void BattleUnit::AddLinkedEntity(CombatEntity* entity) {
  if (entity == nullptr || GetModel() == nullptr || GetTroopType() == TroopType::Type304) return;
  // Keyed by id, so linking the same entity again replaces its entry and a single removal is
  // enough.
  linkedEntities.insert_or_assign(entity->GetId(), engine::Ref<CombatEntity>(entity));
  if (EntityModelView* view = GetModelView()) RefreshLinks(*view);
}

void BattleUnit::RemoveLinkedEntity(CombatEntity* entity) {
  if (entity == nullptr || GetModel() == nullptr || GetTroopType() == TroopType::Type304) return;
  linkedEntities.erase(entity->GetId());
  EntityModelView* view = GetModelView();
  if (view == nullptr) return;
  if (linkedEntities.empty()) {
    view->HideLink(*entity);
  } else {
    RefreshLinks(*view);
  }
}

void BattleUnit::RefreshLinks(EntityModelView& view) {
  // The links of the highest level among the linked entities are shown.
  int32_t highest = 0;
  // Lets the first entity still alive give the starting level instead of the zero above. With
  // levels 2, 5 and 5 the two at level 5 are shown; entities that are gone are skipped.
  bool any = false;
  for (const auto& [id, linked] : linkedEntities) {
    if (const CombatEntity* e = linked.Get()) {
      highest = any ? std::max(highest, e->GetLevel()) : e->GetLevel();
      any = true;
    }
  }
  for (const auto& [id, linked] : linkedEntities) {
    const CombatEntity* e = linked.Get();
    if (e != nullptr && e->GetLevel() == highest) view.ShowLink(*e);
  }
}

void BattleUnit::PlayStateSound(int32_t state) {
  if (soundsByState.empty() || !GraphicsSettings::Instance().IsSoundOn()) return;
  const auto it = soundsByState.find(state);
  if (it == soundsByState.end() || it->second.empty()) return;
  const std::vector<std::string>& names = it->second;
  size_t index = 0;
  // Which sound plays is presentation only.
  RandomService& random = RandomService::Instance();
  if (random.enabled()) {
    // A negative result would turn into a huge index when cast, so it is raised to 0, and the line
    // below caps it at the last name. With the generator off the first sound plays.
    index = static_cast<size_t>(std::max(0, random.RangeInt(0, static_cast<int32_t>(names.size()))));
  }
  BattleViewEvents::Show(SoundPlayed{names[std::min(index, names.size() - 1)]});
}

// ---- graves ----

bool BattleUnit::LeavesGrave(TroopType type) {
  // The same test serves two purposes: which fallen units leave a grave, and which living ones
  // RaiseOrConvert can take over. A type added here gets both.
  const int32_t id = TroopIndex(type);
  return (id >= 1 && id <= 5) || type == TroopType::Burrower || type == TroopType::Type302;
}

void BattleUnit::AddGrave(FixedVector at) {
  std::vector<Battle::Grave>& graves = Battle::Current().graves();
  for (Battle::Grave& grave : graves) {
    // Graves merge just when their positions are exactly equal. The count then says how many units
    // the raiser brings back there.
    if (grave.position == at) {
      ++grave.count;
      return;
    }
  }
  graves.push_back({at, 1});
}

// ---- raising, converting, the opening cone ----

void BattleUnit::RaiseOrConvert() {
  // A grave raiser turns the graves in its radius into new units; another unit with this action
  // tries to take over living attackers. Both give the spawned units this unit's own level.
  const Fixed r = GetAreaRadius();
  const Fixed r2 = Fixed::Multiply(r, r);
  const FixedMath& math = FixedMath::Instance();
  BattleHost& host = BattleHost::Current();
  if (GetTroopType() == TroopType::GraveRaiser) {
    // A copy: the spawns must not see the table change under them.
    const std::vector<Battle::Grave> graves = Battle::Current().graves();
    std::vector<FixedVector> raised;
    for (const Battle::Grave& grave : graves) {
      if (!math.WithinRange(position.x, position.y, grave.position.x, grave.position.y, r, r2)) continue;
      // Positions are noted while spawning and their graves erased afterwards from the table as it
      // then is, so a grave added elsewhere in the meantime survives. A grave with a count of 3
      // gives three units.
      raised.push_back(grave.position);
      for (int32_t n = 0; n < grave.count; ++n) host.SpawnAbilityUnitAt(TroopType::Risen, grave.position, GetLevel());
    }
    std::vector<Battle::Grave>& table = Battle::Current().graves();
    std::erase_if(table, [&](const Battle::Grave& g) {
      return std::find(raised.begin(), raised.end(), g.position) != raised.end();
    });
    return;
  }
  // The rolls come from the battle's generator, one for every registration
  // in turn, so that a replay takes over the same units.
  BattleWorld& world = BattleWorld::Instance();
  std::vector<int32_t>& converted = Battle::Current().convertedUnitIds();
  const TroopType newType =
      host.WaveDefenceBattle() ? TroopType::ConvertedOnUnitScreen : TroopType::Converted;
  const DamageMessage takeOver(Fixed::FromRaw(20000 * Fixed::kOneRaw), "", 1000, 2);
  BattleWorld::ForEachBackwards(world.GetSide2Targets(), [&](CombatEntity& e) {
    // Values of 5 to 9 out of 0 to 9 pass, which is one chance in two. The roll comes before the
    // other tests, so its use of the generator does not depend on range or type; moving it below
    // them would change the later rolls.
    const int32_t roll = BattleRandom::RangeInt(0, 10);
    if (roll < kConversionRoll || !LeavesGrave(e.GetTroopType()) || e.GetState() == kStateDead) return;
    if (!math.WithinRange(position.x, position.y, e.position.x, e.position.y, r, r2)) return;
    if (auto* unit = dynamic_cast<BattleUnit*>(&e)) unit->convertedMark = true;
    // Spawning the replacement can remove the original. This reference shows that, and the id and
    // the hit are then left out.
    const engine::Ref<CombatEntity> taken(&e);
    e.SetTargetable(false);
    BattleCommandLog::Instance().RecordKillEntity(e.GetId());
    host.SpawnAbilityUnitAt(newType, e.position, GetLevel());
    if (!taken) return;
    // Must come before the damage message: OnRemoved looks for the id in this list to decide
    // against a grave.
    converted.push_back(e.GetId());
    if (world.messagesEnabled) {
      e.gameObject()->SendMessage(kDamageMessage, takeOver, engine::SendMessageOptions::DontRequireReceiver);
    }
  });
}

void BattleUnit::ConeAttack() {
  // Marked as done before a target is looked for, so an opening without a target is used up as
  // well. A later launch event arms it again.
  coneAttackDone = true;
  const FixedVector p = position;
  BattleWorld& world = BattleWorld::Instance();
  CombatEntity* target = nullptr;
  bool primaryTarget = false;
  // The sensor that has the target also decides whom the cone strikes: with a primary target the
  // defending side's lists are walked, with a secondary one the attackers'.
  if (primarySensor && BattleEntity::Present(primarySensor->GetTarget())) {
    target = primarySensor->GetTarget();
    primaryTarget = true;
  } else if (secondarySensor && BattleEntity::Present(secondarySensor->GetTarget())) {
    target = secondarySensor->GetTarget();
  }
  // The opening leaves a burn: one entry, made for the sensor's target and
  // pointed at each candidate the cone hits that does not burn already.
  const DamageMessage burnRecord(GetAttackDamage(), kConeBurnTag, 100, GetDamageKind());
  std::shared_ptr<DamageOverTimeEffect> burn;
  if (target != nullptr) {
    burn = CombatDataRegistry::Instance().CreateDamageOverTimeEffect(target, kConeBurnTime, burnRecord);
  }
  if (target == nullptr) return;
  // The cone's axis, brought to length one because the sector test compares directions with it.
  FixedVector d = FixedVector::Subtract(target->position, p);
  d.Normalize();
  const FixedMath& math = FixedMath::Instance();
  const DamageMessage hit(GetAttackDamage(), "", 1000, 2);
  auto strike = [&](CombatEntity& e) {
    if (e.gameObject() == nullptr || !e.gameObject()->alive()) return;
    // Half the footprint is added to the reach, so a wide entity is hit by its edge: an attack
    // range of 4 and a width of 3 reach 5.5. The plain attackRange field is used, without buffs.
    const Fixed s = Fixed::FromFloat(static_cast<float>(e.GetFootprintWidth()) * 0.5f);
    const Fixed reach = attackRange + s;
    const Fixed reach2 = Fixed::Multiply(reach, reach);
    if (!math.WithinRange(p.x, p.y, e.position.x, e.position.y, reach, reach2)) return;
    const FixedVector offset = FixedVector::Subtract(e.position, p);
    if (!BattleProjectile::InSector(offset.x, offset.y, d.x, d.y, reach2, kConeCosine)) return;
    // Evasion is taken from the hit rating: 90 against 30 gives 60 if the limits allow it, a roll
    // of 60 hits and one above it misses. The roll is made just for entities inside the cone, so
    // the order of the tests decides how many numbers the generator gives out.
    const Fixed value =
        Fixed::Clamp(hitRating - e.GetEvasionValue(), BattleSettings::HitValueMin, BattleSettings::HitValueMax);
    if (BattleRandom::RangeFixed(Fixed::Zero, BattleSettings::HitRollRange) > value) return;
    if (auto* burning = dynamic_cast<DamageOverTimeEffect*>(e.GetBuff(kBuffConeBurn))) {
      burning->Restart();
      burning->SetTarget(&e);
    } else if (burn) {
      burn->SetTarget(&e);
      e.SetBuff(kBuffConeBurn, burn);
    }
    if (world.messagesEnabled) {
      e.gameObject()->SendMessage(kDamageMessage, hit, engine::SendMessageOptions::DontRequireReceiver);
    }
  };
  if (primaryTarget) {
    BattleWorld::ForEachBackwards(world.GetCategory2Sensors(), strike);
    BattleWorld::ForEachBackwards(world.GetCategory1Records(), strike);
    BattleWorld::ForEachBackwards(world.GetSide2Sensors(), strike);
    BattleWorld::ForEachBackwards(world.GetCategory6Records(), strike);
  } else {
    BattleWorld::ForEachBackwards(world.GetSide2Targets(), strike);
    BattleWorld::ForEachBackwards(world.GetWithdrawnTargets(), strike);
  }
}

// ---- drop-in units ----

namespace {

constexpr Fixed kShakeTime = Fixed::FromRaw(2252);       // 1.1 s
constexpr Fixed kReleaseTime = Fixed::FromRaw(5120);     // 2.5 s
constexpr Fixed kPayloadInterval = Fixed::FromRaw(1433);  // 0.7 s
constexpr float kShakeSeconds = 0.5f;
// Counted from the planned release, so the drop-in goes at 14.5 s. At one unit each 0.7 s this
// leaves room for about 17; keys still waiting then are thrown away.
constexpr Fixed kRemovalDelay = Fixed::FromRaw(12 * Fixed::kOneRaw);
constexpr char kPayloadSeparator = ':';
// The payload of a drop-in whose row has none for its level: type, value.
constexpr std::pair<TroopType, int32_t> kDefaultPayload[] = {
    {TroopType::Converted, 5}, {TroopType::Type401, 5}, {TroopType::Type402, 5},
    {TroopType::Converted, 5}, {TroopType::Type401, 5}};

// The parts are views into the text, so the text must outlive them. The loop runs one step past
// the end to add the last part. An empty text gives one empty part, and two separators in a row
// give an empty part between them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Accepts a text just when the whole of it is a number: "5" reads, while "5x" and an empty text
// fail. After a failure out may have been written already, as "5x" stores 5, so the caller must
// not use it.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// std::to_chars writes the shortest text that reads back as the same float, so a position survives
// being put into a payload key and taken out again. It does not depend on the locale, which could
// otherwise put a comma for the point.
std::string FloatText(float v) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

void BattleUnit::SetEffectChildActive(bool on) {
  if (engine::GameObject* child = effectChild.Get()) child->SetActive(on);
}

void BattleUnit::UpdateDropIn() {
  if (active || homeBase) return;
  engine::Transform* vehicle = transform()->Find(kDropVehicleChild);
  auto* clip = vehicle != nullptr ? vehicle->gameObject()->GetComponent<engine::Animation>() : nullptr;
  // With a spawnDuration of 0 the fall is skipped, so the division below is not reached with a
  // zero divisor.
  if (spawnTimer < spawnDuration) {
    spawnTimer = spawnTimer + BattleClock::GetDeltaTime();
    if (vehicle != nullptr) {
      // The share of the fall already done, kept within 0 and 1 because the last tick can
      // overshoot. Halfway through, the vehicle hangs at 17.5 of its 35 units.
      const float t = std::clamp(Fixed::Divide(spawnTimer, spawnDuration).ToFloat(), 0.0f, 1.0f);
      vehicle->SetLocalPosition(engine::Vector3{0.0f, kDropHeight * (1.0f - t), 0.0f});
      if (clip != nullptr && clip->isPlaying()) clip->Stop();
    }
    return;
  }
  if (vehicle == nullptr || (clip != nullptr && clip->IsPlaying(kLandingClip))) return;
  vehicle->SetLocalPosition(engine::Vector3{});
  if (clip != nullptr) clip->Play(kLandingClip);
}

// Takes the drop-in through its stages: shake at 1.1 s, release at 2.5 s, then one payload unit
// after another, and removal. The tests follow one another without an else, so a long tick can
// pass through several stages at once without losing one.
void BattleUnit::SelfDestructSequence() {
  if (dropInClock < Fixed::Zero) return;
  dropInClock = dropInClock + BattleClock::GetDeltaTime();
  if (dropInStage == 0 && dropInClock >= kShakeTime) {
    dropInStage = 1;
    if (engine::Camera* camera = BattleHost::Current().Scene().mainCamera) {
      AbilityRegistry::Instance().ShakeObject(camera, kShakeSeconds, engine::Vector3{0.5f, 0.5f, 0.5f});
    }
    if (engine::Transform* child = transform()->Find(kSelfDestructChild)) child->gameObject()->SetActive(true);
  }
  if (dropInStage == 1 && dropInClock >= kReleaseTime) {
    dropInStage = 2;
    ReleasePayload(seeker, notCounted, spawnFlags != 0, GetLevel(), position);
    if (engine::Transform* vehicle = transform()->Find(kDropVehicleChild)) {
      if (auto* clip = vehicle->gameObject()->GetComponent<engine::Animation>()) clip->Stop();
    }
    // Step reads this state to leave out the fall and the base step from now on.
    ChangeState(kStateRegenerating);
  }
  if (dropInStage != 2) return;
  // At most one unit leaves in a tick, even when several are due.
  if (!payloadKeys.empty() && dropInClock >= nextPayloadTime) PayloadRoutine();
  if (dropInClock >= kReleaseTime + kRemovalDelay) {
    // Stage 3 is set before DestroySelf, so nothing here runs again if the object is still stepped
    // once more.
    dropInStage = 3;
    payloadKeys.clear();
    DestroySelf();
  }
}

// Writes one payload unit as nine fields, in the order PayloadRoutine reads them. Type 401 with
// value 5 at (3.5, 2), level 3, defending, gives "401:5:3.5:0:2:3:true:false:false". The fourth
// field is the height, written as 0, and the plane's y goes into the fifth.
std::string BattleUnit::FormatPayloadKey(int32_t type, int32_t value, FixedVector at, int32_t level, bool defending,
                                         bool uncounted, bool flagged) {
  const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
  const std::string s(1, kPayloadSeparator);
  return std::to_string(type) + s + std::to_string(value) + s + FloatText(at.x.ToFloat()) + s + FloatText(0.0f) + s +
         FloatText(at.y.ToFloat()) + s + std::to_string(level) + s + flag(defending) + s + flag(uncounted) + s +
         flag(flagged);
}

void BattleUnit::ReleasePayload(bool defending, bool uncounted, bool flagged, int32_t level, FixedVector at) {
  // A summoned drop-in has a row of its own; other kinds share the row of DropIn.
  const TroopType rowType = GetTroopType() == TroopType::SummonedDropIn ? TroopType::SummonedDropIn : TroopType::DropIn;
  const auto row = GameDataRegistry::Instance().GetTroopRow(rowType);
  int32_t count = 1;
  const std::vector<std::string>* texts = nullptr;
  const std::string where = "BattleUnit: drop-in row " + std::to_string(TroopIndex(rowType)) + " level " + std::to_string(level);
  if (!row) {
    DebugLog::Log(where + ": no row");
  } else {
    // This value is just checked for and logged; nothing below uses it. The number from
    // levelValues2 goes into the sixth field of each key and stays 1 when it is missing.
    if (row->levelValues1.find(level) == nullptr) DebugLog::Log(where + ": no value");
    if (const int32_t* n = row->levelValues2.find(level)) {
      count = *n;
    } else {
      DebugLog::Log(where + ": no count");
    }
    texts = row->levelTexts.find(level);
  }
  payloadKeys.clear();
  // The default payload steps in when there is no row or the row has no texts for the level. A
  // list whose texts all fail to read releases nothing, as bad entries are logged and passed over.
  if (texts != nullptr) {
    for (const std::string& text : *texts) {
      const std::vector<std::string_view> parts = SplitAt(text, kPayloadSeparator);
      int32_t type = 0, value = 0;
      if (parts.size() != 2 || !ParseNumber(parts[0], type) || !ParseNumber(parts[1], value)) {
        DebugLog::Log(where + ": payload \"" + text + "\" is not a type and a value");
        continue;
      }
      payloadKeys.push_back(FormatPayloadKey(type, value, at, count, defending, uncounted, flagged));
    }
  } else {
    for (const auto& [type, value] : kDefaultPayload) {
      payloadKeys.push_back(FormatPayloadKey(TroopIndex(type), value, at, count, defending, uncounted, flagged));
    }
  }
  // The first unit comes out 0.7 s after the release, not together with it.
  nextPayloadTime = dropInClock + kPayloadInterval;
}

void BattleUnit::PayloadRoutine() {
  if (payloadKeys.empty()) return;
  // A copy, because the views made from it below must stay valid after the entry is erased.
  const std::string key = payloadKeys.front();
  payloadKeys.erase(payloadKeys.begin());
  // Counted on from the planned time, not from the clock, so the spacing does not drift when ticks
  // overshoot it.
  nextPayloadTime = nextPayloadTime + kPayloadInterval;
  const std::vector<std::string_view> f = SplitAt(key, kPayloadSeparator);
  int32_t type = 0, value = 0, level = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  // A key that does not read has used up its turn already, and the next one follows at the usual
  // time. Flags are not checked here: a text other than "true" counts as false.
  if (f.size() != 9 || !ParseNumber(f[0], type) || !ParseNumber(f[1], value) || !ParseNumber(f[2], x) ||
      !ParseNumber(f[3], y) || !ParseNumber(f[4], z) || !ParseNumber(f[5], level)) {
    DebugLog::Log("BattleUnit: payload key \"" + key + "\" does not read");
    return;
  }
  // The third and fifth fields form the point on the battle plane. The height between them has to
  // read as a number but is not passed on.
  BattleHost::Current().SpawnPayloadUnit(TroopTypeOf(type), value, level, f[6] == "true", f[7] == "true", f[8] == "true",
                                         FixedVector::FromFloats(x, z));
}

}  // namespace game
