#pragma once
// The on-screen keyboard. Headless: nothing is shown; the keyboard keeps what
// the player would see and type. One keyboard is up at a time: opening
// another takes the focus from it (status LostFocus), and a keyboard that
// nobody holds any more is gone. A test types into it and submits or cancels
// it; the client's driver does the same with what its operator types.
//
// A keyboard opened as secure (a password) says so through secure(): a driver
// must never print or log its text.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class TouchScreenKeyboardType : int32_t {
  Default = 0,
  ASCIICapable = 1,
  NumbersAndPunctuation = 2,
  URL = 3,
  NumberPad = 4,
  PhonePad = 5,
  NamePhonePad = 6,
  EmailAddress = 7,
};

class TouchScreenKeyboard : public std::enable_shared_from_this<TouchScreenKeyboard> {
 public:
  enum class Status : int32_t { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

  static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& text,
                                                   TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
                                                   bool autocorrection = true, bool multiline = false,
                                                   bool secure = false, bool alert = false,
                                                   const std::string& textPlaceholder = "");

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  bool active() const { return status_ == Status::Visible; }
  // false hides the keyboard (LostFocus); true shows it again and takes the
  // focus from any other.
  void SetActive(bool active);
  // The player finished: submitted or cancelled.
  bool done() const { return status_ == Status::Done || status_ == Status::Canceled; }
  bool wasCanceled() const { return status_ == Status::Canceled; }
  Status status() const { return status_; }

  TouchScreenKeyboardType type() const { return type_; }
  bool autocorrection() const { return autocorrection_; }
  bool multiline() const { return multiline_; }
  bool secure() const { return secure_; }
  bool alert() const { return alert_; }
  const std::string& textPlaceholder() const { return placeholder_; }

  // Hides the text line above the keyboard (a setting of the platform).
  static bool hideInput();
  static void SetHideInput(bool hide);
  // A keyboard is up.
  static bool visible();
  static bool isSupported() { return true; }

  // ---- for tests and the client's driver ----
  // Types at the end of the text, as the player would; ignored when the
  // keyboard is not up.
  void TypeForTesting(const std::string& typed);
  void SubmitForTesting();
  void CancelForTesting();
  // The keyboard that is up, or nullptr.
  static std::shared_ptr<TouchScreenKeyboard> ActiveForTesting();
  static void ResetToStart();

  TouchScreenKeyboard(const TouchScreenKeyboard&) = delete;
  TouchScreenKeyboard& operator=(const TouchScreenKeyboard&) = delete;

 private:
  TouchScreenKeyboard() = default;
  void Finish(Status status);
  void Hide();

  std::string text_;
  Status status_ = Status::Visible;
  TouchScreenKeyboardType type_ = TouchScreenKeyboardType::Default;
  bool autocorrection_ = true;
  bool multiline_ = false;
  bool secure_ = false;
  bool alert_ = false;
  std::string placeholder_;
};

}  // namespace engine
