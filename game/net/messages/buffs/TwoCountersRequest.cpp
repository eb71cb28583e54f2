/*
 * Reads two required-by-position counters from the reply object into the request's fields, where
 * the completion finds them.
 */
#include "game/net/messages/buffs/TwoCountersRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"

namespace game {

TwoCountersRequest::TwoCountersRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TwoCountersRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The second counter is read only if the first one succeeds, so a failure there leaves counter2
  // as it was.
  return r.Int(*p, ProtocolKeys::kPlayerCounter1, counter1, KeyUse::Untested) &&
         r.Int(*p, ProtocolKeys::kPlayerCounter2, counter2, KeyUse::Untested);
}

}  // namespace game
