#pragma once
// The client's JSON reader and writer: request bodies, server replies,
// web-service and native-bridge messages and JSON table cells all pass here.
//
// The reader is lenient. It reads the first value of the text and ignores the
// rest; separators inside lists and objects may be missing, repeated, leading
// or trailing; a misplaced token, a key without its ':' or a bare word other
// than true, false and null turns the enclosing list or object into null (or
// stores null, where the word stands as a member's value); a number without a
// '.' that fits is an Int, any other well-formed number (a fraction, an
// exponent, an integer beyond the 64-bit range) a Double, and a malformed one
// is 0 (Int without a '.', Double with one); an unknown escape is dropped
// with the whole character after the backslash; a string cut off by the end
// of the text keeps what was read; a \u escape that is half of a surrogate
// pair without its other half becomes U+FFFD, and so does each invalid UTF-8
// sequence in the text of a string: every string read is valid UTF-8.
// A text nested deeper than kMaxDepth lists and objects reads as null.
//
// It throws JsonReadError when the text ends where a token is still expected
// (inside an unclosed list or object with no white space after its last
// character) or inside a \u escape (EndOfText), when a \u escape is not
// four hexadecimal digits (Format), and when a text goes past the budget it
// is read with (Budget).
//
// The writer gives compact ASCII: no white space; every character outside
// U+0020..U+007E escaped (\" \\ \b \t \n \f \r, otherwise \u with four
// lower-case hex digits per UTF-16 unit, so a character above U+FFFF becomes a
// surrogate pair); doubles in the 15-significant-digit general form, floats in
// the 7-digit one (DoubleToString / FloatToString), NaN and the infinities as
// the bare words NaN, Infinity and -Infinity. The few doubles whose 15-digit
// form lies above the largest double (from about 1.797693134862315e308 up)
// take the shortest digits that read back to them instead, so every number
// written reads back finite with its sign. Invalid UTF-8 in a text is
// written as \ufffd.
//
// No state is kept between calls.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/json/JsonData.h"

namespace game {

class JsonReadError : public std::runtime_error {
 public:
  enum class Kind { EndOfText, Format, Budget };

  JsonReadError(Kind kind, const char* message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const noexcept { return kind_; }

 private:
  Kind kind_;
};

// Reader options for texts that are not the client's own JSON (store
// receipts) and a budget for texts from outside (server replies): the
// defaults are the rules above.
struct JsonReadOptions {
  // False: an empty text is read like any other, so it ends where a token is
  // expected (EndOfText).
  bool emptyTextIsNull = true;
  // True: every Unicode white-space character (U+0009..U+000D, U+0020,
  // U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F,
  // U+3000) is skipped between tokens and ends a bare word, not only the
  // space, tab, line feed and carriage return.
  bool unicodeWhiteSpace = false;
  // The budget for a text from outside, so its value tree cannot grow past
  // what the caller can hold (the tree takes many times the text): a text
  // longer than maxBytes is refused before it is read, and reading stops with
  // the value after maxValues (the whole, each list element and each object
  // member). Past either: JsonReadError (Budget).
  std::size_t maxValues = SIZE_MAX;
  std::size_t maxBytes = SIZE_MAX;
  // A shape bound for a text whose top-level list or object has a fixed
  // size: reading stops, with JsonReadError (Budget), at the first element
  // past this count, before the rest of the text becomes values.
  std::size_t maxRootElements = SIZE_MAX;
};

class JsonCodec {
 public:
  static constexpr int kMaxDepth = 512;

  // Null for an empty text. Throws JsonReadError (see above).
  static JsonData Deserialize(std::string_view text);
  static JsonData Deserialize(std::string_view text, const JsonReadOptions& options);
  static std::string Serialize(const JsonData& value);
};

}  // namespace game
