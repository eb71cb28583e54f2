/*
 * Sends a paid change to a commander: the id, two values and a premium amount. The constructor
 * sets the command number on the WalletReplyRequest base, and GetParams writes the four fields as
 * they stand when it is called.
 */
#include "game/net/messages/commanders/CommanderPaidUpdateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderPaidUpdateRequest::CommanderPaidUpdateRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderPaidUpdateRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kCommanderId, commanderId)
      .IntText(ProtocolKeys::kValue1, value1)
      .IntText(ProtocolKeys::kPremium, premiumAmount)
      .IntText(ProtocolKeys::kValue2, value2)
      .Done();
}

}  // namespace game
