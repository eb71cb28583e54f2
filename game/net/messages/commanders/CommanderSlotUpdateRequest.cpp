/*
 * Sends a commander's three slot values together with one further value. Only GetParams is
 * overridden, so the reply is handled by the WalletReplyRequest base.
 */
#include "game/net/messages/commanders/CommanderSlotUpdateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderSlotUpdateRequest::CommanderSlotUpdateRequest(ServerRequestCallbackPtr callback)
    : WalletReplyRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderSlotUpdateRequest::GetParams() {
  // Every slot is written each time, so an unset one is passed on as 0 rather than skipped.
  return ParamWriter()
      .IntText(ProtocolKeys::kCommanderId, commanderId)
      .IntText(ProtocolKeys::kSkillSlot1, slot1Value)
      .IntText(ProtocolKeys::kSkillSlot2, slot2Value)
      .IntText(ProtocolKeys::kSkillSlot3, slot3Value)
      .IntText(ProtocolKeys::kValue, value1)
      .Done();
}

}  // namespace game
