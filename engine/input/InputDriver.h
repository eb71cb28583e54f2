#pragma once
// Scripts the input that Input reports. A test or the client's driver queues
// events at any time; they are applied at the start of the next frame (a
// frame pump), in the order they were queued, so that frame's Update sees
// them. One frame takes at most one edge per finger, mouse button and key: a
// touch that begins shows Began for a whole frame before a move or an end of
// it applies, and a press and release queued together come out as a down
// frame and an up frame. Each frame applies the queue up to the first event
// that has to wait; it and everything queued after it wait for the next.
//
// Several moves of a finger in one frame add up to one Moved with their
// summed delta. Events that make no sense (moving or ending a finger that is
// not down, a second Begin of a finger that is down) are dropped with a
// warning.

#include <cstdint>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputDriver {
 public:
  static void BeginTouch(int32_t fingerId, const Vector2& position, int32_t tapCount = 1);
  static void MoveTouch(int32_t fingerId, const Vector2& position);
  static void EndTouch(int32_t fingerId);
  static void CancelTouch(int32_t fingerId);

  static void PressMouse(int32_t button);
  static void PressMouse(int32_t button, const Vector2& position);
  static void ReleaseMouse(int32_t button);
  static void ReleaseMouse(int32_t button, const Vector2& position);
  static void SetMousePosition(const Vector2& position);

  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);

  // One of Input's axis names (std::invalid_argument otherwise). The mouse
  // axes hold for the next frame only; Horizontal and Vertical until changed.
  static void SetAxis(const std::string& axisName, float value);
  // A device tilt sample for the next frame.
  static void SetAcceleration(const Vector3& acceleration);

  // Events queued and not yet applied.
  static size_t pendingCount();
  // Drops the queue and everything held (fingers, buttons, keys).
  static void ResetToStart();
};

}  // namespace engine
