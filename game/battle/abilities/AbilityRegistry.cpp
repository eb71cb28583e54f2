#include "game/battle/abilities/AbilityRegistry.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/log/Debug.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityMarker.h"
#include "game/battle/core/Battle.h"
#include "game/battle/abilities/BattleAbility.h"
#include "game/battle/abilities/ChainLightningAbility.h"
#include "game/battle/abilities/KeepOnAbilityReset.h"
#include "game/battle/abilities/UnitSummonAbility.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/ScriptTween.h"
#include "game/battle/core/TargetSensor.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ModelRegistry.h"
#include "game/core/ObjectPool.h"
#include "game/tween/TweenEngine.h"
#include "game/battle/core/BattleViewEvents.h"

namespace game {

namespace {

bool IsThrottled(int32_t typeId) { return typeId == 111 || typeId == 112 || typeId == 129 || typeId == 156; }

// Types a replay casts through commands of their own, not through command 8.
bool ReplaysOwnCommands(int32_t typeId) {
  switch (typeId) {
    case 103: case 104: case 117: case 122: case 127: case 145:
    case 148: case 153: case 154: case 157: case 161:
      return true;
    default:
      return false;
  }
}

// Replayed type that is cast on every seeker structure at the point.
constexpr int32_t kEntityReplayType = 132;

const std::map<int32_t, std::string>& AssetNames() {
  // Types sharing a prefab: 121 and 124, 123 and 135, 129 and 156.
  static const std::map<int32_t, std::string> names = [] {
    std::map<int32_t, std::string> m;
    for (int32_t id : {103, 104, 106, 107, 111, 112, 117, 121, 122, 123, 125, 126, 127, 129, 130, 131, 132, 133, 134,
                       136, 138, 143, 144, 145, 148, 149, 150, 151, 152, 153, 154, 155, 157, 158, 159, 160, 161, 200}) {
      m[id] = "ability_" + std::to_string(id);
    }
    m[124] = m[121];
    m[135] = m[123];
    m[156] = m[129];
    return m;
  }();
  return names;
}

// The live caster of that battle id, first in creation order. Units and
// commanders share ids with structures, so a unit of the id comes first.
CombatEntity* FindCaster(int64_t id) {
  CombatEntity* other = nullptr;
  for (BattleEntity* e : BattleEntity::AllEntities()) {
    auto* combat = dynamic_cast<CombatEntity*>(e);
    if (combat == nullptr || !BattleEntity::Present(combat) || combat->GetId() != id) continue;
    if (dynamic_cast<BattleUnit*>(combat) != nullptr) return combat;
    if (other == nullptr) other = combat;
  }
  return other;
}

bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void AbilityRegistry::Model::Reset() { AbilityRegistry::Instance().DestroyAll(); }

AbilityRegistry& AbilityRegistry::Instance() {
  // One entry in the model list for the process, listed on first use; its
  // reset reaches the registry of the thread that resets.
  static Model* const model = [] {
    auto* m = new Model();
    ModelRegistry::Register(m);
    return m;
  }();
  (void)model;
  return Battle::Current().abilities();
}

BattleAbility* AbilityRegistry::LoadPrefabAbility(int32_t typeId) {
  const auto name = GetAssetName(typeId);
  engine::GameObject* prefab = name ? engine::Resources::Load<engine::GameObject>(kPrefabFolder + *name) : nullptr;
  return prefab != nullptr ? prefab->GetComponent<BattleAbility>() : nullptr;
}

std::optional<std::string> AbilityRegistry::GetAssetName(int32_t typeId) {
  const auto& names = AssetNames();
  auto it = names.find(typeId);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// ---- activation ----

BattleAbility* AbilityRegistry::Create(int32_t typeId, int32_t level, CombatEntity* caster) {
  const std::optional<std::string> name = GetAssetName(typeId);
  if (!name) {
    engine::Debug::LogWarning("Unknown ability type " + std::to_string(typeId) + " refused");
    return nullptr;
  }
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kPrefabFolder + *name);
  if (!prefab) return nullptr;
  engine::GameObject* instance = engine::Instantiate(prefab);
  BattleAbility* ability = instance ? instance->GetComponent<BattleAbility>() : nullptr;
  if (!ability) {
    // The instance stays, as it always did; only the log line marks it.
    engine::Debug::Log("Ability prefab without an ability component: " + *name);
    return nullptr;
  }
  ability->Init(typeId, level, caster);
  return ability;
}

void AbilityRegistry::Enter(BattleAbility* ability) {
  active.emplace_back(ability);
  if (BattleEntity::simulationRunning) ability->Begin();
}

void AbilityRegistry::Activate(int32_t typeId, int32_t level, FixedVector point, CombatEntity* caster) {
  if (IsThrottled(typeId)) {
    // Battle time, so that a replay throttles exactly as the recording did.
    const Fixed now = BattleClock::GetTime();
    if (now - lastThrottledUse <= kThrottleSeconds) return;
    lastThrottledUse = now;
  }
  BattleCommandLog::Instance().RecordAbility(typeId, level, point, caster);
  BattleAbility* ability = Create(typeId, level, caster);
  if (!ability) return;
  ability->SetTargetPoint(point);
  Enter(ability);
}

void AbilityRegistry::ActivateAt(int32_t typeId, int32_t level, const engine::Vector3& worldPoint,
                                 CombatEntity* caster) {
  Activate(typeId, level, FixedVector::FromVector3(worldPoint), caster);
}

void AbilityRegistry::ActivateOnEntity(int32_t typeId, int32_t level, BattleEntity* entity, CombatEntity* caster) {
  if (entity == nullptr) {
    engine::Debug::LogError("Ability cast on no entity, type " + std::to_string(typeId));
    return;
  }
  BattleCommandLog::Instance().RecordAbility(typeId, level, entity->GetPosition(), caster);
  BattleAbility* ability = Create(typeId, level, caster);
  if (!ability) return;
  ability->SetTargetEntity(entity);
  Enter(ability);
}

bool AbilityRegistry::ReplayRecord(const CommandRecord& record) {
  // The record comes from a battle report: check its shape before use.
  if (record.size() != 7 || record[1] != static_cast<int64_t>(CommandCode::Ability) || !FitsInt32(record[2]) ||
      !FitsInt32(record[3])) {
    engine::Debug::LogError("Malformed ability record refused");
    return false;
  }
  const auto typeId = static_cast<int32_t>(record[2]);
  const auto level = static_cast<int32_t>(record[3]);
  const FixedVector point{Fixed::FromRaw(record[4]), Fixed::FromRaw(record[5])};
  if (!GetAssetName(typeId)) {
    engine::Debug::LogError("Ability record of unknown type " + std::to_string(typeId) + " refused");
    return false;
  }
  if (ReplaysOwnCommands(typeId)) return true;
  CombatEntity* caster = record[6] == -1 ? nullptr : FindCaster(record[6]);
  if (typeId == kEntityReplayType) {
    const Fixed range = Fixed::FromRaw(Fixed::kOneRaw);
    const Fixed rangeSquared = Fixed::Multiply(range, range);
    // A snapshot of the entities: activations may change the list.
    std::vector<engine::Ref<CombatEntity>> hits;
    for (const auto& sensor : BattleWorld::Instance().GetCategory2Sensors()) {
      CombatEntity* e = sensor ? sensor->Entity() : nullptr;
      if (e && FixedMath::Instance().WithinRange(point.x, point.y, e->GetPosition().x, e->GetPosition().y, range,
                                                 rangeSquared)) {
        hits.emplace_back(e);
      }
    }
    for (const auto& e : hits) {
      if (CombatEntity* target = e.Get()) ActivateOnEntity(typeId, level, target, caster);
    }
    return true;
  }
  Activate(typeId, level, point, caster);
  return true;
}

void AbilityRegistry::ForwardToType159(const std::string& attachName) {
  // By index against the live size: a chain never ends its ability.
  for (size_t i = 0; i < active.size(); ++i) {
    auto* chain = dynamic_cast<ChainLightningAbility*>(active[i].Get());
    if (chain != nullptr && chain->GetTypeId() == ChainLightningAbility::kTypeId) chain->OnCasterAttack(attachName);
  }
}

void AbilityRegistry::NotifyStrikeLanding(float x, float y, float z) {
  const engine::Vector3 point{x, y, z};
  // A snapshot: a landing may end its strike, which leaves the list, and the
  // strike after it must still hear of the landing.
  const std::vector<engine::Ref<BattleAbility>> strikes = active;
  for (const engine::Ref<BattleAbility>& ref : strikes) {
    BattleAbility* ability = ref.Get();
    if (ability != nullptr && ability->GetTypeId() == kCameraStrikeType) ability->OnStrikeLanding(point);
  }
}

// ---- stepping and ending ----

void AbilityRegistry::Update() {
  // Each live ability steps once a pass, in list order, also one cast in a
  // step of this pass. An ability ending in its step leaves the list at
  // once; the one that moves up into its place still steps in this pass, so
  // no ability's timers lose a step to another's end (a replay, whose list
  // lacks the abilities that replay through their own commands, would lose
  // other steps than the recording did).
  std::vector<engine::Ref<BattleAbility>> stepped;
  for (size_t i = 0; i < active.size();) {
    BattleAbility* ability = active[i].Get();
    const bool done = ability == nullptr || std::any_of(stepped.begin(), stepped.end(),
                                                        [ability](const auto& s) { return s.Get() == ability; });
    if (done) {
      ++i;
      continue;
    }
    stepped.emplace_back(ability);
    ability->Step();
    // Go on from the list's start: the step may have removed this ability
    // or others before it.
    i = 0;
  }
}

void AbilityRegistry::UpdateWhileWorldStopped() {
  for (size_t i = 0; i < active.size(); ++i) {
    BattleAbility* ability = active[i].Get();
    if (ability != nullptr && ability->StepsWhileWorldStopped()) ability->Step();
  }
}

void AbilityRegistry::Detach(BattleAbility* ability) {
  auto it = std::find_if(active.begin(), active.end(), [&](const auto& a) { return a.Get() == ability; });
  if (it != active.end()) active.erase(it);
  engine::Object::DestroyImmediate(ability->gameObject());
}

void AbilityRegistry::EndAbility(BattleAbility* ability) {
  if (ability == nullptr || !engine::Ref<BattleAbility>(ability)) return;
  if (dynamic_cast<UnitSummonAbility*>(ability) != nullptr) summonGuard = false;
  Detach(ability);
}

void AbilityRegistry::RemoveAbility(BattleAbility* ability) {
  if (ability == nullptr || !engine::Ref<BattleAbility>(ability)) return;
  Detach(ability);
}

void AbilityRegistry::Reset() {
  BattleViewEvents::Show(AbilityPanelsReleased{});
  AbilityMarker::Clear();
  // Destroying runs OnDestroy, which may end further abilities: walk a copy.
  const std::vector<engine::Ref<BattleAbility>> ending = active;
  for (const auto& ref : ending) {
    BattleAbility* ability = ref.Get();
    if (!ability || ability->gameObject()->GetComponent<KeepOnAbilityReset>()) continue;
    engine::Object::DestroyImmediate(ability->gameObject());
  }
  active.clear();
}

void AbilityRegistry::DestroyAll() {
  const std::vector<engine::Ref<BattleAbility>> ending = active;
  for (const auto& ref : ending) {
    if (BattleAbility* ability = ref.Get()) engine::Object::DestroyImmediate(ability->gameObject());
  }
  active.clear();
  effects.clear();
  AbilityMarker::Clear();
}

// ---- touch ----

bool AbilityRegistry::IsCapturingTouch() const {
  return std::any_of(active.begin(), active.end(), [](const auto& a) { return a && a->capturesTouch; });
}

void AbilityRegistry::DispatchTouch() {
  for (size_t i = 0; i < active.size(); ++i) {
    BattleAbility* ability = active[i].Get();
    if (ability && ability->capturesTouch) ability->HandleTouch();
  }
}

// ---- effects and tweens ----

void AbilityRegistry::ShakeObject(engine::Component* object, float time, const engine::Vector3& amount) {
  if (object == nullptr || !engine::Ref<engine::Component>(object)) return;
  engine::GameObject* go = object->gameObject();
  // An object that is already tweening is left alone.
  if (ScriptTween::IsTweening(go)) return;
  ScriptTween tween;
  tween.kind = ScriptTween::Kind::ShakePosition;
  tween.name = kShakeTweenName;
  tween.time = time;
  tween.loopType = 0;
  tween.easeType = 0;
  tween.amount = amount;
  tween.local = true;
  tween.Start(go);
}

void AbilityRegistry::PauseAllTweens() {
  TweenEngine::PauseAllTweens();
}

void AbilityRegistry::ResumeAllTweens() {
  TweenEngine::ResumeAllTweens();
}

engine::GameObject* AbilityRegistry::SpawnEffect(const std::string& name, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation) {
  engine::GameObject* effect = ObjectPool::Instance().Get(name);
  if (effect == nullptr || !engine::Ref<engine::GameObject>(effect)) return nullptr;
  effect->transform()->SetPosition(position);
  effect->transform()->SetRotation(rotation);
  effects.emplace_back(effect);
  return effect;
}

void AbilityRegistry::DestroyEffects() {
  for (const auto& ref : effects) {
    if (engine::GameObject* effect = ref.Get()) engine::Object::DestroyImmediate(effect);
  }
  effects.clear();
}

void AbilityRegistry::ResetToStart() {
  AbilityRegistry& r = Instance();
  r.DestroyAll();
  r.ResetIdCounters();
  r.summonGuard = false;
  r.modeValue = 0;
  r.lastThrottledUse = Fixed();
  // rally orders
  r.orderCounter = 0;
  r.class1Owner = 0;
  r.class23Owner = 0;
  BattleViewEvents::Show(AbilityPanelsReleased{});
}

}  // namespace game
