/*
 * Posts the user id and the reward id, both as text; the caller must fill both fields before
 * sending.
 */
#include "game/net/messages/items/RewardCollectRequest.h"

#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> RewardCollectRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, userId)
      .Text(ProtocolKeys::kLobbyStageNumber, rewardId)
      .Done();
}

}  // namespace game
