/*
 * Turns the claim reply's object into the premium and capped points fields, in that order; a
 * failed first read stops the second.
 */
#include "game/net/messages/rewards/TimedRewardClaimRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"

namespace game {

TimedRewardClaimRequest::TimedRewardClaimRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TimedRewardClaimRequest::ReadReply(const JsonData* payload) {
  // Checked before the reader dereferences it, so a non-object payload leaves both fields as they
  // were.
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kPremium, premium, KeyUse::Untested) &&
         r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints, KeyUse::Untested);
}

}  // namespace game
