/*
 * Turns one text cell into a list. Split does the cutting and the other two filter its parts, so
 * brackets and separators follow the same rule for texts and numbers.
 */
#include "game/data/TableText.h"

#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"
#include "game/data/DataTable.h"

namespace game {
namespace {

bool IsBracket(char c) { return c == '[' || c == ']'; }

}  // namespace

std::vector<std::string> TableText::Split(std::string_view text, char separator) {
  while (!text.empty() && IsBracket(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBracket(text.back())) text.remove_suffix(1);
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    // The rest after the last separator is always a part, so n separators give n + 1 parts: ","
    // gives two empty ones.
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string> TableText::SplitTexts(std::string_view text, char separator) {
  std::vector<std::string> out;
  for (std::string& part : Split(text, separator)) {
    if (part != kSkipText) out.push_back(std::move(part));
  }
  return out;
}

std::vector<int32_t> TableText::SplitInts(std::string_view text, char separator) {
  std::vector<int32_t> out;
  for (const std::string& part : Split(text, separator)) {
    if (part == kSkipText) continue;
    int32_t value = 0;
    // Split strips brackets only at the ends of the whole text, so "[1],[2]" becomes "1]" and "[2"
    // and is refused here.
    if (!engine::TryParseInt32(part, value)) {
      throw TableParseError("list part is not a 32-bit integer: \"" + engine::Utf16Truncate(part, 40) + "\"");
    }
    out.push_back(value);
  }
  return out;
}

}  // namespace game
