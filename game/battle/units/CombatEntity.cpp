/*
 * Implements the state, health, shield, buffs, damage, events and scripted presentation shared by
 * combat entities. Each Step adds the battle delta to a script clock and runs the current state's
 * action list until an action has to wait; a state change asked for during that run is queued and
 * applied after it. Damage arrives as a message, passes through buffs, armour and shield, and may
 * end in the dead state, which the command log can record or, in a replay, hold back. Ended buffs
 * are mostly removed lazily, when a getter next reads them, so several getters change the entity.
 */
#include "game/battle/units/CombatEntity.h"

#include <algorithm>

#include "engine/math/Convert.h"
#include "engine/math/Mathf.h"
#include "engine/media/Animation.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/battle/core/Battle.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/core/BattleLog.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/HealthBarView.h"
#include "game/battle/core/ScriptKeys.h"
#include "game/battle/core/ScriptTween.h"
#include "game/battle/core/StageDisplay.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/EntityModelView.h"
#include "game/battle/units/TransientMarker.h"
#include "game/battle/units/PathLineRenderer.h"
#include "game/battle/units/SoundManager.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/RandomService.h"
#include "game/battle/units/BakedAnimationRenderer.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/core/ObjectPool.h"
#include "game/data/rows/TroopType.h"
#include "game/tween/TweenEngine.h"

namespace game {

namespace {

constexpr Fixed kOne = Fixed::FromRaw(Fixed::kOneRaw);

bool EffectsEnabled() { return GraphicsSettings::Instance().IsBattleEffectsShown(); }

}  // namespace

CombatEntity::CombatEntity() {
  // The pointer form of any_cast gives null for a payload of another type, so a message with the
  // wrong argument is ignored instead of throwing.
  RegisterMessage(kDamageMessage, [this](const engine::MessageArg& arg) {
    if (const auto* message = std::any_cast<DamageMessage>(&arg)) TakeDamage(*message);
  });
}

CombatEntity::~CombatEntity() {
  // Gives back this entity's share in the count of class 0 that SetArmourClass keeps.
  if (armourClass_ == 0) --armourClassZero_;
}

void CombatEntity::SetArmourClass(int32_t armourClass) {
  // Adds the difference between new and old membership: going from 1 to 0 adds one, from 0 to 2
  // takes one off, and 0 to 0 changes nothing. Writing armourClass_ directly would leave the count
  // out of step.
  armourClassZero_ += (armourClass == 0 ? 1 : 0) - (armourClass_ == 0 ? 1 : 0);
  armourClass_ = armourClass;
}

// ---- life cycle ----

void CombatEntity::OnStart() {
  BattleEntity::OnStart();
  // Starting fills health and shield from their maxima, so the maxima have to be set before this
  // point and earlier current values are overwritten.
  health_ = maxHealth_;
  shield_ = maxShield_;

  engine::Transform* own = transform();
  engine::Transform* anchor = own->Find(kHealthBarAnchorName);
  if (anchor != nullptr && BattleHost::Current().GameMode() != GameMode::None) {
    if (engine::GameObject* bar = FixedMath::CreateHealthBar()) {
      bar->transform()->SetParent(own, false);
      // The anchor's local position can be copied as it is because bar and anchor hang under the
      // same parent.
      bar->transform()->SetLocalPosition(anchor->localPosition());
      healthBar_ = bar->GetComponent<HealthBarView>();
      if (healthBar_ && category == kCategoryUnit && IsHeavy(GetTroopType())) healthBar_->displayValue = 1.0f;
    }
  }
  // Comes after the fill above, which would otherwise leave a shield on an entity in a battle
  // without shields.
  if (!BattleSettings::ShieldsEnabled) {
    maxShield_ = Fixed::Zero;
    shield_ = Fixed::Zero;
  }

  // A state chosen before the start is kept; only an entity still without one enters state 0.
  if (GetState() == kNoState) ChangeState(0);

  if (category == kCategoryBuilding || category == kCategoryArmedStructure || category == kCategoryWall || category == kCategoryTrap) {
    // The prefab's collider is looked up before the box is added, so the lookup cannot return the
    // new box. The box covers the footprint and, being 0.2 high and centred at 0.1, spans heights
    // 0 to 0.2.
    if (auto* prefabCollider = GetComponent<engine::Collider>()) prefabCollider->SetEnabled(false);
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(false);
    box->SetCenter({0.0f, 0.1f, 0.0f});
    box->SetSize({static_cast<float>(footprintWidth_), 0.2f, static_cast<float>(footprintDepth_)});
  }
  // TakeDamage ignores hits until this is set, so nothing can hurt an entity whose health has not
  // been filled yet.
  ready_ = true;
}

void CombatEntity::Step() {
  BattleEntity::Step();
  // A stopped world freezes the script clock and the actions, while the base step above still
  // runs.
  if (Battle::Current().world().stopped) return;
  scriptClock_ = scriptClock_ + BattleClock::GetDeltaTime();
  bool anyMarker = false;
  // Footprint markers are switched on again at each step while they exist, and both the objects
  // and the references are dropped once health is at zero or less. ScriptAtRest counts on this
  // work when it reports an entity with a marker as busy.
  for (auto& marker : footprintMarkers_) {
    if (engine::GameObject* m = marker.Get()) {
      m->SetActive(true);
      anyMarker = true;
    }
  }
  if (anyMarker && Fixed::LessOrEqualFloat(health_, 0.0f)) {
    for (auto& marker : footprintMarkers_) {
      if (engine::GameObject* m = marker.Get()) engine::Object::Destroy(m);
      marker.Reset();
    }
  }
  RunScript();
}

void CombatEntity::OnRemoved() {
  BattleEntity::OnRemoved();
  ClearAllEventHandlers();
  engine::AudioSource* source = GetView().Get();
  if (source != nullptr) SoundManager::Instance().Stop(source);
}

void CombatEntity::DestroySelf() {
  SetDestroyed(true);
  engine::Object::Destroy(gameObject());
}

void CombatEntity::SetModelRotation(float x, float y, float z, float w) {
  if (engine::GameObject* m = model_.Get()) m->transform()->SetRotation(engine::Quaternion(x, y, z, w));
}

// ---- states ----

void CombatEntity::ChangeState(int32_t newState) {
  // Entering a state resets the clock and the action index. Doing that in the middle of RunAction
  // would let it subtract the old action's time and advance the index in the new list. The request
  // is therefore held until the run ends; if several come, the last one wins.
  if (runningScript_) {
    pendingState_ = newState;
    return;
  }
  BattleEntity::ChangeState(newState);
}

void CombatEntity::SetIndicator(int32_t kind) {
  // The first indicator stays until DestroyIndicator, even if another kind is asked for.
  if (indicator_) return;
  engine::GameObject* marker = FixedMath::Instance().CreateIndicator(kind);
  if (marker == nullptr) return;
  marker->transform()->SetParent(transform(), false);
  // The height follows the footprint width up to 5: a width of 3 puts it at 3, a width of 8 at 5.
  marker->transform()->SetLocalPosition({0.0f, std::min(static_cast<float>(footprintWidth_), 5.0f), 0.0f});
  indicator_ = marker;
}

void CombatEntity::DestroyIndicator() {
  if (engine::GameObject* marker = indicator_.Get()) engine::Object::DestroyImmediate(marker);
  indicator_.Reset();
}

void CombatEntity::ShowHitEffect(const std::string& name, int32_t priority, bool attach) {
  if (name.empty() || priority <= 0) return;
  // A live effect is replaced only by a higher priority.
  if (hitEffect_ && hitEffectPriority_ >= priority) return;
  engine::GameObject* obj = ObjectPool::Instance().Get(name);
  if (obj == nullptr) return;
  engine::Vector3 at = transform()->position();
  // An attached effect starts at the view offset and then moves with the entity; a detached one
  // stays at the spot where the hit landed. The world position is set before parenting, which is
  // told to keep it.
  if (attach) at = at + viewOffset_;
  obj->transform()->SetPosition(at);
  obj->transform()->SetRotation(engine::Quaternion::identity);
  hitEffect_ = obj;
  if (attach) obj->transform()->SetParent(transform(), true);
  hitEffectPriority_ = priority;
}

void CombatEntity::ShowSpawnMarkerA() { PlaceSpawnMarker(FixedMath::Instance().CreateSpawnMarkerA()); }

void CombatEntity::ShowSpawnMarkerB() { PlaceSpawnMarker(FixedMath::Instance().CreateSpawnMarkerB()); }

void CombatEntity::PlaceSpawnMarker(engine::GameObject* marker) {
  if (marker == nullptr) return;
  marker->transform()->SetPosition(engine::Vector3::zero);
  marker->transform()->SetParent(transform(), true);
  // Set after parenting, so the marker ends 3 above the entity's origin whatever world position it
  // had before.
  marker->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
}

void CombatEntity::SpawnOverheadEffect() {
  engine::GameObject* obj = ObjectPool::Instance().Get(kOverheadEffectPrefab);
  if (obj == nullptr) return;
  obj->transform()->SetParent(transform(), true);
  // Without a health bar the effect keeps the place it came with; with one it takes the bar's
  // place.
  if (HealthBarView* bar = healthBar_.Get()) obj->transform()->SetLocalPosition(bar->transform()->localPosition());
}

void CombatEntity::ExitState(int32_t newState) {
  BattleEntity::ExitState(newState);
  // Event 1 is raised on the way out of the old state, before EnterState resets the script, so
  // handlers still find the old action index and clock.
  if (newState == kStateDead) {
    RaiseEvent(1);
    DestroyIndicator();
  }
  // The flag is set by the script actions that tween a child of this entity. It spares entities
  // without tweens the call, and it leaves out camera shakes, which do not belong to one entity.
  if (tweenStarted_) {
    TweenEngine::StopTweens(gameObject(), true);
    tweenStarted_ = false;
  }
}

void CombatEntity::EnterState() {
  BattleEntity::EnterState();
  WakeStep();
  // The new state's list begins at its first action with no time carried over, and an override set
  // for the old state ends here.
  scriptClock_ = Fixed::Zero;
  actionIndex_ = 0;
  overrideActive_ = false;
  ReplaceScriptPart(overrideList_, nullptr);
}

// ---- health and shield ----

namespace {
// Health and maximum once a health buff of `amount` is taken off, clamped.
void TakeOffHealthBuff(Fixed& health, Fixed& maxHealth, Fixed amount) {
  // The whole amount comes off both values. With a buff of 50, health 120 of 150 becomes 70 of
  // 100, and 30 of 150 becomes 0 of 100, because the subtraction would go below zero.
  maxHealth = maxHealth - amount;
  health = health - amount;
  if (Fixed::LessThanFloat(health, 0.0f)) health = Fixed::Zero;
  if (Fixed::LessThanFloat(maxHealth, 0.0f)) maxHealth = Fixed::Zero;
  if (health >= maxHealth) health = maxHealth;
}
}  // namespace

void CombatEntity::RemoveHealthAmount() { TakeOffHealthBuff(health_, maxHealth_, healthBuffAmount_); }

// Same rule as for health: the amount added by SetBuff comes off both values, and neither ends
// below zero nor the shield above its maximum.
void CombatEntity::RemoveShieldAmount() {
  maxShield_ = maxShield_ - shieldBuffAmount_;
  shield_ = shield_ - shieldBuffAmount_;
  if (Fixed::LessThanFloat(shield_, 0.0f)) shield_ = Fixed::Zero;
  if (Fixed::LessThanFloat(maxShield_, 0.0f)) maxShield_ = Fixed::Zero;
  if (shield_ >= maxShield_) shield_ = maxShield_;
}

Fixed CombatEntity::GetHealth() {
  // An ended health buff is settled at the first read. Erasing the entry along with the
  // subtraction makes sure the amount comes off once.
  const auto it = buffs_.find(kBuffHealth);
  if (it != buffs_.end() && !it->second->IsActive()) {
    RemoveHealthAmount();
    buffs_.erase(it);
  }
  return health_;
}

// Gives the value GetHealth would return but works on copies, so the buff stays in the map and the
// stored health is untouched. Use it where reading must not change the battle.
Fixed CombatEntity::PeekHealth() const {
  const auto it = buffs_.find(kBuffHealth);
  if (it == buffs_.end() || it->second->IsActive()) return health_;
  Fixed health = health_;
  Fixed maxHealth = maxHealth_;
  TakeOffHealthBuff(health, maxHealth, healthBuffAmount_);
  return health;
}

Fixed CombatEntity::GetMaxShield() const { return BattleSettings::ShieldsEnabled ? maxShield_ : Fixed::Zero; }

void CombatEntity::SetMaxShield(Fixed v) {
  // While shields are off a new value is dropped, not stored for later; GetMaxShield and GetShield
  // report zero in that case.
  if (BattleSettings::ShieldsEnabled) maxShield_ = v;
}

void CombatEntity::SetShield(Fixed v) {
  if (BattleSettings::ShieldsEnabled) shield_ = v;
}

Fixed CombatEntity::GetShield() {
  if (!BattleSettings::ShieldsEnabled) return Fixed::Zero;
  const auto it = buffs_.find(kBuffShield);
  if (it != buffs_.end() && !it->second->IsActive()) {
    RemoveShieldAmount();
    buffs_.erase(it);
  }
  return shield_;
}

void CombatEntity::RefreshHealthBar() {
  HealthBarView* bar = healthBar_.Get();
  if (bar == nullptr) return;
  // An entity without a shield shows an empty shield part instead of dividing by zero.
  const float s = maxShield_ == Fixed::Zero ? 0.0f : Fixed::Divide(shield_, maxShield_).ToFloat();
  const float h = Fixed::Divide(health_, maxHealth_).ToFloat();
  bar->Show(s, h);
}

void CombatEntity::RefreshHealthBarAfterDamage() {
  // Handlers of event 0 run first, so the bar shows whatever health and shield they leave behind.
  RaiseEvent(0);
  RefreshHealthBar();
}

// ---- buffs ----

void CombatEntity::SetBuff(int32_t key, std::shared_ptr<StatEffect> buff) {
  // Must be read before the new buff is stored, since afterwards the key is present in either
  // case. The buff must not be null, because the getters dereference what they find in the map.
  const bool replacing = buffs_.contains(key);
  StatEffect* stored = buff.get();
  buffs_[key] = std::move(buff);
  WakeStep();
  if (key == kBuffHealth || key == kBuffHealthExtra) {
    // The old amount is taken off first, so a replacement does not stack and the new amount is
    // worked out from the unbuffed maximum. With a base of 100, a buff of 20 gives 120; replacing
    // it by one of 30 goes back to 100 and then to 130.
    if (replacing) RemoveHealthAmount();
    const Fixed amount = stored->GetAmount(maxHealth_);
    maxHealth_ = maxHealth_ + amount;
    health_ = health_ + amount;
    // Remembered because the removal has to subtract exactly what was added, and asking the buff
    // again with the raised maximum could give another number.
    healthBuffAmount_ = amount;
    RefreshHealthBar();
  } else if (key == kBuffShield && BattleSettings::ShieldsEnabled) {
    if (replacing) RemoveShieldAmount();
    const Fixed amount = stored->GetAmount(maxShield_);
    maxShield_ = maxShield_ + amount;
    shield_ = shield_ + amount;
    shieldBuffAmount_ = amount;
    RefreshHealthBar();
  }
}

// Returns an ended buff too, as long as it is still stored. ActiveBuff is the lookup that tests
// for activity.
StatEffect* CombatEntity::GetBuff(int32_t key) const {
  const auto it = buffs_.find(key);
  return it == buffs_.end() ? nullptr : it->second.get();
}

void CombatEntity::RemoveBuff(int32_t key) { buffs_.erase(key); }

// The class of the effect decides: an AbilityEffect is read as a percentage or as plain points by
// the methods below, other effects by their own rule.
bool CombatEntity::IsPercentBuff(const StatEffect* buff) { return dynamic_cast<const AbilityEffect*>(buff) != nullptr; }

Fixed CombatEntity::ByPercent(Fixed amount, Fixed value) {
  // An amount of 25 on a value of 80 gives 1.25 times 80, which is 100. A negative amount lowers
  // the value.
  return Fixed::Multiply(kOne + Fixed::DivideByFloat(amount, 100.0f), value);
}

// Finds a buff and erases it if it has ended, so callers see null for both missing and ended
// buffs. The pointer belongs to the map and holds only until that key is replaced or removed.
StatEffect* CombatEntity::ActiveBuff(int32_t key) {
  const auto it = buffs_.find(key);
  if (it == buffs_.end()) return nullptr;
  if (!it->second->IsActive()) {
    buffs_.erase(it);
    return nullptr;
  }
  return it->second.get();
}

Fixed CombatEntity::ApplyAttackBuff(Fixed value) {
  StatEffect* b = ActiveBuff(kBuffAttackDamage);
  if (b == nullptr) return value;
  if (IsPercentBuff(b)) return ByPercent(b->GetAmount(Fixed::Zero), value);
  return b->Apply(value);
}

// A percentage effect of 20 turns a value of 5 into 6; other effects add their amount as it is.
Fixed CombatEntity::ApplyBuff6(Fixed value) {
  const auto it = buffs_.find(kBuffAttackRange);
  if (it == buffs_.end()) return value;
  // The amount is taken before the active test.
  const Fixed amount = it->second->GetAmount(Fixed::Zero);
  if (!it->second->IsActive()) {
    buffs_.erase(it);
    return value;
  }
  if (IsPercentBuff(it->second.get())) return ByPercent(amount, value);
  return value + amount;
}

bool CombatEntity::IsDisabled() {
  // The buff is checked before the entity's own flag, and an ended stun is erased on the way.
  if (ActiveBuff(kBuffStun) != nullptr) return true;
  return disabled_;
}

Fixed CombatEntity::GetBuffedEvasion() {
  StatEffect* b = ActiveBuff(kBuffEvasion);
  return b == nullptr ? evasion_ : evasion_ + b->GetAmount(evasion_);
}

Fixed CombatEntity::ApplyBuff13(Fixed value) {
  StatEffect* b = ActiveBuff(kBuffSecondRating);
  if (b == nullptr) return value;
  // An ability effect adds plain points here, computed without a base, whereas other effects get
  // the value itself as the base for their amount.
  return value + b->GetAmount(IsPercentBuff(b) ? Fixed::Zero : value);
}

Fixed CombatEntity::ApplyBuff12Or18(Fixed value) {
  // The first key wins: the ability key is read only when no active buff is stored under this one,
  // so the two are not added together.
  if (StatEffect* b = ActiveBuff(kBuffHitRating)) return value + b->GetAmount(IsPercentBuff(b) ? Fixed::Zero : value);
  StatEffect* b = ActiveBuff(kBuffHitRatingAbility);
  if (b == nullptr) return value;
  // An ability effect under key 18 lowers the hit value.
  if (IsPercentBuff(b)) return value - b->GetAmount(Fixed::Zero);
  return value + b->GetAmount(value);
}

// ---- damage ----

float CombatEntity::ArmourMultiplier(int32_t k, int32_t a, bool shielded) {
  // While a shield is up the armour class does not matter. TakeDamage later divides the shielded
  // factor out again with the fixed inverses 1.6 for 0.625 and 1.25 for 0.8, so a new factor in
  // this table needs its inverse there.
  switch (k) {
    case 2:
      return shielded ? 0.625f : (a == 0 ? 0.8f : 1.0f);
    case 1:
      return shielded ? 1.0f : (a == 0 ? 0.625f : 0.8f);
    case 0:
      return shielded ? 0.625f : (a == 1 ? 0.8f : 1.0f);
    default:
      return 1.0f;
  }
}

void CombatEntity::TakeDamage(const DamageMessage& message) {
  if (!ready_) return;
  const int32_t state = GetState();
  // A burrower can be hurt only while it is attacking, and a drop-in not at all. These tests come
  // before the health reads, so a refused hit settles no buffs.
  if (category == kCategoryUnit && GetTroopType() == TroopType::Burrower && state != BattleUnit::kStateAttacking) return;
  if (category == kCategoryUnit && GetTroopType() == TroopType::DropIn) return;
  if (state == kStateDead) return;
  if (buffs_.contains(kBuffInvulnerable)) return;  // invulnerable, active or not, until removed

  // Beyond giving the values, these two reads take off ended health and shield buffs, so the
  // direct use of health_ and shield_ further down works on settled numbers.
  const Fixed h = GetHealth();
  const Fixed s = GetShield();

  Fixed d = message.amount;
  if (StatEffect* reduction = ActiveBuff(kBuffDamageReduction)) {
    const Fixed reductionPercent = reduction->GetAmount(Fixed::Zero);
    // A reduction of 30 leaves 0.7 of the amount: 200 becomes 140, apart from fixed-point
    // rounding.
    d = Fixed::Multiply(kOne - Fixed::Multiply(Fixed::FromFloat(0.01f), reductionPercent), message.amount);
  }

  // Shown before the link check below, so an entity that takes no damage while linked still
  // displays the hit.
  if (EffectsEnabled()) ShowHitEffect(message.hitEffectName, message.hitEffectPriority, !message.detachHitEffect);

  if (GetLinkedObject() && !damageableWhileLinked_) return;

  const int32_t k = message.damageKind;
  const int32_t a = armourClass_;
  const bool shielded = s > Fixed::Zero;
  float m = ArmourMultiplier(k, a, shielded);
  // A row in the game data overrides the built-in factor for armour classes 0 and 1, with or
  // without a shield. Other classes keep the value computed above.
  if (const auto row = GameDataRegistry::Instance().GetDamageKindRow(k)) {
    if (a == 0) m = row->armourClass0Multiplier;
    if (a == 1) m = row->armourClass1Multiplier;
  }
  Fixed c = Fixed::MultiplyByFloat(d, m);

  // Vulnerability, while the key is present at all.
  const StatEffect* vulnerability = GetBuff(kBuffVulnerability);
  const Fixed g = vulnerability != nullptr ? vulnerability->GetAmount(Fixed::Zero) : Fixed::Zero;
  // A vulnerability of 50 raises 100 points to 150.
  if (vulnerability != nullptr) c = c + Fixed::DivideByFloat(Fixed::Multiply(c, g), 100.0f);

  // Damage kind 3 passes the shield by and goes straight to health.
  if (shielded && k != 3) {
    if (shield_ <= c) {
      Fixed f = c - shield_;
      shield_ = Fixed::Zero;
      // What the shield did not absorb is turned back into unreduced damage and then weighted for
      // bare armour. For example, without a data row and without vulnerability, kind 2 deals 100
      // to class 1: 62.5 after the shield factor, 50 left over from a shield of 12.5, times 1.6 is
      // 80, and the bare factor 1.0 takes 80 from health.
      if (m < 1.0f) f = Fixed::MultiplyByFloat(f, m == 0.625f ? 1.6f : 1.25f);
      f = Fixed::MultiplyByFloat(f, ArmourMultiplier(k, a, false));
      if (vulnerability != nullptr) f = f + Fixed::DivideByFloat(Fixed::Multiply(f, g), 100.0f);
      if (h > Fixed::Zero) health_ = health_ - f;
    } else {
      shield_ = shield_ - c;
    }
  } else if (h > Fixed::Zero) {
    health_ = health_ - c;
  }

  if (Fixed::LessOrEqualFloat(health_, 0.0f)) {
    health_ = Fixed::Zero;
    BattleCommandLog& log = BattleCommandLog::Instance();
    if (log.IsReplaying() && !log.TakeReplayDeath(*this)) {
      // No death of this entity is recorded here: it lives on at 1.0 until
      // its record says otherwise.
      health_ = kOne;
    } else {
      ChangeState(kStateDead);
      if (log.IsRecording()) RecordDeath();
      // During a script run ChangeState only queues the state, so it is read back here; the line
      // and the units on a wall are dealt with only if the entity is really in the dead state by
      // now.
      if (GetState() == kStateDead) {
        PathLineRenderer::Instance().RemoveLine(gameObject());
        if (category == kCategoryWall) ReleaseUnitsOnWall();
      }
      for (auto& [name, objects] : effects_) {
        for (auto& object : objects) {
          // Attached effects are hidden, not destroyed, and then forgotten, so effects_ no longer
          // leads to them.
          if (engine::GameObject* o = object.Get()) o->SetActive(false);
        }
      }
      effects_.clear();
    }
  }

  // Tests the weighted damage, so a hit reduced to nothing raises no event and leaves the bar
  // alone.
  if (Fixed::NotEqualsInt(c, 0)) RefreshHealthBarAfterDamage();
}

// Sends units back to thinking so that they choose a target anew. It affects side 2 units that
// attack a wall or walk towards one, whichever wall that is, since the fall of one may open a
// better way.
void CombatEntity::ReleaseUnitsOnWall() {
  BattleWorld::SensorList& targets = BattleWorld::Instance().GetSide2Targets();
  auto isLiveWall = [](const CombatEntity* e) { return BattleEntity::Present(e) && e->GetCategory() == kCategoryWall; };
  for (size_t i = 0; i < targets.size(); ++i) {
    auto* unit = dynamic_cast<BattleUnit*>(targets[i]->Entity());
    // The cast gives null for sensors that do not belong to a BattleUnit, and this test filters
    // those out as well.
    if (!BattleEntity::Present(unit)) continue;
    const int32_t s = unit->GetState();
    if ((s == BattleUnit::kStateAttacking && isLiveWall(unit->GetSensorTarget())) ||
        (s == BattleUnit::kStateWalking && isLiveWall(unit->GetSensorSightedTarget()))) {
      unit->ChangeState(BattleUnit::kStateThinking);
    }
  }
}

// ---- structure health bonuses and fill ----

Fixed CombatEntity::RaiseByPercent(Fixed value, int32_t percent) {
  // Adding in 64 bits keeps a large percentage from overflowing. A value of 200 with 15 percent
  // becomes 200 times 115, divided by 100, which is 230. The product passes through float, so very
  // large values lose their lowest digits, and the conversion back saturates.
  const float factor = static_cast<float>(int64_t{100} + percent);
  const int64_t product = engine::SaturateToInt64(static_cast<float>(value.Raw()) * factor);
  return Fixed::DivideByFloat(Fixed::FromRaw(product), 100.0f);
}

// Raises the maximum and also fills health up to it, so calling this in a running fight would
// heal. A count of zero or less changes nothing.
void CombatEntity::ApplyInventoryHealthBonus() {
  const int32_t p = BattleHost::Current().ShownBaseCount(kHealthBonusCountId);
  if (p <= 0) return;
  const Fixed h = RaiseByPercent(maxHealth_, p);
  maxHealth_ = h;
  health_ = h;
}

void CombatEntity::ApplyStructureHealthBonus() {
  const int32_t p = BattleSettings::StructureHealthBonusPercent;
  if (p <= 0) return;
  const Fixed h = RaiseByPercent(maxHealth_, p);
  // Unlike the bonus above, the result is cut to a whole number: 333 with 10 percent is 366.3 and
  // becomes 366.
  const Fixed whole = Fixed::FromFloat(static_cast<float>(engine::Mathf::FloorToInt(h.ToFloat())));
  maxHealth_ = whole;
  health_ = whole;
}

void CombatEntity::SetFillRatio(Fixed ratio) {
  fillRatio_ = ratio;
  SetFillLevel(ratio.ToFloat());
}

int32_t CombatEntity::DeathRecordCode() const {
  // An armed structure is recognised by its class, the other two by category. RecordDeath follows
  // this choice, so both always agree on the kind of record.
  const bool structure = category == kCategoryBuilding || category == kCategoryWall || dynamic_cast<const ArmedStructure*>(this) != nullptr;
  return static_cast<int32_t>(structure ? CommandCode::KillStructure : CommandCode::KillEntity);
}

void CombatEntity::RecordDeath() {
  BattleCommandLog& log = BattleCommandLog::Instance();
  if (DeathRecordCode() == static_cast<int32_t>(CommandCode::KillStructure)) {
    log.RecordKillStructure(id_);
  } else {
    log.RecordKillEntity(id_);
  }
}

// ---- events ----

CombatEntity::HandlerRef CombatEntity::AddEventHandler(int32_t key, Handler handler) {
  // The shared pointer is the handler's identity. Function objects cannot be compared with each
  // other, so a caller who wants to remove the handler later has to keep the returned reference.
  auto ref = std::make_shared<const Handler>(std::move(handler));
  AddEventHandler(key, ref);
  return ref;
}

void CombatEntity::AddEventHandler(int32_t key, HandlerRef handler) { eventHandlers_[key].push_back(std::move(handler)); }

void CombatEntity::RemoveEventHandler(int32_t key, const HandlerRef& handler) {
  const auto it = eventHandlers_.find(key);
  if (it == eventHandlers_.end()) return;
  auto& list = it->second;
  const auto found = std::find(list.begin(), list.end(), handler);
  // Takes out one entry; a handler added twice under the key stays registered once.
  if (found != list.end()) list.erase(found);
}

void CombatEntity::ClearEventHandlers(int32_t key) {
  const auto it = eventHandlers_.find(key);
  if (it != eventHandlers_.end()) it->second.clear();
}

void CombatEntity::CopyEventHandlers(int32_t key, const CombatEntity& other) {
  const auto it = other.eventHandlers_.find(key);
  if (it == other.eventHandlers_.end()) return;
  // Replaces the handlers this entity had under the key instead of adding to them. The functions
  // are shared, but they receive the entity that raises the event, not the one they were copied
  // from. If the other entity has no entry for the key, nothing changes.
  eventHandlers_[key] = it->second;
}

void CombatEntity::RaiseEvent(int32_t key) {
  const auto it = eventHandlers_.find(key);
  if (it == eventHandlers_.end()) return;
  // A handler may add or remove handlers: the call goes to those registered
  // when the event was raised.
  const std::vector<HandlerRef> handlers = it->second;
  for (const HandlerRef& h : handlers) {
    if (h && *h) (*h)(*this);
  }
}

// ---- script runner ----

namespace {

// By thread: the frames are those of the thread's engine runtime.
std::map<std::string, int32_t, std::less<>>& LastSpawnFrames() {
  // Keyed by effect name and not by entity, so the spawn interval in CanSpawnEffect is shared by
  // all entities on the thread.
  thread_local std::map<std::string, int32_t, std::less<>> frames;
  return frames;
}

bool ScriptSoundsEnabled() { return GraphicsSettings::Instance().IsSoundOn(); }

Fixed TimeOf(const ScriptAction& action) { return Fixed::FromFloat(action.GetTime()); }

bool OptionalBool(const ScriptAction& action, std::string_view name) {
  const ScriptValue* v = action.Find(name);
  // A missing key counts as false; a key holding a value of another type makes std::get throw.
  return v != nullptr && std::get<bool>(*v);
}

void CollectDescendants(engine::Transform* t, std::vector<engine::GameObject*>& out) {
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    out.push_back(child->gameObject());
    CollectDescendants(child, out);
  }
}

}  // namespace

void CombatEntity::ResetEffectFramesForTesting() { LastSpawnFrames().clear(); }

const ScriptActionList* CombatEntity::GetActionList() const {
  // An active override hides the state's script even when its list is null, which leaves the
  // entity with no actions to run.
  if (overrideActive_) return overrideList_.get();
  const auto& script = GetScript();
  return script ? script->Find(GetState()) : nullptr;
}

bool CombatEntity::HasActionList(int32_t state) const {
  const auto& script = GetScript();
  return script && script->Find(state) != nullptr;
}

// True when Step would have nothing to do for the script: no run in progress, no queued state, no
// footprint marker to look after, and the list at its end.
bool CombatEntity::ScriptAtRest() const {
  if (runningScript_ || pendingState_ != kNoState || !IsStarted()) return false;
  for (const auto& marker : footprintMarkers_) {
    if (marker.Get() != nullptr) return false;
  }
  return IsScriptFinished();
}

bool CombatEntity::IsScriptFinished() const {
  const ScriptActionList* list = GetActionList();
  // A missing list, a negative index and an index past the last action all count as finished.
  return list == nullptr || actionIndex_ < 0 || static_cast<size_t>(actionIndex_) >= list->size();
}

Fixed CombatEntity::GetStateDuration(int32_t state) const {
  const auto& script = GetScript();
  const ScriptActionList* list = script ? script->Find(state) : nullptr;
  Fixed sum;
  if (list == nullptr) return sum;
  // Action times are waits after the previous action, so the sum is the length of the list: 0.5, 0
  // and 1.5 give 2.0. Jumps and random waits are not followed.
  for (const ScriptAction& a : *list) sum = sum + TimeOf(a);
  return sum;
}

void CombatEntity::ResetScript() {
  WakeStep();
  scriptClock_ = Fixed::Zero;
  actionIndex_ = 0;
  overrideActive_ = false;
  ReplaceScriptPart(overrideList_, nullptr);
}

void CombatEntity::SetScriptOverride(bool active, std::shared_ptr<const ScriptActionList> list) {
  WakeStep();
  // The clock and the index restart whether the override is switched on or off, so the list now in
  // force begins with its first action.
  overrideActive_ = active;
  ReplaceScriptPart(overrideList_, std::move(list));
  scriptClock_ = Fixed::Zero;
  actionIndex_ = 0;
}

std::string CombatEntity::PickVariant(const std::string& text) const {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find('#', start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  // With the text a#b#c, an id of 4 leaves 1 on division by 3 and picks b, and an id of -1 picks
  // c. The choice depends on the id alone, so an entity gets the same variant each time.
  if (parts.size() < 2) return text;
  const int64_t n = static_cast<int64_t>(parts.size());
  // A negative id picks from the end instead of reaching outside the list.
  const int64_t i = ((int64_t{id_} % n) + n) % n;
  return parts[static_cast<size_t>(i)];
}

bool CombatEntity::CanSpawnEffect(const std::string& name, int32_t interval) {
  if (interval == 0) return true;
  auto& frames = LastSpawnFrames();
  const auto it = frames.find(name);
  // A name not seen before counts as last spawned at frame 0. With an interval of 10 it is refused
  // at frame 5; after a spawn at frame 100 it is refused at 105 and allowed at 110.
  const int32_t last = it == frames.end() ? 0 : it->second;
  const int32_t now = engine::Time::frameCount();
  if (now - last < interval) return false;
  frames[name] = now;
  return true;
}

void CombatEntity::RunScript() {
  runningScript_ = true;
  // The list (and the script or override holding it) stays alive for the
  // whole run, even when an action replaces the script.
  const ScriptRun run(*this);
  const ScriptActionList* list = GetActionList();
  if (list != nullptr) {
    while (actionIndex_ >= 0 && static_cast<size_t>(actionIndex_) < list->size()) {
      // Runs on through actions that are due, so several can happen in one step, and ends at the
      // first that waits or asks to stop.
      if (RunAction(*list, (*list)[static_cast<size_t>(actionIndex_)])) break;
    }
  }
  // Has to be cleared before the queued change, or ChangeState would only queue the same state
  // again. The new state's actions begin with a later run.
  runningScript_ = false;
  if (pendingState_ != kNoState) {
    ChangeState(pendingState_);
    pendingState_ = kNoState;
  }
  AfterScript();
}

void CombatEntity::ApplyQueuedState() {
  if (pendingState_ != kNoState) {
    const int32_t queued = pendingState_;
    // Cleared before the change, so a request made while the state is entered is not overwritten.
    // The script then runs at once instead of waiting for the next step.
    pendingState_ = kNoState;
    ChangeState(queued);
  }
  RunScript();
}

// Returns true when the run has to end for this step. An action that is not yet due is left in
// place and tested again later.
bool CombatEntity::RunAction(const ScriptActionList& list, const ScriptAction& action) {
  const Fixed t = TimeOf(action);
  if (!(scriptClock_ >= t)) return true;  // waits
  const int32_t count = static_cast<int32_t>(list.size());
  const int32_t state = GetState();
  bool stop = false;
  switch (action.GetInt16(ScriptKeys::Action)) {
    case kActionNone:
      break;
    case kActionJump: {  // jump: the target runs at the next tick; the jump's time is not consumed
      const int16_t index = action.GetInt16(ScriptKeys::Index);
      actionIndex_ = index;
      if (index >= 0 && index < count) {
        // The clock is set to exactly the target's time, so the target is due at once in the next
        // step. Because a jump ends the run, a list that jumps back to its start cannot loop
        // forever within one step.
        scriptClock_ = TimeOf(list[static_cast<size_t>(index)]);
      } else if (index >= count) {
        OnListEnd(state);
      }
      return true;
    }
    case kActionStopList:
      // Marked as ended before the hook is called, so a hook that restarts the script is not
      // overwritten.
      actionIndex_ = kListEnded;
      OnListStopped(state);
      return true;
    case kActionCustom:
      OnCustomAction(action);
      break;
    case kActionPlayAnimation:
      PlayAnimation(action, false);
      break;
    case kActionStopAnimation:
      StopAnimation(action);
      break;
    case kActionCrossFadeAnimation:
      PlayAnimation(action, true);
      break;
    case kActionShowEffect:
      ShowEffect(action);
      break;
    case kActionHideEffect:
      HideEffect(action);
      break;
    case kActionSound:
      PlayScriptSound(action);
      break;
    case kActionRotateChild:
      RotateChild(action);
      break;
    case kActionMoveChild:
      MoveChild(action);
      break;
    case kActionStopChildTweens:
      StopChildTweens(action);
      break;
    case kActionShakeChild:
      ShakeChild(action);
      break;
    case kActionLookAtTarget:
      LookAtTarget(action);
      break;
    case kActionMessage:
      SendScriptMessage(action);
      break;
    case kActionFinish:
      OnFinishAction(action);
      // Set between the two hooks: the finishing action still sees its own index, while
      // OnListFinished may start the script again.
      actionIndex_ = kListEnded;
      OnListFinished(state);
      return true;
    case kActionRandomWait:
      RandomWait(action);
      stop = true;
      break;
    case kActionShakeCamera:
      ShakeCamera(action);
      break;
    case kActionChangeState:
      ScriptChangeState(action);
      OnListStopped(state);  // the change itself is still pending
      return true;
    case kActionStop:
      OnStopAction(action);
      stop = true;
      break;
    default:
      stop = OnScriptAction(action);
      break;
  }
  // An action asked for a state change: it comes after the actions, and this
  // action's time stays on the clock.
  if (pendingState_ != kNoState) return true;
  // The surplus goes to the next action: a clock of 1.3 at an action due at 1.0 leaves 0.3, so
  // long frames do not make the script drift.
  scriptClock_ = scriptClock_ - t;
  // A hook may have ended the list during the action, and that mark must not be advanced.
  if (actionIndex_ != kListEnded) actionIndex_ = static_cast<int16_t>(actionIndex_ + 1);
  if (actionIndex_ >= count) OnListEnd(GetState());
  return stop;
}

void CombatEntity::PlayAnimation(const ScriptAction& action, bool crossFade) {
  engine::Transform* child = transform()->Find(action.GetText(ScriptKeys::Name));
  const std::string& clip = action.GetText(ScriptKeys::Clip);
  if (child == nullptr) return;
  auto* animation = child->gameObject()->GetComponent<engine::Animation>();
  // The clip has to exist in the animation component even for units that play through the baked
  // renderer below.
  if (animation == nullptr || (*animation)[clip] == nullptr) return;
  if (category == kCategoryUnit) {
    const auto* unit = dynamic_cast<const BattleUnit*>(this);
    const SensorKind kind = unit != nullptr ? unit->kind : SensorKind::Default;
    if (BakedAnimationRenderer::IsBakeableKind(kind)) {
      // Unit models play through their animator.
      auto* animator = child->gameObject()->GetComponent<BakedAnimationRenderer>();
      // The renderer is added at the first use and found again afterwards. On this path a
      // cross-fade is played like a plain start.
      if (animator == nullptr) animator = child->gameObject()->AddComponent<BakedAnimationRenderer>();
      animator->PlayAnimation(clip);
      return;
    }
  }
  if (crossFade) {
    animation->CrossFade(clip);
  } else {
    animation->Play(clip);
  }
}

void CombatEntity::StopAnimation(const ScriptAction& action) {
  engine::Transform* child = transform()->Find(action.GetText(ScriptKeys::Name));
  if (child == nullptr) return;
  if (auto* animation = child->gameObject()->GetComponent<engine::Animation>()) animation->Stop();
}

void CombatEntity::ShowEffect(const ScriptAction& action) {
  if (!EffectsEnabled()) return;
  const std::string& name = action.GetText(ScriptKeys::Name);
  const ScriptValue* count = action.Find(ScriptKeys::Count);
  // The optional count is the least number of frames between two spawns of this effect; without it
  // there is no limit.
  const int32_t interval = count != nullptr ? std::get<int32_t>(*count) : 0;
  if (!CanSpawnEffect(name, interval)) return;

  const std::string& anchorText = action.GetText(ScriptKeys::Anchor);
  // Reuse is the default: a child of that name under the anchor is switched on again. With the
  // switch set, a new object is taken at each call.
  const bool reuse = !OptionalBool(action, ScriptKeys::Switch);
  const bool upright = anchorText == kAnchorUpright;
  engine::Transform* anchor =
      anchorText == kAnchorSelf || upright ? transform() : transform()->Find(anchorText);
  if (anchor == nullptr) return;
  if (reuse) {
    if (engine::Transform* existing = anchor->Find(name)) {
      existing->gameObject()->SetActive(true);
      return;
    }
  }
  engine::GameObject* obj = ObjectPool::Instance().Get(name);
  if (obj == nullptr) return;
  obj->transform()->SetPosition(anchor->position());
  // The upright anchor is the entity itself but ignores its rotation, so the effect stands
  // straight however the entity is turned.
  obj->transform()->SetRotation(upright ? engine::Quaternion::identity : anchor->rotation());
  // The lookup for reuse above and HideEffect both go by object name, so the pooled object must
  // carry exactly the script's name.
  obj->SetName(name);
  obj->transform()->SetParent(anchor, true);
}

void CombatEntity::HideEffect(const ScriptAction& action) {
  if (!EffectsEnabled()) return;
  const bool destroy = action.GetBool(ScriptKeys::Switch);
  const std::string& name = action.GetText(ScriptKeys::Name);
  std::vector<engine::GameObject*> descendants;
  // The whole tree is gathered before anything is destroyed, so removing objects cannot disturb
  // the walk. Matches at any depth are handled. A hidden effect can be shown again by ShowEffect,
  // a destroyed one has to come from the pool.
  CollectDescendants(transform(), descendants);
  for (engine::GameObject* go : descendants) {
    if (go->name() != name) continue;
    if (destroy) {
      engine::Object::Destroy(go);
    } else {
      go->SetActive(false);
    }
  }
}

void CombatEntity::PlayScriptSound(const ScriptAction& action) {
  if (!ScriptSoundsEnabled()) return;
  engine::AudioSource* source = GetView().Get();
  if (source == nullptr) {
    BattleLog::Debug("No sound source for the script sound of " + name());
    return;
  }
  SoundManager::Instance().Play(source, action.GetText(ScriptKeys::Name), true);
}

namespace {

ScriptTween ChildTween(const ScriptAction& action, ScriptTween::Kind kind, const char* word) {
  ScriptTween tween;
  tween.kind = kind;
  tween.name = word;
  tween.time = action.GetFloat(ScriptKeys::Duration);
  tween.loopType = action.GetInt16(ScriptKeys::LoopType);
  tween.easeType = action.GetInt16(ScriptKeys::Curve);
  tween.amount = action.GetVector3(ScriptKeys::Vector);
  tween.local = true;
  return tween;
}

void Randomise(const ScriptAction& action, ScriptTween& tween) {
  // In this use the key switches random amounts on. An amount of (0, 30, 0) then turns about y by
  // something between 0 and 30. The draw comes from RandomService and not from the battle
  // generator, so purely visual variation does not shift the draws a replay depends on.
  if (!OptionalBool(action, ScriptKeys::IsLocal)) return;
  RandomService& random = RandomService::Instance();
  tween.amount = {random.Range(0.0f, tween.amount.x), random.Range(0.0f, tween.amount.y),
                  random.Range(0.0f, tween.amount.z)};
}

void StartTween(engine::GameObject* target, const ScriptTween& tween) { tween.Start(target); }

}  // namespace

void CombatEntity::RotateChild(const ScriptAction& action) {
  engine::Transform* child = transform()->Find(action.GetText(ScriptKeys::Name));
  if (child == nullptr) return;
  ScriptTween tween = ChildTween(action, ScriptTween::Kind::RotateBy, "rotate");
  Randomise(action, tween);
  StartTween(child->gameObject(), tween);
  tweenStarted_ = true;
}

void CombatEntity::MoveChild(const ScriptAction& action) {
  engine::Transform* child = transform()->Find(action.GetText(ScriptKeys::Name));
  if (child == nullptr) return;
  ScriptTween tween = ChildTween(action, ScriptTween::Kind::MoveBy, "move");
  Randomise(action, tween);
  StartTween(child->gameObject(), tween);
  tweenStarted_ = true;
}

void CombatEntity::StopChildTweens(const ScriptAction& action) {
  engine::Transform* child = transform()->Find(action.GetText(ScriptKeys::Name));
  if (child == nullptr) return;
  TweenEngine::StopTweens(child->gameObject(), false);
}

namespace {
ScriptTween ShakeTween(const ScriptAction& action) {
  ScriptTween tween = ChildTween(action, ScriptTween::Kind::ShakePosition, "shake");
  // Loop type 2 is run as loop type 1 for shakes, for child objects and the camera alike.
  if (tween.loopType == 2) tween.loopType = 1;
  return tween;
}
}  // namespace

void CombatEntity::ShakeChild(const ScriptAction& action) {
  engine::Transform* child = transform()->Find(action.GetText(ScriptKeys::Name));
  if (child == nullptr) return;
  StartTween(child->gameObject(), ShakeTween(action));
  tweenStarted_ = true;
}

void CombatEntity::LookAtTarget(const ScriptAction& action) {
  engine::Transform* child = transform()->Find(action.GetText(ScriptKeys::Name));
  if (child == nullptr) return;
  CombatEntity* look = lookTargetEntity_.Get();
  // A present entity takes precedence over a fixed point. With neither, no tween starts and the
  // flag for ExitState stays as it was.
  const bool atEntity = lookAtEntity_ && BattleEntity::Present(look);
  if (!atEntity && !lookAtPoint_) return;
  ScriptTween tween;
  tween.kind = ScriptTween::Kind::LookTo;
  tween.name = "look";
  tween.time = action.GetFloat(ScriptKeys::Duration);
  tween.easeType = action.GetInt16(ScriptKeys::Curve);
  tween.local = false;
  const ScriptValue* mode = action.Find(ScriptKeys::Mode);
  if (mode == nullptr) {
    tween.axis = 2;
  } else {
    const int16_t m = std::get<int16_t>(*mode);
    // Modes 1 to 3 are taken as they are and others become 0, so 5 gives 0. A missing mode is
    // different: it means 2.
    tween.axis = m >= 1 && m <= 3 ? m : 0;
  }
  if (atEntity) {
    tween.lookTarget = look->transform();
  } else {
    tween.lookPoint = lookTargetPoint_;
  }
  StartTween(child->gameObject(), tween);
  tweenStarted_ = true;
}

void CombatEntity::ShakeCamera(const ScriptAction& action) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  // Entities share the one main camera, so a shake already running is left to finish and further
  // requests are dropped.
  if (ScriptTween::IsTweening(camera->gameObject())) return;
  StartTween(camera->gameObject(), ShakeTween(action));
}

void CombatEntity::SendScriptMessage(const ScriptAction& action) {
  const ScriptValue* v = action.Find(ScriptKeys::Name);
  if (v == nullptr) return;
  const std::string& message = std::get<std::string>(*v);
  if (message.empty() || !BattleWorld::Instance().messagesEnabled) return;
  SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
}

void CombatEntity::RandomWait(const ScriptAction& action) {
  const engine::Vector2 range = action.GetVector2(ScriptKeys::RandomRange);
  const Fixed min = Fixed::FromFloat(range.x);
  const Fixed max = Fixed::FromFloat(range.y);
  // Drawn from the battle's generator, so a replay waits the same.
  const Fixed w = min == max ? min : BattleRandom::RangeFixed(min, max);
  // Drives the clock back, so the next action comes later by that much. If 2 is drawn with no
  // surplus on the clock, the clock falls to -2 and an action with time 0.5 runs 2.5 seconds on.
  scriptClock_ = scriptClock_ - w;
}

void CombatEntity::ScriptChangeState(const ScriptAction& action) { ChangeState(action.GetInt16(ScriptKeys::Index)); }

void CombatEntity::ShowLootEffect(size_t resource) {
  if (lootEffectShown_.at(resource)) return;
  // Set before the prefab is looked up, so there is one attempt per resource even if the name is
  // empty or the spawn fails. The checked access above also guards the indexing that follows.
  lootEffectShown_[resource] = true;
  const std::string& prefab = lootEffectPrefabs[resource];
  if (prefab.empty()) return;
  engine::GameObject* effect = PrefabSpawner::SpawnBundle17(prefab);
  if (effect == nullptr) return;
  effect->transform()->SetParent(transform());
  effect->transform()->SetLocalPosition(engine::Vector3{});
  lootEffects_[resource] = engine::Ref<engine::GameObject>(effect);
}

// ---- views and markers ----

engine::GameObject* CombatEntity::AttachPooled(std::string_view name) {
  engine::GameObject* obj = ObjectPool::Instance().Get(name);
  if (obj == nullptr) return nullptr;
  obj->transform()->SetParent(transform(), false);
  obj->transform()->SetLocalPosition(engine::Vector3::zero);
  return obj;
}

void CombatEntity::AttachEffect(const std::string& name, Fixed duration, int32_t anchor) {
  if (name.empty() || anchor == kAnchorNone) return;
  engine::GameObject* obj = ObjectPool::Instance().Get(name);
  if (obj == nullptr) return;
  // Read before parenting: the position and rotation the pooled object comes with are reused as
  // local values, so they act as an offset from the entity.
  engine::Vector3 p = obj->transform()->position();
  if (anchor == kAnchorViewOffset) p = p + viewOffset_;
  if (anchor == kAnchorOverhead) {
    HealthBarView* bar = healthBar_.Get();
    // One unit above the health bar, or 3 if there is none: a bar at height 2.5 lifts the effect
    // by 3.5.
    p.y += bar != nullptr ? bar->transform()->localPosition().y + 1.0f : 3.0f;
  }
  const engine::Quaternion r = obj->transform()->rotation();
  obj->transform()->SetParent(transform(), false);
  obj->transform()->SetLocalPosition(p);
  obj->transform()->SetLocalRotation(r);
  // A duration of zero or less sets no timer, and the effect stays until something else removes
  // it.
  if (duration > Fixed::Zero) {
    holdFlag_ = false;
    engine::Object::Destroy(obj, duration.ToFloat());
  }
  RecordEffect(name, obj);
}

void CombatEntity::RecordEffect(const std::string& name, engine::GameObject* object) {
  std::vector<engine::Ref<engine::GameObject>>* list = effects_.find(name);
  if (list == nullptr) list = &effects_.insert_or_assign(name, std::vector<engine::Ref<engine::GameObject>>{}).first->second;
  // Showing the same effect twice keeps two references under one name, and TakeDamage goes through
  // them all at death.
  list->emplace_back(object);
}

void CombatEntity::ShowStatusMarker(const std::string& name) {
  if (name.empty() || statusMarker_) return;
  engine::GameObject* obj = ObjectPool::Instance().Get(name);
  if (obj == nullptr) return;
  // Placed in the world without a parent, so the marker does not follow the entity. A second call
  // does nothing while the first marker lives.
  obj->transform()->SetPosition(transform()->position());
  obj->transform()->SetRotation(engine::Quaternion::identity);
  statusMarker_ = obj;
}

void CombatEntity::HideStatusMarker() {
  if (engine::GameObject* marker = statusMarker_.Get()) engine::Object::Destroy(marker);
  statusMarker_.Reset();
}

void CombatEntity::ShowPing() {
  if (TransientMarker* marker = transientMarker_.Get()) {
    // A ping that still exists is shown again instead of adding another one.
    marker->Reshow();
    return;
  }
  engine::GameObject* obj = FixedMath::CreatePing();
  if (obj == nullptr) return;
  obj->transform()->SetParent(transform(), false);
  // Half the footprint width, at most 2.5: a width of 3 gives 1.5, a width of 8 gives 2.5.
  obj->transform()->SetLocalPosition({0.0f, std::min(static_cast<float>(footprintWidth_) * 0.5f, 2.5f), 0.0f});
  TransientMarker* marker = obj->GetComponent<TransientMarker>();
  if (marker == nullptr) marker = obj->AddComponent<TransientMarker>();
  transientMarker_ = marker;
}

void CombatEntity::SetPresentationView(EntityModelView* view) { presentationView_ = view; }

EntityModelView* CombatEntity::GetModelView() const {
  engine::GameObject* model = model_.Get();
  EntityModelView* view = model != nullptr ? model->GetComponent<EntityModelView>() : nullptr;
  // The view on the model wins; the separately set presentation view is the fallback and may
  // itself be null, so callers test the result.
  return view != nullptr ? view : presentationView_.Get();
}

void CombatEntity::SetHitTint(bool on) {
  EntityModelView* view = GetModelView();
  if (view == nullptr) return;
  if (on) {
    view->Tint(engine::Color(238.0f / 255.0f, 96.0f / 255.0f, 96.0f / 255.0f, 1.0f));
  } else {
    view->RestoreTint();
  }
}

void CombatEntity::ReplaceOverheadEffect() {
  engine::GameObject* obj = ObjectPool::Instance().Get(kOverheadEffectPrefab);
  if (obj == nullptr) return;
  // The old effect goes only after the pool has delivered a new one, so a failed request leaves
  // the old one in place. Removing it at once also keeps it from being found under that name
  // again.
  if (engine::Transform* old = transform()->Find(kOverheadChildName)) engine::Object::DestroyImmediate(old->gameObject());
  obj->transform()->SetParent(transform(), true);
  if (HealthBarView* bar = healthBar_.Get()) obj->transform()->SetLocalPosition(bar->transform()->localPosition());
}

void CombatEntity::ShowEffectMarker(size_t index) { AttachPooled(kEffectMarkerPrefabs.at(index)); }

void CombatEntity::SetModelPartsActive(bool active) {
  if (EntityModelView* view = GetModelView()) view->SetModelPartsActive(active);
}

void CombatEntity::ShowStateMarker(size_t index) {
  if (stateMarkers_.at(index)) return;
  // If the pool has nothing, the slot stays empty and the next call tries again.
  stateMarkers_[index] = AttachPooled(kStateMarkerPrefabs.at(index));
}

void CombatEntity::ShowFootprintMarker(size_t form) {
  if (footprintMarkers_[form]) return;
  // Step keeps the marker switched on and removes it at death, so an entity at rest has to be
  // woken.
  WakeStep();
  // Widths below 4 use the small form: 3 is small, 4 is already large.
  const bool small = Fixed::FromFloat(static_cast<float>(footprintWidth_)) < Fixed::FromRaw(4 * Fixed::kOneRaw);
  footprintMarkers_[form] = AttachPooled(small ? kSmallFootprintPrefab : kLargeFootprintPrefab);
}

void CombatEntity::HideFootprintMarker(size_t form) {
  if (engine::GameObject* marker = footprintMarkers_[form].Get()) engine::Object::Destroy(marker);
  footprintMarkers_[form].Reset();
}

void CombatEntity::SetStageFraction(Fixed fraction) {
  // Stored even when nothing can display it. The display on the model is preferred, then the one
  // on the presentation view.
  stageFraction_ = fraction;
  engine::GameObject* model = model_.Get();
  StageDisplay* display = model != nullptr ? model->GetComponent<StageDisplay>() : nullptr;
  if (display == nullptr && presentationView_) display = presentationView_->GetComponent<StageDisplay>();
  if (display != nullptr) {
    display->ShowStage(fraction.ToFloat());
  }
}

}  // namespace game
