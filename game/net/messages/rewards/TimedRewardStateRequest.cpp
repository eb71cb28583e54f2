/*
 * Fills the state and end time from the status reply, state first.
 */
#include "game/net/messages/rewards/TimedRewardStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

TimedRewardStateRequest::TimedRewardStateRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TimedRewardStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The && chain stops at the first failed read, so state may already be set when the method
  // returns false.
  return r.IntText(*p, ProtocolKeys::kStatus, state, KeyUse::Untested) &&
         r.LongText(*p, ProtocolKeys::kEndTime, endTime, KeyUse::Untested);
}

}  // namespace game
