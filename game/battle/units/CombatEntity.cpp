#include "game/battle/units/CombatEntity.h"

#include <algorithm>

#include "engine/media/AudioSource.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleServices.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/HealthBarView.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/core/GraphicsSettings.h"

namespace game {

namespace {

constexpr Fixed kOne = Fixed::FromRaw(Fixed::kOneRaw);

bool EffectsEnabled() { return GraphicsSettings::Instance().IsBattleEffectsShown(); }

bool IsAbilityEffect(const StatEffect* e) { return dynamic_cast<const AbilityEffect*>(e) != nullptr; }

// (1.0 + amount / 100) * value, the percentage form of ability buffs.
Fixed Percent(Fixed amount, Fixed value) {
  return Fixed::Multiply(kOne + Fixed::DivideByFloat(amount, 100.0f), value);
}

}  // namespace

CombatEntity::CombatEntity() {
  RegisterMessage(kDamageMessage, [this](const engine::MessageArg& arg) {
    if (const auto* message = std::any_cast<DamageMessage>(&arg)) TakeDamage(*message);
  });
}

// ---- life cycle ----

void CombatEntity::OnStart() {
  BattleEntity::OnStart();
  health_ = maxHealth_;
  shield_ = maxShield_;

  BattleServices& services = BattleServices::Instance();
  engine::Transform* own = transform();
  engine::Transform* anchor = own->Find(kHealthBarAnchorName);
  if (anchor != nullptr && services.GetMode() != 0 && services.createHealthBar) {
    if (engine::GameObject* bar = services.createHealthBar()) {
      bar->transform()->SetParent(own, false);
      bar->transform()->SetLocalPosition(anchor->localPosition());
      healthBar_ = bar->GetComponent<HealthBarView>();
      const int32_t t = typeId_;
      if (healthBar_ && category == 3 && (t == 6 || t == 8 || t == 13 || t == 18)) healthBar_->displayValue = 1.0f;
    }
  }
  if (!BattleSettings::ShieldsEnabled) {
    maxShield_ = Fixed::Zero;
    shield_ = Fixed::Zero;
  }

  if (GetState() == kNoState) ChangeState(0);

  if (category == 1 || category == 2 || category == 6 || category == 7) {
    if (auto* prefabCollider = GetComponent<engine::Collider>()) prefabCollider->SetEnabled(false);
    auto* box = gameObject()->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(false);
    box->SetCenter({0.0f, 0.1f, 0.0f});
    box->SetSize({static_cast<float>(footprintWidth_), 0.2f, static_cast<float>(footprintDepth_)});
  }
  ready_ = true;
}

void CombatEntity::Step() {
  BattleEntity::Step();
  if (BattleWorld::Instance().stopped) return;
  scriptClock_ = scriptClock_ + BattleClock::GetDeltaTime();
  bool anyMarker = false;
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
  if (source != nullptr && BattleServices::Instance().stopSound) BattleServices::Instance().stopSound(source);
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
  if (runningScript_) {
    pendingState_ = newState;
    return;
  }
  BattleEntity::ChangeState(newState);
}

void CombatEntity::ExitState(int32_t newState) {
  BattleEntity::ExitState(newState);
  BattleServices& services = BattleServices::Instance();
  if (newState == kStateDead) {
    RaiseEvent(1);
    if (services.destroyIndicator) services.destroyIndicator(*this);
  }
  if (tweenStarted_) {
    if (services.stopTweens) services.stopTweens(gameObject(), true);
    tweenStarted_ = false;
  }
}

void CombatEntity::EnterState() {
  BattleEntity::EnterState();
  scriptClock_ = Fixed::Zero;
  actionIndex_ = 0;
  overrideActive_ = false;
  overrideList_.reset();
}

// ---- health and shield ----

void CombatEntity::RemoveHealthAmount() {
  maxHealth_ = maxHealth_ - healthBuffAmount_;
  health_ = health_ - healthBuffAmount_;
  if (Fixed::LessThanFloat(health_, 0.0f)) health_ = Fixed::Zero;
  if (Fixed::LessThanFloat(maxHealth_, 0.0f)) maxHealth_ = Fixed::Zero;
  if (health_ >= maxHealth_) health_ = maxHealth_;
}

void CombatEntity::RemoveShieldAmount() {
  maxShield_ = maxShield_ - shieldBuffAmount_;
  shield_ = shield_ - shieldBuffAmount_;
  if (Fixed::LessThanFloat(shield_, 0.0f)) shield_ = Fixed::Zero;
  if (Fixed::LessThanFloat(maxShield_, 0.0f)) maxShield_ = Fixed::Zero;
  if (shield_ >= maxShield_) shield_ = maxShield_;
}

Fixed CombatEntity::GetHealth() {
  const auto it = buffs_.find(3);
  if (it != buffs_.end() && !it->second->IsActive()) {
    RemoveHealthAmount();
    buffs_.erase(it);
  }
  return health_;
}

Fixed CombatEntity::GetMaxShield() const { return BattleSettings::ShieldsEnabled ? maxShield_ : Fixed::Zero; }

void CombatEntity::SetMaxShield(Fixed v) {
  if (BattleSettings::ShieldsEnabled) maxShield_ = v;
}

void CombatEntity::SetShield(Fixed v) {
  if (BattleSettings::ShieldsEnabled) shield_ = v;
}

Fixed CombatEntity::GetShield() {
  if (!BattleSettings::ShieldsEnabled) return Fixed::Zero;
  const auto it = buffs_.find(5);
  if (it != buffs_.end() && !it->second->IsActive()) {
    RemoveShieldAmount();
    buffs_.erase(it);
  }
  return shield_;
}

void CombatEntity::RefreshHealthBar() {
  HealthBarView* bar = healthBar_.Get();
  if (bar == nullptr) return;
  const float s = maxShield_ == Fixed::Zero ? 0.0f : Fixed::Divide(shield_, maxShield_).ToFloat();
  const float h = Fixed::Divide(health_, maxHealth_).ToFloat();
  bar->Show(s, h);
}

void CombatEntity::RefreshHealthBarAfterDamage() {
  RaiseEvent(0);
  RefreshHealthBar();
}

// ---- buffs ----

void CombatEntity::SetBuff(int32_t key, std::shared_ptr<StatEffect> buff) {
  const bool replacing = buffs_.contains(key);
  StatEffect* stored = buff.get();
  buffs_[key] = std::move(buff);
  if (key == 3 || key == 4) {
    if (replacing) RemoveHealthAmount();
    const Fixed amount = stored->GetAmount(maxHealth_);
    maxHealth_ = maxHealth_ + amount;
    health_ = health_ + amount;
    healthBuffAmount_ = amount;
    RefreshHealthBar();
  } else if (key == 5 && BattleSettings::ShieldsEnabled) {
    if (replacing) RemoveShieldAmount();
    const Fixed amount = stored->GetAmount(maxShield_);
    maxShield_ = maxShield_ + amount;
    shield_ = shield_ + amount;
    shieldBuffAmount_ = amount;
    RefreshHealthBar();
  }
}

StatEffect* CombatEntity::GetBuff(int32_t key) const {
  const auto it = buffs_.find(key);
  return it == buffs_.end() ? nullptr : it->second.get();
}

void CombatEntity::RemoveBuff(int32_t key) { buffs_.erase(key); }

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
  StatEffect* b = ActiveBuff(1);
  if (b == nullptr) return value;
  if (IsAbilityEffect(b)) return Percent(b->GetAmount(Fixed::Zero), value);
  return b->Apply(value);
}

Fixed CombatEntity::ApplyBuff6(Fixed value) {
  const auto it = buffs_.find(6);
  if (it == buffs_.end()) return value;
  // The amount is taken before the active test.
  const Fixed amount = it->second->GetAmount(Fixed::Zero);
  if (!it->second->IsActive()) {
    buffs_.erase(it);
    return value;
  }
  if (IsAbilityEffect(it->second.get())) return Percent(amount, value);
  return value + amount;
}

bool CombatEntity::IsDisabled() {
  if (ActiveBuff(10) != nullptr) return true;
  return disabled_;
}

Fixed CombatEntity::GetBuffedEvasion() {
  StatEffect* b = ActiveBuff(11);
  return b == nullptr ? evasion_ : evasion_ + b->GetAmount(evasion_);
}

Fixed CombatEntity::ApplyBuff13(Fixed value) {
  StatEffect* b = ActiveBuff(13);
  if (b == nullptr) return value;
  return value + b->GetAmount(IsAbilityEffect(b) ? Fixed::Zero : value);
}

Fixed CombatEntity::ApplyBuff12Or18(Fixed value) {
  if (StatEffect* b = ActiveBuff(12)) return value + b->GetAmount(IsAbilityEffect(b) ? Fixed::Zero : value);
  StatEffect* b = ActiveBuff(18);
  if (b == nullptr) return value;
  // An ability effect under key 18 lowers the hit value.
  if (IsAbilityEffect(b)) return value - b->GetAmount(Fixed::Zero);
  return value + b->GetAmount(value);
}

// ---- damage ----

float CombatEntity::ArmourMultiplier(int32_t k, int32_t a, bool shielded) {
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
  if (category == 3 && typeId_ == 17 && state != 5) return;
  if (category == 3 && typeId_ == 16) return;
  if (state == kStateDead) return;
  if (buffs_.contains(16)) return;  // invulnerable, active or not, until removed

  const Fixed h = GetHealth();
  const Fixed s = GetShield();

  Fixed d = message.amount;
  if (StatEffect* reduction = ActiveBuff(8)) {
    const Fixed amount8 = reduction->GetAmount(Fixed::Zero);
    d = Fixed::Multiply(kOne - Fixed::Multiply(Fixed::FromFloat(0.01f), amount8), message.amount);
  }

  BattleServices& services = BattleServices::Instance();
  if (EffectsEnabled() && services.showHitEffect) {
    services.showHitEffect(*this, message.hitEffectName, message.hitEffectPriority, !message.detachHitEffect);
  }

  if (GetLinkedObject() && !damageableWhileLinked_) return;

  const int32_t k = message.damageKind;
  const int32_t a = armourClass_;
  const bool shielded = s > Fixed::Zero;
  float m = ArmourMultiplier(k, a, shielded);
  if (const auto row = services.GetDamageKindRow(k)) {
    if (a == 0) m = row->armourClass0Multiplier;
    if (a == 1) m = row->armourClass1Multiplier;
  }
  Fixed c = Fixed::MultiplyByFloat(d, m);

  // Vulnerability, while the key is present at all.
  const StatEffect* vulnerability = GetBuff(17);
  const Fixed g = vulnerability != nullptr ? vulnerability->GetAmount(Fixed::Zero) : Fixed::Zero;
  if (vulnerability != nullptr) c = c + Fixed::DivideByFloat(Fixed::Multiply(c, g), 100.0f);

  if (shielded && k != 3) {
    if (shield_ <= c) {
      Fixed f = c - shield_;
      shield_ = Fixed::Zero;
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
    if (log.IsReplaying()) {
      // Deaths in a replay come only from the recorded death records.
      health_ = kOne;
    } else {
      ChangeState(kStateDead);
      if (log.IsRecording()) RecordDeath();
      if (GetState() == kStateDead) {
        if (services.removePathLine) services.removePathLine(gameObject());
        if (category == 6) ReleaseUnitsOnWall();
      }
      for (auto& [name, objects] : effects_) {
        for (auto& object : objects) {
          if (engine::GameObject* o = object.Get()) o->SetActive(false);
        }
      }
      effects_.clear();
    }
  }

  if (Fixed::NotEqualsInt(c, 0)) RefreshHealthBarAfterDamage();
}

void CombatEntity::ReleaseUnitsOnWall() {
  BattleWorld::SensorList& targets = BattleWorld::Instance().GetSide2Targets();
  auto isLiveWall = [](const CombatEntity* e) { return BattleEntity::Present(e) && e->GetCategory() == 6; };
  for (size_t i = 0; i < targets.size(); ++i) {
    auto* unit = dynamic_cast<BattleUnit*>(targets[i]->Entity());
    if (!BattleEntity::Present(unit)) continue;
    const int32_t s = unit->GetState();
    if ((s == 5 && isLiveWall(unit->GetSensorTarget())) || (s == 1 && isLiveWall(unit->GetSensorSightedTarget()))) {
      unit->ChangeState(7);
    }
  }
}

void CombatEntity::RecordDeath() {
  BattleCommandLog& log = BattleCommandLog::Instance();
  if (category == 1 || category == 6 || dynamic_cast<ArmedStructure*>(this) != nullptr) {
    log.RecordKillStructure(id_);
  } else {
    log.RecordKillEntity(id_);
  }
}

// ---- events ----

CombatEntity::HandlerRef CombatEntity::AddEventHandler(int32_t key, Handler handler) {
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
  if (found != list.end()) list.erase(found);
}

void CombatEntity::ClearEventHandlers(int32_t key) {
  const auto it = eventHandlers_.find(key);
  if (it != eventHandlers_.end()) it->second.clear();
}

void CombatEntity::CopyEventHandlers(int32_t key, const CombatEntity& other) {
  const auto it = other.eventHandlers_.find(key);
  if (it == other.eventHandlers_.end()) return;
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

void CombatEntity::RunScript() {
  runningScript_ = true;
  runningScript_ = false;
  if (pendingState_ != kNoState) {
    ChangeState(pendingState_);
    pendingState_ = kNoState;
  }
  AfterScript();
}

}  // namespace game
