#pragma once
// What the entry board's replies share: the six sides "a" to "f" (side
// index 0 to 5) with the keys and values that name them, and the optional
// status that carries a command's outcome.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/json/JsonData.h"

namespace game {

class ReplyReader;

class BoardReply {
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
  // The same for the value under key, which is required.
  static bool LetterIndexAt(ReplyReader& r, const JsonObject& from, std::string_view key, int32_t& out);
  // The payload, which must be an object, after its optional status is read
  // (a null status does not read); nullptr when either fails.
  static const JsonObject* WithStatus(ReplyReader& r, const JsonData* payload, int32_t& status);
};

}  // namespace game
