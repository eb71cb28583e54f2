/*
 * Helpers for the board's requests that turn a side index into reply keys, turn a side letter back
 * into an index, and read the optional status off a payload. They keep no state, and a failure
 * comes back as false or nullptr so that the caller can stop.
 */
#include "game/net/messages/board/BoardReply.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

std::string BoardReply::Letter(int32_t side) { return std::string(1, static_cast<char>('a' + side)); }

std::string BoardReply::Prefixed(int32_t side, std::string_view suffix) {
  std::string key(ProtocolKeys::kBoardSidePrefix);
  key += Letter(side);
  key += suffix;
  return key;
}

bool BoardReply::LetterIndex(ReplyReader& r, const JsonData& value, int32_t& out, std::string_view what) {
  std::string text;
  if (!r.TextFormValue(value, text, what)) return false;
  // Only the first character counts, so "cat" gives 2, while "g", being 'a' + 6, is refused.
  if (text.empty() || text[0] < 'a' || text[0] >= 'a' + kSideCount) {
    r.Fail(what, "not a side letter");
    return false;
  }
  out = text[0] - 'a';
  return true;
}

bool BoardReply::LetterIndexAt(ReplyReader& r, const JsonObject& from, std::string_view key, int32_t& out) {
  // A reader that has already failed ends here, with out left as it was.
  if (!r.ok()) return false;
  const JsonData* value = from.find(key);
  if (value == nullptr) {
    r.Fail(key, "missing");
    return false;
  }
  return LetterIndex(r, *value, out, key);
}

const JsonObject* BoardReply::WithStatus(ReplyReader& r, const JsonData* payload, int32_t& status) {
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr || !r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional)) return nullptr;
  return p;
}

}  // namespace game
