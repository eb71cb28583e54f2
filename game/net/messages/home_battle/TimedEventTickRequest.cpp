/*
 * Reads the next countdown value and, if sent, the capped points.
 */
#include "game/net/messages/home_battle/TimedEventTickRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EventKeys.h"

namespace game {

TimedEventTickRequest::TimedEventTickRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TimedEventTickRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kRemainingSeconds, remainingSeconds, KeyUse::Untested)) return false;
  // Presence is kept apart from the value, since a sent 0 and an absent key both leave
  // cappedPoints at 0 in a fresh request.
  cappedPointsSent = p->contains(ProtocolKeys::kCappedPoints);
  return r.Int(*p, ProtocolKeys::kCappedPoints, cappedPoints, KeyUse::Optional);
}

}  // namespace game
