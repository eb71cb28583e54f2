#pragma once
// Engine services that must advance once per frame without being scene
// objects (web transfers, asynchronous loads) register a pump here. The
// runtime runs every pump at the start of each frame, before any behaviour,
// in registration order.

#include <cstddef>
#include <vector>

namespace engine {

class FramePump {
 public:
  virtual ~FramePump() = default;
  virtual void Pump() = 0;
};

class FramePumps {
 public:
  static void Add(FramePump* pump);
  // Safe to call from inside a pump: the walk tolerates removal.
  static void Remove(FramePump* pump);
  static void RunAll();
  static size_t Count();
};

}  // namespace engine
