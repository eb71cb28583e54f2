/*
 * Hands a text to SafeFormat only when its brace counts fit the arguments, and otherwise returns
 * it unchanged.
 */
#include "game/core/CheckedFormat.h"

#include <algorithm>

namespace game {

bool CheckedFormat::Matches(std::string_view format, size_t argumentCount) {
  const auto openings = static_cast<size_t>(std::count(format.begin(), format.end(), '{'));
  const auto closings = static_cast<size_t>(std::count(format.begin(), format.end(), '}'));
  // Only counts are compared, so the numbers inside the braces play no part.
  return openings == closings && openings == argumentCount;
}

std::string CheckedFormat::Format(std::string_view format, const std::vector<FormatArg>& args) {
  if (!Matches(format, args.size())) return std::string(format);
  return SafeFormat::FormatArgs(format, args);
}

}  // namespace game
