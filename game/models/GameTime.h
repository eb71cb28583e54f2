#pragma once
// The frame-time accessors the client reads: the engine's scaled time since
// start and the scaled delta of the current frame, in seconds.

#include "engine/runtime/Time.h"

namespace game {

struct GameTime {
  static float Now() { return engine::Time::time(); }
  static float DeltaTime() { return engine::Time::deltaTime(); }
};

}  // namespace game
