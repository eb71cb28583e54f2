#include "game/net/messages/RewardCollectRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/platform/AccountSession.h"

namespace game {

RewardCollectRequest::RewardCollectRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> RewardCollectRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, AccountSession::Instance().GetUserId())
      .Text(ProtocolKeys::kStageNumber, rewardId)
      .Done();
}

bool RewardCollectRequest::ReadReply(const JsonData* /*payload*/) { return true; }

}  // namespace game
