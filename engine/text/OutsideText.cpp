/*
 * Escapes text for printing through one loop that decodes a character at a time, with the public
 * functions differing in the byte limit, the handling of backslashes and the note on cut text.
 */
#include "engine/text/OutsideText.h"

#include "engine/text/Utf16.h"

namespace engine {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

// Escapes the text up to `limit` bytes (whole characters only), doubling
// backslashes when asked; the bytes taken in `taken`.
std::string Escape(std::string_view text, std::size_t limit, std::size_t& taken, bool backslashes = true) {
  std::string out;
  out.reserve(text.size() < limit ? text.size() : limit);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const Utf8Char c = DecodeUtf8(text, pos);
    // The limit counts input bytes, so the output can be up to four times longer. Stopping before
    // anything is written keeps pos on a character boundary.
    if (pos + c.length > limit) break;
    const bool control = c.codePoint < 0x20 || c.codePoint == 0x7F || (c.codePoint >= 0x80 && c.codePoint <= 0x9F);
    if (!c.valid || control) {
      // Escapes byte by byte, so U+009B comes out as \xc2\x9b.
      for (std::size_t i = 0; i < c.length; ++i) AppendHex(out, static_cast<unsigned char>(text[pos + i]));
    } else if (c.codePoint == '\\' && backslashes) {
      out += "\\\\";
    } else {
      out.append(text.substr(pos, c.length));
    }
    pos += c.length;
  }
  taken = pos;
  return out;
}

}  // namespace

std::string EscapeOutsideText(std::string_view text) {
  std::size_t taken = 0;
  return Escape(text, text.size(), taken);
}

std::string Excerpt(std::string_view text, std::size_t maxBytes) {
  std::size_t taken = 0;
  std::string out = Escape(text, maxBytes, taken);
  // Stopping short of the end is what marks a cut; the size given is that of the unescaped text.
  if (taken < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

std::string TerminalSafe(std::string_view line) {
  std::size_t taken = 0;
  return Escape(line, line.size(), taken, false);
}

}  // namespace engine
