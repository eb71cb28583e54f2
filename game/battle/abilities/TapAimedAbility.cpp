#include "game/battle/abilities/TapAimedAbility.h"

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/CasterBuffAbility.h"
#include "game/battle/abilities/ChainLightningAbility.h"
#include "game/battle/abilities/DecoySummonAbility.h"
#include "game/battle/abilities/EmpoweredAttackAbility.h"
#include "game/battle/abilities/FighterSummonAbility.h"
#include "game/battle/abilities/RevealAbility.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/abilities/UnitSummonAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleHost.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataEntry.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/ObjectPool.h"

namespace game {

namespace {

// The type's prefab: its component, then what `setUp` adds to it.
template <class T>
void RegisterType(int32_t typeId, void (*setUp)(T&) = nullptr) {
  const auto name = AbilityRegistry::GetAssetName(typeId);
  if (!name) return;
  engine::Prefabs::Register(std::string(AbilityRegistry::kPrefabFolder) + *name, [setUp](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ability", parent);
    T* ability = root->AddComponent<T>();
    if (setUp != nullptr) setUp(*ability);
    return root;
  });
}

}  // namespace

void TapAimedAbility::RegisterPrefabs() {
  RegisterType<EmpoweredAttackAbility>(EmpoweredAttackAbility::kTypeId);
  RegisterType<TurretAbility>(TurretAbility::kTypeId, &TurretAbility::SetUpPrefab);
  RegisterType<CasterBuffAbility>(CasterBuffAbility::kTypeId);
  RegisterType<RevealAbility>(RevealAbility::kTypeId, &RevealAbility::SetUpPrefab);
  RegisterType<FighterSummonAbility>(FighterSummonAbility::kTypeId);
  RegisterType<DecoySummonAbility>(DecoySummonAbility::kTypeId);
  RegisterType<UnitSummonAbility>(UnitSummonAbility::kTypeId);
  RegisterType<ChainLightningAbility>(ChainLightningAbility::kTypeId);
}

const CombatDataLevel* TapAimedAbility::LevelRow() const {
  const CombatDataEntry* data = CombatDataRegistry::Instance().Find(typeId);
  return data != nullptr ? data->FindLevelEntry(level) : nullptr;
}

bool TapAimedAbility::CasterLost() const { return !BattleEntity::Present(caster.Get()); }

bool TapAimedAbility::CasterDown() const {
  CombatEntity* c = caster.Get();
  return BattleEntity::Present(c) && c->GetHealth() <= Fixed::Zero;
}

void TapAimedAbility::End() { AbilityRegistry::Instance().EndAbility(this); }

engine::GameObject* TapAimedAbility::PlaceEffect(const std::string& name, const engine::Vector3& point,
                                                 engine::GameObject* parent) {
  engine::GameObject* effect = ObjectPool::Instance().Get(name);
  if (effect == nullptr || !engine::Ref<engine::GameObject>(effect)) return nullptr;
  if (parent != nullptr) effect->transform()->SetParent(parent->transform());
  effect->transform()->SetPosition(point);
  effect->transform()->SetRotation(engine::Quaternion::identity);
  return effect;
}

void TapAimedAbility::PlaySound(const std::string& name) {
  if (name.empty()) return;
  BattleHost::Current().PlaySound(name);
}

engine::Vector3 TapAimedAbility::GroundPosition(FixedVector point) {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  return root != nullptr ? root->TransformPoint(point.ToVector3()) : point.ToVector3();
}

BattleUnit* TapAimedAbility::SpawnSummon(int32_t unitType, int32_t unitLevel, int32_t& replayId) const {
  engine::Transform* root = BattleSettings::MapRoot.Get();
  const engine::Vector3 local = root != nullptr ? root->InverseTransformPoint(targetWorldPosition) : targetWorldPosition;
  engine::GameObject* go = BattleHost::Current().SpawnAbilityUnit(unitType, unitLevel, local.x, local.z);
  if (go == nullptr) {
    // The live spawn took this id from the same counter.
    if (BattleCommandLog::Instance().IsReplaying()) replayId = AbilityRegistry::Instance().spawnCounter++;
    return nullptr;
  }
  return go->GetComponent<BattleUnit>();
}

BattleUnit* TapAimedAbility::FindReplayedUnit(int32_t id) {
  auto* unit = dynamic_cast<BattleUnit*>(BattleCommandLog::Instance().FindReplayUnit(id));
  return BattleEntity::Present(unit) ? unit : nullptr;
}

void TapAimedAbility::RemoveFromBattle(BattleUnit& unit) {
  unit.Unregister();
  engine::Object::DestroyImmediate(unit.gameObject());
}

}  // namespace game
