/*
 * Sends a commander id and one value, both written with IntText. The constructor sets the command
 * number once the WalletReplyRequest base is built around the callback.
 */
#include "game/net/messages/commanders/CommanderPaidActionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderPaidActionRequest::CommanderPaidActionRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderPaidActionRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kCommanderId, commanderId).IntText(ProtocolKeys::kValue, value1).Done();
}

}  // namespace game
