/*
 * Reads the answer to a cancelled search: the reply must be an object, so null fails, while an
 * object without the result key succeeds and leaves result 0.
 */
#include "game/net/messages/clan_war/ClanWarSearchCancelRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"

namespace game {

ClanWarSearchCancelRequest::ClanWarSearchCancelRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarSearchCancelRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kResult, result, KeyUse::Optional);
}

}  // namespace game
