/*
 * Collects the pausable components of an object and its children, inactive ones included through
 * the true argument, and pauses or resumes each; null objects are skipped.
 */
#include "game/data/ComponentPauseSet.h"

#include "engine/object/GameObject.h"
#include "game/data/PausableComponent.h"

namespace game {

void ComponentPauseSet::PauseAll(engine::GameObject* object) {
  if (object == nullptr) return;
  for (PausableComponent* c : object->GetComponentsInChildren<PausableComponent>(true)) c->Pause();
}

void ComponentPauseSet::ResumeAll(engine::GameObject* object) {
  if (object == nullptr) return;
  for (PausableComponent* c : object->GetComponentsInChildren<PausableComponent>(true)) c->Resume();
}

}  // namespace game
