#pragma once
// The guard in front of SafeFormat for string-table texts: a text is
// formatted only when its placeholder openings and closings balance and
// their count matches the arguments; otherwise it is shown as it stands,
// so a text translated with a placeholder too many or too few never shows
// SafeFormat's error text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SafeFormat.h"

namespace game {

class FormatCheck {
 public:
  // The number of placeholder openings when it equals the number of
  // closings and is above 0; -1 otherwise.
  static int32_t CountPlaceholders(std::string_view text);
  // The text formatted with the arguments when CountPlaceholders gives
  // their count, else the text unchanged.
  static std::string FormatIfMatching(std::string_view text, const std::vector<FormatArg>& args);
  // The text formatted when it holds at most `limit` placeholders (fewer
  // leave the extra arguments unused; none shows it as it stands), else
  // unchanged.
  static std::string FormatUpTo(std::string_view text, const std::vector<FormatArg>& args, int32_t limit);
};

}  // namespace game
