/*
 * Claims the store bonus and reads the premium amount that results. No caller field has to be set
 * first; a reply without the amount is refused.
 */
#include "game/net/messages/rewards/StoreBonusClaimRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

StoreBonusClaimRequest::StoreBonusClaimRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool StoreBonusClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kPremium, walletPremium);
}

}  // namespace game
