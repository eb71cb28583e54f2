/*
 * Sends the commander id as decimal text, so id 4 goes out as "4", and leaves the reading of the
 * reply to WalletReplyRequest.
 */
#include "game/net/messages/commanders/CommanderAddRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderAddRequest::CommanderAddRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderAddRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kCommanderId, commanderId).Done();
}

}  // namespace game
