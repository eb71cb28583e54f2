#pragma once
// The six sides of the entry board, "a" to "f" (side index 0 to 5), and the
// keys and values every board reply names them by.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/json/JsonData.h"

namespace game {

class ReplyReader;

class BoardSideKeys {
 public:
  static constexpr int32_t kSideCount = 6;

  // The letter key of side i: "a" for 0 ... "f" for 5.
  static std::string Letter(int32_t side);
  // The side prefix, the letter of side i, the suffix of the role.
  static std::string Prefixed(int32_t side, std::string_view suffix);
  // The first character of the value's text minus "a". An empty text or a
  // letter outside "a" to "f" is a decoding failure: a reply never picks a
  // side slot that does not exist.
  static bool LetterIndex(ReplyReader& r, const JsonData& value, int32_t& out, std::string_view what);
};

}  // namespace game
