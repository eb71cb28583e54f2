#pragma once
// The feature screens' guard before formatting a string-table text: the
// text is formatted only when its placeholder openings and closings are
// equally many and as many as the arguments; otherwise it is shown as it
// stands. A text whose translation lost or gained a placeholder then reads
// unformatted rather than as an error text.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/SafeFormat.h"

namespace game {

class CheckedFormat {
 public:
  static bool Matches(std::string_view format, size_t argumentCount);
  static std::string Format(std::string_view format, const std::vector<FormatArg>& args);
};

}  // namespace game
