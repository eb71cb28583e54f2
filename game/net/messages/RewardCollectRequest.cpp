/*
 * Builds the parameters from rewardId and from the user id that AccountSession holds when
 * GetParams runs, so the sign-in must come first.
 */
#include "game/net/messages/RewardCollectRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/platform/AccountSession.h"

namespace game {

std::optional<JsonData> RewardCollectRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, AccountSession::Instance().GetUserId())
      .Text(ProtocolKeys::kLobbyStageNumber, rewardId)
      .Done();
}

}  // namespace game
