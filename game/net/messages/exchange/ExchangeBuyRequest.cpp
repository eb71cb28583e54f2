/*
 * Reads the outcome of a purchase: a status and, when sent, the new premium balance. A payload
 * that is not an object is refused.
 */
#include "game/net/messages/exchange/ExchangeBuyRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ExchangeBuyRequest::ExchangeBuyRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ExchangeBuyRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int32_t premium = 0;
  if (!r.Int(*p, ProtocolKeys::kStatus, buyStatus, KeyUse::Optional)) return false;
  // The key is tested first so that a balance of 0 stays distinct from one that was not sent.
  if (p->contains(ProtocolKeys::kExchangePremiumBalance)) {
    if (!r.Int(*p, ProtocolKeys::kExchangePremiumBalance, premium)) return false;
    newPremium = premium;
  }
  return true;
}

}  // namespace game
