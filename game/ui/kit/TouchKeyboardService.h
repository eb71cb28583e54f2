#pragma once
// Owner of the process's one on-screen keyboard: opens it for a text field
// (or a screen that asks directly), cuts its text to a maximum length,
// hands the text back to the field and switches the kit's touch routing off
// while the keyboard is up. The kit root polls it once per frame.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/object/Ref.h"

namespace game {

class TextField2D;

class TouchKeyboardService {
 public:
  static TouchKeyboardService& Instance();

  // Input kinds: 0 default, 1 password (secure ASCII), 2 e-mail.
  void Open(TextField2D* field, const std::string& text, int32_t inputKind, int32_t maxLength, bool disableTouch);
  // The keyboard's text (cut to the maximum length) for the field that owns
  // it, another field's own text, or "" without a keyboard.
  std::string GetText(TextField2D* field);
  bool IsActive();
  bool IsDone() const { return keyboard_ && keyboard_->done(); }
  bool WasCanceled() const { return keyboard_ && keyboard_->wasCanceled(); }
  TextField2D* GetCurrentField() const;
  bool IsOpen() const { return open_; }
  int32_t maxLength() const { return maxLength_; }
  engine::TouchScreenKeyboard* keyboard() const { return keyboard_.get(); }

  void Close();
  // Touch comes back in the frame the keyboard goes away; the field ends its
  // own editing.
  void Update();

  static void ResetToStart();

 private:
  engine::Ref<TextField2D> field_;
  std::shared_ptr<engine::TouchScreenKeyboard> keyboard_;
  int32_t maxLength_ = 16;
  bool open_ = false;
};

}  // namespace game
