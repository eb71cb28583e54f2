#pragma once
// Culture-independent case and comparison of keys. Case mapping touches only
// 'A'..'Z' / 'a'..'z'; every other byte, including all of multi-byte UTF-8,
// passes through unchanged.

#include <string>
#include <string_view>

namespace engine {

constexpr char AsciiToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
constexpr char AsciiToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }
std::string AsciiToLower(std::string_view text);
std::string AsciiToUpper(std::string_view text);

// Ordinal comparison as the original runtime did it: by UTF-16 code units, not
// by code points or UTF-8 bytes. The two orders differ only where a character
// above U+FFFF (a surrogate pair, units D800..DFFF) meets one in U+E000..U+FFFF:
// in UTF-16 order the pair sorts first. Invalid UTF-8 compares as the U+FFFD it
// decodes to, so two different invalid sequences can compare equal.
// Returns <0, 0 or >0.
int OrdinalCompare(std::string_view a, std::string_view b);

// Without the ASCII white space (space, tab, line feed, carriage return,
// vertical tab, form feed) at either end; a view into the text.
std::string_view AsciiTrim(std::string_view text);

// Equality ignoring ASCII case only.
bool OrdinalIgnoreCaseEquals(std::string_view a, std::string_view b);

}  // namespace engine
