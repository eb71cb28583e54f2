#pragma once
// Shared test support of the abilities: the interface root their panels
// take materials from, and a turret whose prefab names a structure.

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

// The kit's default materials and an interface root with its camera.
inline void MakeAbilityInterfaceRoot() {
  KitMaterials::RegisterDefaults();
  engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
  uiRoot->SetActive(false);
  auto* uiCamera = uiRoot->AddComponent<engine::Camera>();
  uiCamera->SetOrthographic(true);
  uiRoot->AddComponent<VeskerUI>()->interfaceCamera = uiCamera;
  uiRoot->SetActive(true);
}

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
