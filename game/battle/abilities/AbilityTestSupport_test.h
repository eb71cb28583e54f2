#pragma once
// Shared test support of the abilities: a turret whose prefab names a
// structure.

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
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

}  // namespace game
