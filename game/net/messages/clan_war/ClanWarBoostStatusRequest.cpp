/*
 * Reads the boost counts and reward percent; it adds no params of its own. A payload that is not
 * an object fails before any field is touched.
 */
#include "game/net/messages/clan_war/ClanWarBoostStatusRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"

namespace game {

ClanWarBoostStatusRequest::ClanWarBoostStatusRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ClanWarBoostStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  constexpr KeyUse kOpt = KeyUse::Optional;
  ReplyReader r;
  // Absent keys pass, but a present value that cannot be read stops the chain, so the fields after
  // it are not read.
  return r.IntText(*p, ProtocolKeys::kBoostCount, boostCount, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarSecondBoostCount, secondBoostCount, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWarRewardPercent, rewardPercent, kOpt);
}

}  // namespace game
