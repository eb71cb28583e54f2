/*
 * Keeps the list of paused components on one object that survives scene loads. PausableComponent
 * enters itself in Pause, which creates the registry if needed, and leaves in Resume.
 */
#include "game/data/PauseRegistry.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"
#include "game/data/PausableComponent.h"

namespace game {

PauseRegistry* PauseRegistry::EnsureExists() {
  if (auto existing = Instance()) return existing.Get();
  engine::GameObject* go = engine::GameObject::Create(std::string(kObjectName));
  engine::Object::DontDestroyOnLoad(go);
  return go->AddComponent<PauseRegistry>();
}

void PauseRegistry::Add(PausableComponent& component) {
  // The list holds references, not ownership: a component destroyed while paused leaves an empty
  // entry behind until the next Remove sweeps it out.
  if (!Holds(component)) paused.emplace_back(&component);
}

void PauseRegistry::Remove(PausableComponent& component) {
  // Destroyed entries go too.
  std::erase_if(paused, [&component](const engine::Ref<PausableComponent>& entry) {
    // The empty test comes first, so the address is compared for live entries only.
    return !entry || entry.Get() == &component;
  });
}

bool PauseRegistry::Holds(const PausableComponent& component) const {
  return std::any_of(paused.begin(), paused.end(),
                     [&component](const engine::Ref<PausableComponent>& entry) { return entry.Get() == &component; });
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::PauseRegistry, &PauseRegistry::ResetToStart);
}  // namespace

}  // namespace game
