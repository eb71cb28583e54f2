/*
 * Writes a pack's four values and its name as parameters; the wallet base class reads the reply.
 */
#include "game/net/messages/player/PremiumPackPurchaseRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

PremiumPackPurchaseRequest::PremiumPackPurchaseRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> PremiumPackPurchaseRequest::GetParams() {
  // The third value has a key of its own kind: packValue3 = 3 is sent as "purchase_number":3, not
  // under a pack_value key.
  return ParamWriter()
      .Int(ProtocolKeys::kPackValue1, packValue1)
      .Int(ProtocolKeys::kPackValue2, packValue2)
      .Int(ProtocolKeys::kPurchaseNumber, packValue3)
      .Int(ProtocolKeys::kPackValue4, packValue4)
      .Text(ProtocolKeys::kPackName, packName)
      .Done();
}

}  // namespace game
