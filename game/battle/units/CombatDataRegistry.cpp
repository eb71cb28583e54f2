#include "game/battle/units/CombatDataRegistry.h"

#include <vector>

#include "game/battle/core/AuraStatEffect.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/DamageModifierEffect.h"
#include "game/battle/core/ZoneStatEffect.h"
#include "game/battle/units/CombatEntity.h"

namespace game {

bool CombatDataRegistry::unitScreenMode = false;

namespace {
CombatDataRegistry*& Slot() {
  static CombatDataRegistry* instance = nullptr;
  return instance;
}
bool IsDispatchMode(int32_t mode, std::initializer_list<int32_t> modes) {
  for (int32_t m : modes) {
    if (m == mode) return true;
  }
  return false;
}
}  // namespace

CombatDataRegistry& CombatDataRegistry::Instance() {
  CombatDataRegistry*& slot = Slot();
  if (slot == nullptr) {
    slot = new CombatDataRegistry();
    BattleWorld::Instance().SetEffectsUpdate([] { CombatDataRegistry::Instance().UpdateEffects(); });
  }
  return *slot;
}

void CombatDataRegistry::ResetForTesting() {
  delete Slot();
  Slot() = nullptr;
  unitScreenMode = false;
  Instance();
}

CombatDataEntry* CombatDataRegistry::Find(int32_t id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : it->second.get();
}

std::shared_ptr<StatEffect> CombatDataRegistry::CreateEffect(CombatEntity* source, CombatDataEntry* entry,
                                                             int32_t levelId) {
  ++effectCounter_;
  std::shared_ptr<const CombatDataEntry> held;
  if (entry != nullptr) {
    auto it = entries_.find(entry->Id);
    // An entry outside the registry (built at run time) is held without
    // ownership; its creator keeps it.
    held = (it != entries_.end() && it->second.get() == entry)
               ? std::shared_ptr<const CombatDataEntry>(it->second)
               : std::shared_ptr<const CombatDataEntry>(std::shared_ptr<const CombatDataEntry>(), entry);
  }
  std::shared_ptr<StatEffect> effect;
  const int32_t id = entry ? entry->Id : 0;
  if (id == 108) {
    effect = std::make_shared<AuraStatEffect>(effectCounter_, held, levelId, source);
  } else if (id == 147) {
    effect = std::make_shared<ZoneStatEffect>(effectCounter_, held, levelId, source);
  } else {
    effect = std::make_shared<StatEffect>(effectCounter_, held, levelId, source);
  }
  effects_[effectCounter_] = effect;
  return effect;
}

std::shared_ptr<DamageModifierEffect> CombatDataRegistry::CreateModifierEffect(Fixed taken, Fixed bonus) {
  ++effectCounter_;
  auto effect = std::make_shared<DamageModifierEffect>(effectCounter_, taken, bonus);
  effects_[effectCounter_] = effect;
  return effect;
}

void CombatDataRegistry::StoreEffect(std::shared_ptr<StatEffect> effect) {
  if (effect) effects_[effect->GetId()] = std::move(effect);
}

void CombatDataRegistry::UpdateEffects() {
  if (effects_.empty()) return;
  // A copy first: an update may create or end effects.
  std::vector<std::shared_ptr<StatEffect>> current;
  current.reserve(effects_.size());
  for (const auto& [id, effect] : effects_) current.push_back(effect);
  for (const auto& effect : current) {
    effect->Update();
    if (!effect->IsActive()) effects_.erase(effect->GetId());
  }
}

void CombatDataRegistry::Clear() {
  SelectedEntity = nullptr;
  effects_.clear();
}

void CombatDataRegistry::ApplyAround(CombatEntity* source, int32_t id, const std::string& effectName, int32_t anchor,
                                     int32_t levelId) {
  CombatDataEntry* entry = Find(id);
  if (entry == nullptr || !IsDispatchMode(entry->TargetMode, {1, 2, 14, 16})) return;
  entry->ApplyAround(source, effectName, anchor, levelId);
}

void CombatDataRegistry::ApplyToTarget(CombatEntity* source, CombatEntity* target, int32_t id,
                                       const std::string& effectName, int32_t anchor, int32_t levelId) {
  if (!unitScreenMode && (!BattleEntity::Present(source) || !BattleEntity::Present(target) || id == 0)) return;
  CombatDataEntry* entry = Find(id);
  if (entry == nullptr || !IsDispatchMode(entry->TargetMode, {4, 5, 6, 15})) return;
  entry->ApplyToTarget(source, target, effectName, anchor, levelId);
}

void CombatDataRegistry::ApplyToTargetUnsourced(CombatEntity* target, int32_t id, const std::string& effectName,
                                                int32_t anchor, int32_t levelId) {
  if (CombatDataEntry* entry = Find(id)) entry->ApplyToTarget(nullptr, target, effectName, anchor, levelId);
}

void CombatDataRegistry::ApplyAtPoint(CombatEntity* source, FixedVector point, int32_t id,
                                      const std::string& effectName, int32_t anchor, int32_t levelId) {
  if (!unitScreenMode && (!BattleEntity::Present(source) || id == 0)) return;
  CombatDataEntry* entry = Find(id);
  if (entry == nullptr || !IsDispatchMode(entry->TargetMode, {3, 7, 8, 9, 10, 11, 12, 13})) return;
  entry->ApplyAtPoint(source, point, effectName, anchor, levelId);
}

Fixed CombatDataRegistry::GetLevelDuration(int32_t id, int32_t levelId) const {
  const CombatDataEntry* entry = Find(id);
  if (entry == nullptr || entry->Kind != 1) return Fixed::Zero;
  const CombatDataLevel* level = entry->FindLevelEntry(levelId);
  return level ? level->Duration : Fixed::Zero;
}

}  // namespace game
