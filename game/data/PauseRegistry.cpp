#include "game/data/PauseRegistry.h"

#include <string>

#include "engine/object/GameObject.h"

namespace game {

PauseRegistry* PauseRegistry::EnsureExists() {
  if (auto existing = Instance()) return existing.Get();
  engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
  engine::Object::DontDestroyOnLoad(go);
  return go->AddComponent<PauseRegistry>();
}

}  // namespace game
