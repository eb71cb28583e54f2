/*
 * Sends the chosen value as a JSON integer and leaves the reply to WalletReplyRequest; the
 * sentWallet fields are not part of the parameters.
 */
#include "game/net/messages/player/WalletCheckedValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

WalletCheckedValueRequest::WalletCheckedValueRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> WalletCheckedValueRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kValue, value).Done();
}

}  // namespace game
