/*
 * Reads just the result, replacing the inherited reward-list reading; the parameters still come
 * from the base class's GetParams.
 */
#include "game/net/messages/state_flow/DailyActionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"

namespace game {

bool DailyActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kResult, result, KeyUse::Optional);
}

}  // namespace game
