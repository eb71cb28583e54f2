/*
 * Claims the bonus that bonusId names and reads the resulting premium amount. The caller sets
 * bonusId before GetParams runs; an id of 4 is posted as {"bonus_id":4}.
 */
#include "game/net/messages/rewards/BonusClaimRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BonusClaimRequest::BonusClaimRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BonusClaimRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBonusId, bonusId).Done();
}

bool BonusClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The value is an amount after the claim, so it replaces a held total and is not added to it.
  return r.IntText(*p, ProtocolKeys::kPremium, premium, KeyUse::Untested);
}

}  // namespace game
