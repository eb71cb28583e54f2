/*
 * Moves text between the on-screen keyboard and the text field that currently owns it. Open
 * records the owner, the length limit and the touch lock; GetText and Close work through that
 * owner, and Update lifts the lock once the keyboard is gone. The service is created at first use
 * and dropped by ResetToStart, which is registered with the client session.
 */
#include "game/ui/kit/TouchKeyboardService.h"

#include "engine/text/Utf16.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

namespace {
std::unique_ptr<TouchKeyboardService>& Slot() {
  static std::unique_ptr<TouchKeyboardService> instance;
  return instance;
}
}  // namespace

TouchKeyboardService& TouchKeyboardService::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<TouchKeyboardService>();
  return *slot;
}

void TouchKeyboardService::ResetToStart() { Slot().reset(); }

TextField2D* TouchKeyboardService::GetCurrentField() const { return field_.Get(); }

void TouchKeyboardService::Open(TextField2D* field, const std::string& text, int32_t inputKind, int32_t maxLength,
                                bool disableTouch) {
  if (field == nullptr) return;
  // The old owner gets its text while field_, keyboard_ and maxLength_ still belong to it; after
  // the assignments below, GetText would no longer return what was typed for it.
  if (TextField2D* previous = field_.Get(); previous != nullptr && previous != field && keyboard_) {
    previous->SetText(GetText(previous));
  }
  using Type = engine::TouchScreenKeyboardType;
  Type type = Type::ASCIICapable;
  bool secure = false;
  switch (inputKind) {
    case 0: type = Type::Default; break;
    case 1: secure = true; break;
    case 2: type = Type::EmailAddress; break;
    default: break;
  }
  keyboard_ = engine::TouchScreenKeyboard::Open(text, type, false, false, secure, false, "");
  field_ = field;
  field->maxLength = maxLength;
  maxLength_ = maxLength;
  if (disableTouch) VeskerUI::SetTouchEnabled(false);
  open_ = true;
}

std::string TouchKeyboardService::GetText(TextField2D* field) {
  if (!keyboard_) return {};
  if (field != nullptr && field == field_.Get()) {
    // The limit counts UTF-16 units, so a character above U+FFFF takes two. A limit of zero or
    // less cuts the text to nothing.
    const size_t limit = maxLength_ > 0 ? static_cast<size_t>(maxLength_) : 0;
    if (engine::Utf16Length(keyboard_->text()) > limit) {
      keyboard_->SetText(engine::Utf16Truncate(keyboard_->text(), limit));
    }
    return keyboard_->text();
  }
  return field != nullptr ? field->GetText() : std::string();
}

bool TouchKeyboardService::IsActive() {
  engine::TouchScreenKeyboard::SetHideInput(false);
  return keyboard_ && keyboard_->active();
}

void TouchKeyboardService::Close() {
  std::string line = "keyboard closed";
  if (TextField2D* field = field_.Get()) {
    // This comes before field_ is reset, because GetText gives the keyboard's text only to the
    // current owner.
    field->SetText(GetText(field));
    field_.Reset();
    line += ", text handed back";
  }
  if (keyboard_) {
    keyboard_->SetActive(false);
    keyboard_.reset();
    line += ", keyboard hidden";
  }
  VeskerUI::SetTouchEnabled(true);
  open_ = false;
  DebugLog::Log(line);
}

// field_ and keyboard_ are kept, so the owner can still fetch the typed text after the keyboard
// hides.
void TouchKeyboardService::Update() {
  if (open_ && !(keyboard_ && keyboard_->active())) {
    VeskerUI::SetTouchEnabled(true);
    open_ = false;
  }
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::TouchKeyboardService, &TouchKeyboardService::ResetToStart);
}  // namespace

}  // namespace game
