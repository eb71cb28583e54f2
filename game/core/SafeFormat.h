#pragma once
// Composite formatting for localized texts: numbered placeholders in braces
// ("{0}", "{1,-6}", "{2:N0}") and doubled braces for literal ones. A text from
// a string table may be wrong for a language (a missing or badly numbered
// placeholder); then these return a text naming the problem instead of
// failing, so the screen still shows something.
//
// Placeholder values format culture-independently. Supported format strings:
// integers G, D<n>, X<n>, F<n>, N<n>; floats G<n>, F<n>, N<n>, R; texts and
// flags ignore theirs. Any other format string is a format error.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A bad format: a stray brace, a placeholder beyond the arguments, a bad
// alignment or format string.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a composite format. Default-constructed (or from a null
// text pointer) it is a missing value, which formats as the empty text.
class FormatArg {
 public:
  FormatArg() = default;
  FormatArg(std::nullptr_t) {}  // NOLINT: implicit, as a value in an argument list
  template <std::integral T>
    requires(!std::same_as<T, char>)
  FormatArg(T value) {  // NOLINT
    if constexpr (std::same_as<T, bool>) {
      kind_ = Kind::Bool;
      signed_ = value ? 1 : 0;
    } else if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = value;
      bytes_ = sizeof(T);
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = value;
      bytes_ = sizeof(T);
    }
  }
  FormatArg(char value) : kind_(Kind::Text), text_(1, value) {}  // NOLINT
  FormatArg(float value) : kind_(Kind::Float), double_(value) {}  // NOLINT
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}  // NOLINT
  FormatArg(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}  // NOLINT
  FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}  // NOLINT
  FormatArg(const char* value) {  // NOLINT
    if (value != nullptr) {
      kind_ = Kind::Text;
      text_ = value;
    }
  }

  // Appends the value formatted by `format` (the text after ':'); throws
  // FormatError for a format string the value's kind does not accept.
  void AppendTo(std::string& out, std::string_view format) const;

 private:
  enum class Kind { None, Bool, Signed, Unsigned, Float, Double, Text };
  Kind kind_ = Kind::None;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double double_ = 0.0;
  uint8_t bytes_ = 0;  // width of the original integer type, for X
  std::string text_;
};

class SafeFormat {
 public:
  static std::string Format(std::string_view format, const FormatArg& arg0);
  static std::string Format2(std::string_view format, const FormatArg& arg0, const FormatArg& arg1);
  static std::string Format3(std::string_view format, const FormatArg& arg0, const FormatArg& arg1,
                             const FormatArg& arg2);
  static std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);
  // Formatting is culture-independent, so there is no provider to pass;
  // `format` and `args` may be absent, each giving a fixed text.
  static std::string FormatWithProvider(std::optional<std::string_view> format,
                                        const std::vector<FormatArg>* args);
  static std::string BuildErrorText(const FormatError& error, std::string_view format);

  // Composite formatting that throws FormatError, appending to `out`.
  static void AppendComposite(std::string& out, std::string_view format, const FormatArg* args,
                              size_t count);

  // Every occurrence of `from` replaced by `to`, left to right, a
  // replacement never searched again; an empty `from` changes nothing.
  static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

  // Fixed texts of FormatWithProvider.
  static constexpr std::string_view kNoFormatText = "[no format]";
  static constexpr std::string_view kNoArgumentsText = " [no arguments]";
};

}  // namespace game
