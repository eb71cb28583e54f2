/*
 * Sends a capped trade amount with its fixed rate; call SetAmount before GetParams, which sends
 * whatever the two base fields hold.
 */
#include "game/net/messages/player/ResourceTradeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ResourceTradeRequest::ResourceTradeRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

void ResourceTradeRequest::SetAmount(int32_t amount) {
  // Caps the upper end only: 1500000 becomes 1000000, while 250 stays 250.
  sentWallet1 = amount > kMaxAmount ? kMaxAmount : amount;
  sentWallet2 = kRate;
}

std::optional<JsonData> ResourceTradeRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kTradeAmount, sentWallet1).Int(ProtocolKeys::kTradeRate, sentWallet2).Done();
}

}  // namespace game
