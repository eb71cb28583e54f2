/*
 * Answers input queries from one static State. InputPump, a friend class, refills that state when
 * it pumps, and the queries only read it. The two switch setters write to it directly, and
 * ResetToStart replaces it whole.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/InputDriver.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

bool Has(const std::vector<KeyCode>& keys, KeyCode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Guards the array index: the button queries test this first, so -1 or 3 reads false and never
// reaches the three-element arrays.
bool ValidButton(int32_t button) { return button >= 0 && button < 3; }

}  // namespace

Input::State& Input::state() {
  static State state;
  return state;
}

int32_t Input::touchCount() { return static_cast<int32_t>(state().touches.size()); }

Touch Input::GetTouch(int32_t index) {
  const auto& touches = state().touches;
  if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " is out of bounds");
  }
  return touches[static_cast<size_t>(index)];
}

// Refers to the live vector, which the next pump clears and refills, so copy a touch that has to
// outlast the frame.
const std::vector<Touch>& Input::touches() { return state().touches; }

bool Input::multiTouchEnabled() { return state().multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { state().multiTouchEnabled = enabled; }
bool Input::simulateMouseWithTouches() { return state().simulateMouseWithTouches; }
void Input::SetSimulateMouseWithTouches(bool simulate) { state().simulateMouseWithTouches = simulate; }

bool Input::GetMouseButton(int32_t button) { return ValidButton(button) && state().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int32_t button) { return ValidButton(button) && state().mouseDown[button]; }
bool Input::GetMouseButtonUp(int32_t button) { return ValidButton(button) && state().mouseUp[button]; }
Vector3 Input::mousePosition() { return state().mousePosition; }

// Must list the same names as GetAxis: InputDriver::SetAxis refuses a name that is missing here.
bool Input::IsKnownAxis(const std::string& axisName) {
  return axisName == "Horizontal" || axisName == "Vertical" || axisName == "Mouse X" || axisName == "Mouse Y" ||
         axisName == "Mouse ScrollWheel";
}

float Input::GetAxis(const std::string& axisName) {
  const State& s = state();
  if (axisName == "Horizontal") return s.horizontal;
  if (axisName == "Vertical") return s.vertical;
  if (axisName == "Mouse X") return s.mouseX;
  if (axisName == "Mouse Y") return s.mouseY;
  if (axisName == "Mouse ScrollWheel") return s.scrollWheel;
  throw std::invalid_argument("Input axis " + axisName + " is not set up");
}

bool Input::GetKey(KeyCode key) { return Has(state().keysHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return Has(state().keysDown, key); }
bool Input::GetKeyUp(KeyCode key) { return Has(state().keysUp, key); }

Vector3 Input::acceleration() { return state().acceleration; }
int32_t Input::accelerationEventCount() { return state().accelerationEventCount; }

// Both sides have to be cleared. If the driver kept its held touches, buttons and keys, the next
// pump would publish them again.
void Input::ResetToStart() {
  state() = State{};
  InputDriver::ResetToStart();
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Input, &Input::ResetToStart);
}  // namespace

}  // namespace engine
