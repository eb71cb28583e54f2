#pragma once
// Texts are UTF-8 everywhere, but the game counts and cuts characters in UTF-16
// code units, as its original runtime did (a character above U+FFFF counts 2).
// These helpers convert between the two and count and cut UTF-8 text in UTF-16
// units.
//
// Bad input never fails and never reads past the end: every maximal invalid
// subsequence of UTF-8 (a stray continuation byte, a truncated sequence, an
// overlong form, an encoded surrogate, bytes 0xC0, 0xC1, 0xF5..0xFF) decodes to
// one U+FFFD, and a lone surrogate in UTF-16 becomes U+FFFD in UTF-8. Counting
// and cutting see the text as it would be after conversion, so
// Utf16Length(s) == Utf8ToUtf16(s).size() for every s.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One decoded UTF-8 character.
struct Utf8Char {
  char32_t codePoint;  // kReplacementCharacter when !valid
  std::size_t length;  // bytes consumed, at least 1
  bool valid;
};

// Decodes the character that starts at byte `pos`. Throws std::out_of_range
// when pos >= text.size().
Utf8Char DecodeUtf8(std::string_view text, std::size_t pos);

// Appends the UTF-8 form of a code point; a surrogate or a value above
// U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Number of UTF-16 code units the text has.
std::size_t Utf16Length(std::string_view utf8);

// The text's UTF-16 units [start, start + length), as UTF-8; like the original's
// Substring it throws std::out_of_range when the range does not lie within the
// text. A cut that falls inside a surrogate pair keeps the half inside the range
// as one U+FFFD (what the original's lone surrogate became once encoded), so the
// result is always valid UTF-8 and its Utf16Length is exactly `length`.
std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length);
// From UTF-16 unit `start` to the end; throws std::out_of_range when start is
// past the end.
std::string Utf16Substring(std::string_view utf8, std::size_t start);

// The first `maxUnits` UTF-16 units, or the whole text when it is shorter (never
// throws). A pair cut at the end leaves one U+FFFD, as in Utf16Substring.
std::string Utf16Truncate(std::string_view utf8, std::size_t maxUnits);

}  // namespace engine
