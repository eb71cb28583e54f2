/*
 * Turns scripted input calls into queued events and applies them once per pumped frame. Each
 * InputDriver call builds an Event and hands it to InputPump. Pump first ages the previous frame's
 * state, then applies events in order until one has to wait, then publishes the result to Input.
 * Touches, buttons, keys and the pointer are kept in DriverState between frames, while axes and
 * acceleration are written straight into Input's state. An event that waits holds up everything
 * queued behind it, so the scripted order is kept.
 */
#include "engine/input/InputDriver.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/Services.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

enum class Kind {
  TouchBegin,
  TouchMove,
  TouchEnd,
  TouchCancel,
  MouseDown,
  MouseUp,
  MousePosition,
  KeyDown,
  KeyUp,
  Axis,
  Acceleration
};

struct Event {
  explicit Event(Kind k) : kind(k) {}
  Kind kind;
  int32_t id = 0;  // finger, button or key
  Vector2 position;
  bool hasPosition = false;
  int32_t tapCount = 1;
  std::string axis;
  float value = 0.0f;
  Vector3 vector;
};

// Wait leaves the event at the front of the queue for the next frame; Applied and Dropped both
// remove it.
enum class Outcome { Applied, Wait, Dropped };

struct LiveTouch {
  Touch touch;
  float lastChange = 0.0f;  // unscaled time of its last change
  bool edge = false;        // began or ended in this frame
};

constexpr int kButtons = 3;

// What was injected, before the frame's view of it is published to Input.
struct DriverState {
  std::deque<Event> queue;
  std::vector<LiveTouch> touches;
  bool mouseHeld[kButtons] = {};
  bool mouseDown[kButtons] = {};
  bool mouseUp[kButtons] = {};
  // Set once a button changes in this frame, which makes its next event wait. A press and a
  // release queued together thus show as a down edge in one frame and an up edge in the next.
  bool mouseEdge[kButtons] = {};
  Vector3 mousePosition;
  std::vector<KeyCode> keysHeld;
  std::vector<KeyCode> keysDown;
  std::vector<KeyCode> keysUp;
  std::vector<KeyCode> keysEdge;
};

DriverState& Driver() {
  static DriverState state;
  return state;
}

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The result points into the vector, so it is good only until a touch is added or erased.
LiveTouch* FindTouch(int32_t fingerId) {
  for (LiveTouch& t : Driver().touches) {
    if (t.touch.fingerId == fingerId) return &t;
  }
  return nullptr;
}

void Warn(const std::string& what, int32_t fingerId) {
  Debug::LogWarning("InputDriver: " + what + " finger " + std::to_string(fingerId) + " that is not down; dropped");
}

}  // namespace

// Applies the queued input at the start of each frame. Registered with the
// first injected event and kept for the process: held fingers and edges must
// age every frame from then on.
class InputPump final : public FramePump {
 public:
  // Allocated once and never deleted, so the pointer handed to FramePumps stays valid until the
  // process ends.
  static InputPump& Instance() {
    static InputPump* pump = new InputPump;
    return *pump;
  }
  void Enqueue(Event event) {
    // ResetToStart leaves this flag alone, so the pump is not added a second time after a reset.
    if (!registered_) {
      FramePumps::Add(this);
      registered_ = true;
    }
    Driver().queue.push_back(std::move(event));
  }
  void Pump() override {
    // Ageing has to come first: it clears the edge marks, without which an event that waited in
    // the last frame would wait forever.
    Age();
    DriverState& d = Driver();
    while (!d.queue.empty()) {
      if (Apply(d.queue.front()) == Outcome::Wait) break;
      d.queue.pop_front();
    }
    Publish();
  }

 private:
  static void Age() {
    DriverState& d = Driver();
    Input::State& s = Input::state();
    const float now = Time::unscaledTime();
    // An ended touch has been published for its one frame by now. Removing it also frees its
    // finger id for a new touch.
    d.touches.erase(std::remove_if(d.touches.begin(), d.touches.end(),
                                   [](const LiveTouch& t) {
                                     return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
                                   }),
                    d.touches.end());
    for (LiveTouch& t : d.touches) {
      t.touch.phase = TouchPhase::Stationary;
      t.touch.deltaPosition = Vector2::zero;
      // Set before the events are applied, so a touch that moves in this frame reports the time
      // since the change before it. For a resting finger the value grows from frame to frame.
      t.touch.deltaTime = now - t.lastChange;
      t.edge = false;
    }
    for (int b = 0; b < kButtons; ++b) d.mouseDown[b] = d.mouseUp[b] = d.mouseEdge[b] = false;
    d.keysDown.clear();
    d.keysUp.clear();
    d.keysEdge.clear();
    // Motion lasts one frame; horizontal and vertical are left out because they hold until
    // changed.
    s.mouseX = s.mouseY = s.scrollWheel = 0.0f;
    s.accelerationEventCount = 0;
  }

  // Begin, move and end of one finger queued together take two frames. The first shows Began and
  // the move waits; the second applies the move and then the end, so it shows Ended with the
  // move's delta.
  static Outcome Apply(const Event& e) {
    DriverState& d = Driver();
    Input::State& s = Input::state();
    const float now = Time::unscaledTime();
    switch (e.kind) {
      case Kind::TouchBegin: {
        if (LiveTouch* t = FindTouch(e.id)) {
          // The finger began or ended in this frame. If it ended, the next Age removes it and the
          // new touch can start.
          if (t->edge) return Outcome::Wait;
          Debug::LogWarning("InputDriver: finger " + std::to_string(e.id) + " is already down; dropped");
          return Outcome::Dropped;
        }
        LiveTouch t;
        t.touch.fingerId = e.id;
        t.touch.position = e.position;
        t.touch.tapCount = e.tapCount;
        t.touch.phase = TouchPhase::Began;
        t.lastChange = now;
        t.edge = true;
        // Appending keeps the touches in the order they began, and Publish relies on this when it
        // takes the front one as the first finger.
        d.touches.push_back(t);
        return Outcome::Applied;
      }
      case Kind::TouchMove: {
        LiveTouch* t = FindTouch(e.id);
        if (t == nullptr) {
          Warn("moving", e.id);
          return Outcome::Dropped;
        }
        if (t->edge) return Outcome::Wait;
        // Moves within one frame add up: from x 10 to 15 and then to 22 gives a delta of 5 + 7 =
        // 12.
        t->touch.deltaPosition += e.position - t->touch.position;
        t->touch.position = e.position;
        t->touch.phase = TouchPhase::Moved;
        t->lastChange = now;
        return Outcome::Applied;
      }
      case Kind::TouchEnd:
      case Kind::TouchCancel: {
        LiveTouch* t = FindTouch(e.id);
        if (t == nullptr) {
          Warn("ending", e.id);
          return Outcome::Dropped;
        }
        if (t->edge) return Outcome::Wait;
        t->touch.phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        t->lastChange = now;
        t->edge = true;
        return Outcome::Applied;
      }
      case Kind::MouseDown:
      case Kind::MouseUp: {
        const int b = e.id;
        // Tested before the position is taken, so a waiting click does not move the pointer a
        // frame early.
        if (d.mouseEdge[b]) return Outcome::Wait;
        const bool down = e.kind == Kind::MouseDown;
        // Taken even when the button is already in the wanted state and the event is then dropped.
        if (e.hasPosition) d.mousePosition = e.position;
        if (d.mouseHeld[b] == down) return Outcome::Dropped;  // already so
        d.mouseHeld[b] = down;
        (down ? d.mouseDown : d.mouseUp)[b] = true;
        d.mouseEdge[b] = true;
        return Outcome::Applied;
      }
      case Kind::MousePosition:
        d.mousePosition = e.position;
        return Outcome::Applied;
      case Kind::KeyDown:
      case Kind::KeyUp: {
        const auto key = static_cast<KeyCode>(e.id);
        // Edges are kept per key, so different keys can change in the same frame.
        if (Contains(d.keysEdge, key)) return Outcome::Wait;
        const bool down = e.kind == Kind::KeyDown;
        if (Contains(d.keysHeld, key) == down) return Outcome::Dropped;
        if (down) {
          d.keysHeld.push_back(key);
        } else {
          d.keysHeld.erase(std::remove(d.keysHeld.begin(), d.keysHeld.end(), key), d.keysHeld.end());
        }
        (down ? d.keysDown : d.keysUp).push_back(key);
        d.keysEdge.push_back(key);
        return Outcome::Applied;
      }
      // Values replace each other and do not add up: two "Mouse X" events in one frame leave the
      // second.
      case Kind::Axis:
        if (e.axis == "Horizontal") s.horizontal = e.value;
        if (e.axis == "Vertical") s.vertical = e.value;
        if (e.axis == "Mouse X") s.mouseX = e.value;
        if (e.axis == "Mouse Y") s.mouseY = e.value;
        if (e.axis == "Mouse ScrollWheel") s.scrollWheel = e.value;
        return Outcome::Applied;
      case Kind::Acceleration:
        s.acceleration = e.vector;
        s.accelerationEventCount = 1;
        return Outcome::Applied;
    }
    return Outcome::Dropped;
  }

  static void Publish() {
    DriverState& d = Driver();
    Input::State& s = Input::state();
    s.touches.clear();
    for (const LiveTouch& t : d.touches) {
      // The other fingers stay tracked in DriverState, and the next oldest is published once the
      // first is gone.
      if (!s.multiTouchEnabled && !s.touches.empty()) break;
      s.touches.push_back(t.touch);
    }
    for (int b = 0; b < kButtons; ++b) {
      s.mouseHeld[b] = d.mouseHeld[b];
      s.mouseDown[b] = d.mouseDown[b];
      s.mouseUp[b] = d.mouseUp[b];
    }
    // Changes only the published button flags, after the copy above, so the driver's own button
    // state never records a simulated press. The pointer position alone is written back.
    if (s.simulateMouseWithTouches && !s.touches.empty()) {
      // The first touch acts as the left button; the pointer stays where it
      // left off once the touch is gone.
      const Touch& t = s.touches.front();
      d.mousePosition = t.position;
      switch (t.phase) {
        case TouchPhase::Began:
          s.mouseDown[0] = s.mouseHeld[0] = true;
          break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
          s.mouseHeld[0] = true;
          break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          // mouseHeld keeps the scripted button's value here, which is false unless the mouse
          // itself is pressed.
          s.mouseUp[0] = true;
          break;
      }
    }
    s.mousePosition = d.mousePosition;
    s.keysHeld = d.keysHeld;
    s.keysDown = d.keysDown;
    s.keysUp = d.keysUp;
  }

  bool registered_ = false;
};

namespace {

void Enqueue(Event event) { InputPump::Instance().Enqueue(std::move(event)); }

void EnqueueButton(Kind kind, int32_t button, const Vector2* position) {
  // Checked before queuing because Apply uses the id as an array index without a test.
  if (button < 0 || button >= kButtons) {
    Debug::LogWarning("InputDriver: mouse button " + std::to_string(button) + " does not exist; dropped");
    return;
  }
  Event e{kind};
  e.id = button;
  if (position != nullptr) {
    e.position = *position;
    e.hasPosition = true;
  }
  Enqueue(std::move(e));
}

}  // namespace

void InputDriver::BeginTouch(int32_t fingerId, const Vector2& position, int32_t tapCount) {
  Event e{Kind::TouchBegin};
  e.id = fingerId;
  e.position = position;
  e.tapCount = tapCount;
  Enqueue(std::move(e));
}

void InputDriver::MoveTouch(int32_t fingerId, const Vector2& position) {
  Event e{Kind::TouchMove};
  e.id = fingerId;
  e.position = position;
  Enqueue(std::move(e));
}

void InputDriver::EndTouch(int32_t fingerId) {
  Event e{Kind::TouchEnd};
  e.id = fingerId;
  Enqueue(std::move(e));
}

void InputDriver::CancelTouch(int32_t fingerId) {
  Event e{Kind::TouchCancel};
  e.id = fingerId;
  Enqueue(std::move(e));
}

void InputDriver::PressMouse(int32_t button) { EnqueueButton(Kind::MouseDown, button, nullptr); }
void InputDriver::PressMouse(int32_t button, const Vector2& position) {
  EnqueueButton(Kind::MouseDown, button, &position);
}
void InputDriver::ReleaseMouse(int32_t button) { EnqueueButton(Kind::MouseUp, button, nullptr); }
void InputDriver::ReleaseMouse(int32_t button, const Vector2& position) {
  EnqueueButton(Kind::MouseUp, button, &position);
}

void InputDriver::SetMousePosition(const Vector2& position) {
  Event e{Kind::MousePosition};
  e.position = position;
  Enqueue(std::move(e));
}

void InputDriver::PressKey(KeyCode key) {
  Event e{Kind::KeyDown};
  e.id = static_cast<int32_t>(key);
  Enqueue(std::move(e));
}

void InputDriver::ReleaseKey(KeyCode key) {
  Event e{Kind::KeyUp};
  e.id = static_cast<int32_t>(key);
  Enqueue(std::move(e));
}

void InputDriver::SetAxis(const std::string& axisName, float value) {
  // Fails at the call, since Apply would pass over an unknown name without a word.
  if (!Input::IsKnownAxis(axisName)) throw std::invalid_argument("Input axis " + axisName + " is not set up");
  Event e{Kind::Axis};
  e.axis = axisName;
  e.value = value;
  Enqueue(std::move(e));
}

void InputDriver::SetAcceleration(const Vector3& acceleration) {
  Event e{Kind::Acceleration};
  e.vector = acceleration;
  Enqueue(std::move(e));
}

// Counts events not yet pumped as well as those held back by a waiting one.
size_t InputDriver::pendingCount() { return Driver().queue.size(); }

// Leaves the values already published in Input as they are; Input::ResetToStart replaces those and
// then calls this.
void InputDriver::ResetToStart() { Driver() = DriverState{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::InputDriver, &InputDriver::ResetToStart);
}  // namespace

}  // namespace engine
