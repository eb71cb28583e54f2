/*
 * Asks by user id whether an opponent can be attacked and reads the answer from the reply as a
 * decimal text.
 */
#include "game/net/messages/clan_war/ClanWarAttackCheckRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarAttackCheckRequest::ClanWarAttackCheckRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarAttackCheckRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kOpponentId, targetUserId).Done();
}

// True means only that the reply could be read, not that the attack may start: the answer itself
// is in `result`. A list is refused, while an object without the result key passes.
bool ClanWarAttackCheckRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kResult, result, KeyUse::Optional);
}

}  // namespace game
