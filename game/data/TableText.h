#pragma once
// Splitting of list cells: several numbers or names in one text cell,
// separated by a character of the caller's choice and possibly wrapped in
// square brackets ("[1,2,3]").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TableText {
 public:
  // Parts equal to this text are left out of SplitTexts and SplitInts. It is
  // the empty text, so an empty cell or "[]" is an empty list and "1,,2" reads
  // as 1 and 2.
  static constexpr std::string_view kSkipText = "";

  // Strips every leading and trailing '[' or ']', then splits at each
  // separator, keeping empty parts; an empty rest gives one empty part.
  static std::vector<std::string> Split(std::string_view text, char separator);
  // The parts in order, without those equal to kSkipText.
  static std::vector<std::string> SplitTexts(std::string_view text, char separator);
  // The same parts as decimal 32-bit integers (white space around and a
  // leading sign allowed); a part that is not one throws TableParseError.
  static std::vector<int32_t> SplitInts(std::string_view text, char separator);
};

}  // namespace game
