/*
 * Converts between UTF-8 and UTF-16 and cuts UTF-8 text at UTF-16 positions without building the
 * UTF-16 form. DecodeUtf8 is the base: ForEachChar calls it repeatedly and tracks a byte offset
 * and a unit offset side by side. Conversion to UTF-16, counting and cutting all run on that walk,
 * so they agree on how invalid bytes count. The cutting functions share Cut, which clips
 * characters to a range and reports how far it got, leaving callers to decide whether a short text
 * is an error.
 */
#include "engine/text/Utf16.h"

#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

constexpr bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
constexpr std::size_t UnitsOf(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

// Walks the text character by character, calling fn(character, byteOffset,
// unitOffset) until fn returns false.
template <class Fn>
void ForEachChar(std::string_view text, Fn&& fn) {
  std::size_t unit = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8(text, pos);
    if (!fn(c, pos, unit)) return;
    pos += c.length;
    // An invalid sequence decodes to U+FFFD and so advances one unit, however many bytes it took.
    unit += UnitsOf(c.codePoint);
  }
}

// Appends the part of character `c` (at `unit`) that lies in [start, end).
void AppendClipped(std::string& out, std::string_view text, const Utf8Char& c, std::size_t pos,
                   std::size_t unit, std::size_t start, std::size_t end) {
  const std::size_t width = UnitsOf(c.codePoint);
  // Intersects the character's units with the range. A pair at units 1 and 2 against [2, 4) gives
  // from 2 and to 3: one unit of a width of two, so a replacement is written.
  const std::size_t from = unit > start ? unit : start;
  const std::size_t to = unit + width < end ? unit + width : end;
  if (to <= from) return;
  if (to - from < width) {
    AppendUtf8(out, kReplacementCharacter);  // half of a surrogate pair
  } else if (c.valid) {
    out.append(text.substr(pos, c.length));
  } else {
    AppendUtf8(out, kReplacementCharacter);
  }
}

// Cuts [start, end) in UTF-16 units; returns the number of units the text has
// up to `end` (less than `end` when the text is shorter).
std::size_t Cut(std::string_view text, std::size_t start, std::size_t end, std::string& out) {
  std::size_t reached = 0;
  ForEachChar(text, [&](const Utf8Char& c, std::size_t pos, std::size_t unit) {
    if (unit >= end) return false;
    AppendClipped(out, text, c, pos, unit, start, end);
    // Can exceed end by one when a pair straddles it: "a" plus U+1F600 cut at 2 reaches 3. Callers
    // therefore test for less than, not for equality.
    reached = unit + UnitsOf(c.codePoint);
    return true;
  });
  return reached;
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) throw std::out_of_range("DecodeUtf8: position past the end");
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned b0 = byte(pos);
  if (b0 < 0x80) return {b0, 1, true};

  // The allowed range of the second byte excludes overlong forms, surrogates
  // and values above U+10FFFF; later bytes are plain continuation bytes.
  std::size_t trailing = 0;
  char32_t cp = 0;
  unsigned low = 0x80;
  unsigned high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    trailing = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    trailing = 2;
    cp = b0 & 0x0F;
    // For E0 80 AF the 80 is below A0, so one byte is consumed as invalid; 80 and AF then fail as
    // stray bytes, giving three replacements.
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    trailing = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return {kReplacementCharacter, 1, false};
  }
  for (std::size_t i = 1; i <= trailing; ++i) {
    // A truncated or broken sequence is replaced as a whole, up to (not
    // including) the byte that broke it.
    if (pos + i >= text.size()) return {kReplacementCharacter, i, false};
    const unsigned b = byte(pos + i);
    if (b < low || b > high) return {kReplacementCharacter, i, false};
    // The narrowed range applies to the second byte alone, so it is widened again for the rest.
    low = 0x80;
    high = 0xBF;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, trailing + 1, true};
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Replaced before the length is chosen, so U+FFFD takes the three-byte branch below.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: a character of one to three bytes gives one unit, and one of four bytes
  // gives two.
  out.reserve(utf8.size());
  ForEachChar(utf8, [&](const Utf8Char& c, std::size_t, std::size_t) {
    if (c.codePoint >= 0x10000) {
      // U+1F600 leaves 0xF600; its upper ten bits (0x3D) give D83D and its lower ten (0x200) give
      // DE00.
      const char32_t v = c.codePoint - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c.codePoint));
    }
    return true;
  });
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t u = utf16[i];
    if (IsHighSurrogate(u) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      // The low surrogate was consumed with the high one; without this step it would also come out
      // as a lone U+FFFD.
      ++i;
    } else {
      AppendUtf8(out, u);  // a lone surrogate comes out as U+FFFD
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  ForEachChar(utf8, [&](const Utf8Char& c, std::size_t, std::size_t) {
    units += UnitsOf(c.codePoint);
    return true;
  });
  return units;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
  // Tested by subtraction before start + length is formed, since that sum could wrap to a small
  // end.
  if (length > SIZE_MAX - start) throw std::out_of_range("Utf16Substring: range past the end");
  std::string out;
  const std::size_t end = start + length;
  // Also catches an empty range beyond the text: with 3 units, start 4 and length 0 throws, while
  // start 3 and length 0 gives "".
  if (Cut(utf8, start, end, out) < end) throw std::out_of_range("Utf16Substring: range past the end");
  return out;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start) {
  std::string out;
  // With no real end the walk covers the whole text, so the result is its full length; start equal
  // to that length yields an empty string.
  if (Cut(utf8, start, SIZE_MAX, out) < start) {
    throw std::out_of_range("Utf16Substring: start past the end");
  }
  return out;
}

std::string Utf16Truncate(std::string_view utf8, std::size_t maxUnits) {
  std::string out;
  // The count is ignored because a text shorter than maxUnits is fine here.
  Cut(utf8, 0, maxUnits, out);
  return out;
}

}  // namespace engine
