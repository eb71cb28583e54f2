#include "engine/input/TouchScreenKeyboard.h"

#include "engine/runtime/Services.h"

namespace engine {
namespace {

struct KeyboardState {
  std::weak_ptr<TouchScreenKeyboard> active;
  bool hideInput = false;
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& text, TouchScreenKeyboardType type,
                                                               bool autocorrection, bool multiline, bool secure,
                                                               bool alert, const std::string& textPlaceholder) {
  std::shared_ptr<TouchScreenKeyboard> keyboard(new TouchScreenKeyboard);
  keyboard->text_ = text;
  keyboard->type_ = type;
  keyboard->autocorrection_ = autocorrection;
  keyboard->multiline_ = multiline;
  keyboard->secure_ = secure;
  keyboard->alert_ = alert;
  keyboard->placeholder_ = textPlaceholder;
  keyboard->status_ = Status::LostFocus;
  keyboard->SetActive(true);
  return keyboard;
}

void TouchScreenKeyboard::SetActive(bool active) {
  if (active == this->active()) return;
  if (!active) {
    Hide();
    status_ = Status::LostFocus;
    return;
  }
  if (auto previous = State().active.lock()) previous->SetActive(false);
  status_ = Status::Visible;
  State().active = weak_from_this();
}

void TouchScreenKeyboard::Hide() {
  if (State().active.lock().get() == this) State().active.reset();
}

void TouchScreenKeyboard::Finish(Status status) {
  if (!active()) return;
  Hide();
  status_ = status;
}

void TouchScreenKeyboard::TypeForTesting(const std::string& typed) {
  if (active()) text_ += typed;
}

void TouchScreenKeyboard::SubmitForTesting() { Finish(Status::Done); }

void TouchScreenKeyboard::CancelForTesting() { Finish(Status::Canceled); }

bool TouchScreenKeyboard::hideInput() { return State().hideInput; }
void TouchScreenKeyboard::SetHideInput(bool hide) { State().hideInput = hide; }

bool TouchScreenKeyboard::visible() {
  auto keyboard = State().active.lock();
  return keyboard && keyboard->active();
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::ActiveForTesting() { return State().active.lock(); }

void TouchScreenKeyboard::ResetToStart() {
  if (auto keyboard = State().active.lock()) keyboard->status_ = Status::LostFocus;
  State() = KeyboardState{};
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::TouchScreenKeyboard, &TouchScreenKeyboard::ResetToStart);
}  // namespace

}  // namespace engine
