/*
 * Converts between side indices and the letters in board keys, with range checking on the reading
 * side only.
 */
#include "game/net/messages/BoardSideKeys.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"

namespace game {

std::string BoardSideKeys::Letter(int32_t side) { return std::string(1, static_cast<char>('a' + side)); }

std::string BoardSideKeys::Prefixed(int32_t side, std::string_view suffix) {
  std::string key(ProtocolKeys::kBoardSidePrefix);
  key += Letter(side);
  key += suffix;
  return key;
}

bool BoardSideKeys::LetterIndex(ReplyReader& r, const JsonData& value, int32_t& out, std::string_view what) {
  std::string text;
  if (!r.TextFormValue(value, text, what)) return false;
  // The empty test must precede text[0]. Six sides make 'g' the excluded bound, so "c" gives 2.
  if (text.empty() || text[0] < 'a' || text[0] >= 'a' + kSideCount) {
    r.Fail(what, "not a side letter");
    return false;
  }
  out = text[0] - 'a';
  return true;
}

}  // namespace game
