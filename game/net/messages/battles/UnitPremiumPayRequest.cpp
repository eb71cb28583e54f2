/*
 * Builds the payment's parameters and leaves the reading of the reply to the base class.
 */
#include "game/net/messages/battles/UnitPremiumPayRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/StoreCallKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

UnitPremiumPayRequest::UnitPremiumPayRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> UnitPremiumPayRequest::GetParams() {
  ParamWriter params;
  params.Int(ProtocolKeys::kPremium, premiumAmount).Value(ProtocolKeys::kUnitsUsed, unitCounts);
  // The value -1 stands for no paid id and leaves the key out altogether, while an id of 0 is
  // still sent.
  if (paidId != -1) params.Long(StoreCallKeys::kPaidId, paidId);
  return params.Done();
}

}  // namespace game
