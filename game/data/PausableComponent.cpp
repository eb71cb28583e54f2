/*
 * Pause and Resume mirror each other around a stored time: paused at 10 s and resumed at 12.5 s,
 * OnResumed gets 2.5.
 */
#include "game/data/PausableComponent.h"

#include "engine/runtime/Time.h"
#include "game/data/PauseRegistry.h"

namespace game {

void PausableComponent::Pause() {
  if (pauseState != kRunning) return;
  pauseState = kPaused;
  pausedAt = engine::Time::time();
  SetEnabled(false);
  PauseRegistry::EnsureExists()->Add(*this);
}

void PausableComponent::Resume() {
  if (pauseState != kPaused) return;
  pauseState = kRunning;
  // Resuming never creates a registry.
  if (auto registry = PauseRegistry::Instance()) registry->Remove(*this);
  SetEnabled(true);
  OnResumed(engine::Time::time() - pausedAt);
}

}  // namespace game
