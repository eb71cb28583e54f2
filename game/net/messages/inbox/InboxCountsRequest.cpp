/*
 * Reads two required counters from an object reply.
 */
#include "game/net/messages/inbox/InboxCountsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/LobbyKeys.h"

namespace game {

InboxCountsRequest::InboxCountsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool InboxCountsRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  // The counters are read in order, so a failure on the second returns false with newCount already
  // replaced.
  return r.Int(*p, ProtocolKeys::kNewCount, newCount, KeyUse::Untested) &&
         r.Int(*p, ProtocolKeys::kSecondCount, secondCount, KeyUse::Untested);
}

}  // namespace game
