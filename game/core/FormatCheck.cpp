/*
 * Counts braces to choose between passing a text to SafeFormat and returning a copy of it.
 */
#include "game/core/FormatCheck.h"

#include <algorithm>

namespace game {

int32_t FormatCheck::CountPlaceholders(std::string_view text) {
  const auto openings = std::count(text.begin(), text.end(), '{');
  const auto closings = std::count(text.begin(), text.end(), '}');
  // Only the totals are compared, not order or nesting: "{{0}}" counts as 2.
  return openings == closings && openings > 0 ? static_cast<int32_t>(openings) : -1;
}

std::string FormatCheck::FormatIfMatching(std::string_view text, const std::vector<FormatArg>& args) {
  // -1 equals no argument count, so a text without placeholders takes this path even when args is
  // empty.
  if (CountPlaceholders(text) != static_cast<int32_t>(args.size())) return std::string(text);
  return SafeFormat::FormatArgs(text, args);
}

std::string FormatCheck::FormatUpTo(std::string_view text, const std::vector<FormatArg>& args, int32_t limit) {
  const int32_t count = CountPlaceholders(text);
  if (count < 1 || count > limit) return std::string(text);
  return SafeFormat::FormatArgs(text, args);
}

}  // namespace game
