#pragma once
// Shared test support of the abilities: a turret whose prefab names a
// structure, a cast through the registry and stepping an ability to its end.

#include <functional>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/units/ArmedStructure.h"

namespace game {

// The turret type's prefab with `structureName` as its structure, and that
// structure: a plain armed structure.
inline void RegisterTestTurret(const std::string& structureName) {
  engine::Prefabs::Register(std::string(AbilityRegistry::kPrefabFolder) +
                                *AbilityRegistry::GetAssetName(TurretAbility::kTypeId),
                            [structureName](engine::Transform* parent) {
                              engine::GameObject* root = engine::GameObject::Create("turret", parent);
                              root->AddComponent<TurretAbility>()->structurePrefabName = structureName;
                              // Its placement sound, a clip of our own.
                              root->AddComponent<engine::AudioSource>()->SetClip(
                                  engine::AudioClip::Create("turret_placed", 1.0f));
                              return root;
                            });
  engine::Prefabs::Register(std::string(TurretAbility::kStructureFolder) + structureName,
                            [](engine::Transform* parent) {
                              engine::GameObject* go = engine::GameObject::Create("structure", parent);
                              go->SetActive(false);
                              go->AddComponent<ArmedStructure>();
                              go->SetActive(true);
                              return go;
                            });
}

// The ability a cast of the type at level 1 made, as T; null when none was.
template <class T>
T* CastAbility(int32_t type, CombatEntity* caster, FixedVector point) {
  AbilityRegistry::Instance().Activate(type, 1, point, caster);
  const auto& active = AbilityRegistry::Instance().GetActive();
  return active.empty() ? nullptr : dynamic_cast<T*>(active.back().Get());
}

// Runs `tick` until the ability is gone: the number of ticks, or -1 past
// the limit. `each` sees every tick's number.
template <class T>
int TicksUntilEnded(T* ability, int limit, const std::function<void()>& tick,
                    const std::function<void(int)>& each = {}) {
  const engine::Ref<T> alive(ability);
  for (int i = 1; i <= limit; ++i) {
    tick();
    if (each) each(i);
    if (!alive) return i;
  }
  return -1;
}

}  // namespace game
