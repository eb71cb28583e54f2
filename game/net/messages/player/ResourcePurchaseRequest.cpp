/*
 * Sends the amounts to buy as JSON integers and the purchase number as a decimal text, so the two
 * forms must not be swapped. Reply handling is left to WalletReplyRequest, and onComplete never
 * enters the parameters.
 */
#include "game/net/messages/player/ResourcePurchaseRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ResourcePurchaseRequest::ResourcePurchaseRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ResourcePurchaseRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kWallet1, amount1)
      .Int(ProtocolKeys::kWallet2, amount2)
      .Int(ProtocolKeys::kWallet3, amount3)
      .Int(ProtocolKeys::kFourthAmount, fourthAmount)
      .IntText(ProtocolKeys::kPurchaseNumber, number)
      .Done();
}

}  // namespace game
