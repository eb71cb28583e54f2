#include "engine/text/Ascii.h"

#include <algorithm>

#include "engine/text/Utf16.h"

namespace engine {
namespace {

constexpr bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A key whose order is the order of the character's first UTF-16 unit, and
// then of its second: U+E000..U+FFFF move above the surrogate-pair range.
// (Within supplementary characters the order of the pairs is the code point
// order; the decoder never yields a surrogate code point.)
constexpr char32_t Utf16OrderKey(char32_t cp) { return cp >= 0xE000 && cp <= 0xFFFF ? cp + 0x200000 : cp; }

}  // namespace

std::string AsciiToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiToLower(c);
  return out;
}

std::string AsciiToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiToUpper(c);
  return out;
}

int OrdinalCompare(std::string_view a, std::string_view b) {
  // Skip the common byte prefix, then back up to a shared byte before the
  // first difference that is not a continuation byte. The decoder starts a new
  // character at every such byte, so decoding both sides from there gives what
  // decoding from the beginning would.
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t pos =
      static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + common, b.begin()).first - a.begin());
  if (pos == a.size() && pos == b.size()) return 0;
  if (pos > 0) {
    --pos;
    while (pos > 0 && IsContinuationByte(a[pos])) --pos;
  }

  std::size_t pa = pos;
  std::size_t pb = pos;
  while (pa < a.size() && pb < b.size()) {
    const Utf8Char ca = DecodeUtf8(a, pa);
    const Utf8Char cb = DecodeUtf8(b, pb);
    if (ca.codePoint != cb.codePoint)
      return Utf16OrderKey(ca.codePoint) < Utf16OrderKey(cb.codePoint) ? -1 : 1;
    pa += ca.length;
    pb += cb.length;
  }
  if (pa < a.size()) return 1;
  if (pb < b.size()) return -1;
  return 0;
}

bool OrdinalIgnoreCaseEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiToLower(a[i]) != AsciiToLower(b[i])) return false;
  }
  return true;
}

std::string_view AsciiTrim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace engine
