/*
 * Sends the boost's id, value and premium amount, and reads the premium amount from the reply into
 * a separate field, so the amount sent is not overwritten.
 */
#include "game/net/messages/buffs/TimedBoostBuyRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> TimedBoostBuyRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kId, boostId)
      .Int(ProtocolKeys::kBoostValue, boostValue)
      .Int(ProtocolKeys::kPremium, boostPremium)
      .Done();
}

bool TimedBoostBuyRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The premium is required here, so an object without it fails the reply.
  return r.Int(*p, ProtocolKeys::kPremium, replyPremium);
}

}  // namespace game
