#pragma once
// Shared test support of the abilities: a turret whose prefab names a
// structure.

#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/TurretAbility.h"
#include "game/battle/core/BattleCommandLog.h"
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

// The records of one code the command log holds, in order.
inline std::vector<CommandRecord> RecordsWithCode(CommandCode code) {
  std::vector<CommandRecord> out;
  const auto& records = BattleCommandLog::Instance().Records;
  if (!records) return out;
  for (const CommandRecord& r : *records) {
    if (r[1] == static_cast<int64_t>(code)) out.push_back(r);
  }
  return out;
}

}  // namespace game
