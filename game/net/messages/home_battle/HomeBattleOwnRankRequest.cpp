/*
 * Builds command 280016 and takes the own rank from its reply, which must be an object.
 */
#include "game/net/messages/home_battle/HomeBattleOwnRankRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/ReplyLists.h"

namespace game {

HomeBattleOwnRankRequest::HomeBattleOwnRankRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool HomeBattleOwnRankRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  constexpr KeyUse o = KeyUse::Optional;
  // The chain stops at the first read that fails, so endTime is reached only after position and
  // rewardPremium went through; values already read stay set.
  return r.Int(*p, ProtocolKeys::kPosition, position, o) && r.Int(*p, ProtocolKeys::kRewardPremium, rewardPremium, o) &&
         r.Long(*p, ProtocolKeys::kEndTime, endTime, o);
}

}  // namespace game
