#pragma once
// The player's input as game code reads it: touches, mouse buttons, axes, a
// few keys and the accelerometer. Nothing here reads a device: a driver or a
// test scripts the input through InputDriver, and each frame's state is put
// in place at the frame's start, so every Update of that frame reads the same
// values.
//
// Touches: a touch shows Began in the frame it starts, Moved (with its delta)
// in frames it moved, Stationary in frames it did not, and Ended or Canceled
// for one frame, after which it is gone. Mouse buttons and keys report their
// down and up edges for one frame. With simulateMouseWithTouches (on by
// default, as on the phone) the first touch also drives mouse button 0 and
// the mouse position.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int32_t fingerId = 0;
  Vector2 position;        // screen pixels, origin bottom left
  Vector2 deltaPosition;   // moved since the previous frame
  float deltaTime = 0.0f;  // unscaled seconds since the touch last changed (0 when it began)
  int32_t tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

// The keys the game reads; values as the engine numbered them.
enum class KeyCode : int32_t { None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32 };

class Input {
 public:
  static int32_t touchCount();
  // Throws std::out_of_range for an index outside 0..touchCount-1.
  static Touch GetTouch(int32_t index);
  static const std::vector<Touch>& touches();
  // Off: only the first finger down is reported. Both switches take effect
  // from the next frame.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool simulate);

  // Buttons 0 (left), 1 (right), 2 (middle); others read false.
  static bool GetMouseButton(int32_t button);
  static bool GetMouseButtonDown(int32_t button);
  static bool GetMouseButtonUp(int32_t button);
  static Vector3 mousePosition();

  // "Horizontal", "Vertical" (held until changed), "Mouse X", "Mouse Y" and
  // "Mouse ScrollWheel" (this frame's motion, 0 in frames without). Another
  // name throws std::invalid_argument, as an axis missing from the input
  // settings did.
  static float GetAxis(const std::string& axisName);
  static bool IsKnownAxis(const std::string& axisName);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // The last accelerometer sample (zero before any); the count is 1 in a
  // frame that brought a sample, 0 otherwise.
  static Vector3 acceleration();
  static int32_t accelerationEventCount();

  // Engine defaults, nothing held and nothing queued in the driver.
  static void ResetToStart();

 private:
  friend class InputPump;
  static constexpr int kMouseButtons = 3;
  struct State {
    std::vector<Touch> touches;
    bool multiTouchEnabled = true;
    bool simulateMouseWithTouches = true;
    bool mouseHeld[kMouseButtons] = {};
    bool mouseDown[kMouseButtons] = {};
    bool mouseUp[kMouseButtons] = {};
    Vector3 mousePosition;
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    float scrollWheel = 0.0f;
    std::vector<KeyCode> keysHeld;
    std::vector<KeyCode> keysDown;
    std::vector<KeyCode> keysUp;
    Vector3 acceleration;
    int32_t accelerationEventCount = 0;
  };
  static State& state();
};

}  // namespace engine
