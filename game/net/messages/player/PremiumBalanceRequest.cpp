/*
 * Requests the premium balance and keeps the one value of the reply as text.
 */
#include "game/net/messages/player/PremiumBalanceRequest.h"

#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/player/SingleTextReply.h"

namespace game {

PremiumBalanceRequest::PremiumBalanceRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PremiumBalanceRequest::GetParams() {
  // A value of -1 means none was given, so the base class supplies the parameters. Zero is a real
  // value and is sent.
  if (value == -1) return ServerRequest::GetParams();
  return ParamWriter().Int(ProtocolKeys::kValue, value).Done();
}

bool PremiumBalanceRequest::ReadReply(const JsonData* payload) {
  return ReadSingleText(payload, ProtocolKeys::kPremium, replyPremium);
}

}  // namespace game
