/*
 * Takes the end time from the start reply into a 64-bit field, with the read's own result as the
 * method's result.
 */
#include "game/net/messages/rewards/TimedRewardStartRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"

namespace game {

TimedRewardStartRequest::TimedRewardStartRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  // Each constructor here stamps its class's number into the inherited command.
  command = kCommand;
}

bool TimedRewardStartRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.LongText(*p, ProtocolKeys::kEndTime, endTime, KeyUse::Untested);
}

}  // namespace game
