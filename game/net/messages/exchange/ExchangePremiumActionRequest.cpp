/*
 * Reads the reply to a command that posts no parameters: the status first, then a premium amount
 * if the status is 1.
 */
#include "game/net/messages/exchange/ExchangePremiumActionRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ExchangePremiumActionRequest::ExchangePremiumActionRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ExchangePremiumActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  actionStatus = 0;
  if (!r.Int(*p, ProtocolKeys::kStatus, actionStatus, KeyUse::Optional)) return false;
  // Status 2 with a premium of "99" returns true here with newPremium still empty, as does status
  // 1 without the key.
  if (actionStatus != 1 || !p->contains(ProtocolKeys::kPremium)) return true;
  int32_t premium = 0;
  if (!r.Int(*p, ProtocolKeys::kPremium, premium)) return false;
  // Assigned after the read succeeded, so an unreadable amount leaves newPremium untouched.
  newPremium = premium;
  return true;
}

}  // namespace game
