/*
 * Asks for a player's clan value by user id and reads it from the reply as a decimal text.
 */
#include "game/net/messages/clan/PlayerClanValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> PlayerClanValueRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kUserIdText, userId).Done();
}

bool PlayerClanValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // A reply without an object still counts as answered, and `value` keeps what it held, 0 on a new
  // message.
  if (p == nullptr) return true;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kClanValue, value, KeyUse::Optional);
}

}  // namespace game
