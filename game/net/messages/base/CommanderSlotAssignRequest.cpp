/*
 * Sends the slot and commander ids given to the constructor and reads an optional result number
 * from the reply.
 */
#include "game/net/messages/base/CommanderSlotAssignRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderSlotAssignRequest::CommanderSlotAssignRequest(int32_t slotId, int32_t commanderId,
                                                       ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)), slotId(slotId), commanderId(commanderId) {
  command = kCommand;
}

std::optional<JsonData> CommanderSlotAssignRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kSlotId, slotId).Int(ProtocolKeys::kCommanderId, commanderId).Done();
}

bool CommanderSlotAssignRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // An absent key passes and leaves result as it was. A value that is present but unreadable, such
  // as "x", refuses the reply.
  return r.Int(*p, ProtocolKeys::kResult, result, KeyUse::Optional);
}

}  // namespace game
