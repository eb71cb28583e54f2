/*
 * Asks for the daily reward's state and usage counts, which the reply must carry as texts.
 */
#include "game/net/messages/battles/DailyRewardStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

DailyRewardStateRequest::DailyRewardStateRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool DailyRewardStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first failed read: if kStatus fails, secondsLeft and rewardValue have
  // already been read, while usedCount and usageLimit are untouched.
  return r.IntText(*p, ProtocolKeys::kSecondsLeft, secondsLeft) &&
         r.IntText(*p, ProtocolKeys::kRewardValue, rewardValue) && r.IntText(*p, ProtocolKeys::kStatus, rewardState) &&
         r.IntText(*p, ProtocolKeys::kRewardUsed, usedCount) && r.IntText(*p, ProtocolKeys::kRewardLimit, usageLimit);
}

}  // namespace game
