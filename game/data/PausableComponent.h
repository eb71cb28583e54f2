#pragma once
// A component that can be paused while its object is lifted off the map
// (dragged, stored): paused, it stops updating and waits in the pause
// registry; resumed, it learns how long it was held. Components whose
// animation or timer must not run on during a drag derive from it.

#include <cstdint>

#include "engine/object/MonoBehaviour.h"

namespace game {

class PausableComponent : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kRunning = 1;
  static constexpr int32_t kPaused = 2;

  // Running to paused: disabled, the time stored, registered with the pause
  // registry (made when missing). Nothing in any other state.
  void Pause();
  // Paused to running: enabled again, taken out of the registry and told
  // the seconds it was held. Nothing in any other state.
  void Resume();
  // Told on each resume; the seconds of game time it was paused.
  virtual void OnResumed(float /*pausedSeconds*/) {}

  int32_t pauseState = kRunning;
  float pausedAt = 0.0f;  // Time::time when it was paused
};

}  // namespace game
