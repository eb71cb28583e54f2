/*
 * Sends an item id, a premium amount and a mode, all as decimal text, and leaves the reply to the
 * base class.
 */
#include "game/net/messages/base/PremiumPaymentRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

PremiumPaymentRequest::PremiumPaymentRequest(ServerRequestCallbackPtr callback)
    : WalletTextsRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PremiumPaymentRequest::GetParams() {
  // The item id travels under the building id key.
  return ParamWriter()
      .IntText(ProtocolKeys::kBuildingId, itemId)
      .IntText(ProtocolKeys::kPremium, premium)
      .IntText(ProtocolKeys::kMode, mode)
      .Done();
}

}  // namespace game
