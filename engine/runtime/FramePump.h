#pragma once
// Engine services that must advance once per frame without being scene
// objects (web transfers, asynchronous loads) register a pump here, in the
// lists of their thread, whose runtime runs them. The runtime runs the
// pumps of each phase in registration order: FrameStart pumps before any
// behaviour, BeforeGui and AfterGui pumps around the OnGUI pass (the
// immediate-mode GUI opens and closes its frame there).

#include <cstddef>
#include <vector>

namespace engine {

class FramePump {
 public:
  virtual ~FramePump() = default;
  virtual void Pump() = 0;
};

enum class FramePhase { FrameStart, BeforeGui, AfterGui };

class FramePumps {
 public:
  static void Add(FramePump* pump, FramePhase phase = FramePhase::FrameStart);
  // Safe to call from inside a pump: the walk tolerates removal.
  static void Remove(FramePump* pump);
  static void RunAll(FramePhase phase = FramePhase::FrameStart);
  static size_t Count(FramePhase phase = FramePhase::FrameStart);
};

}  // namespace engine
