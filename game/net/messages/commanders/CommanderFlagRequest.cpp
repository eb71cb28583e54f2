/*
 * Sends the id as text beside a true JSON boolean, and turns the result number of the reply into
 * accepted. A refusal is still a reply that reads well, so callers must look at accepted as well
 * as at the return value.
 */
#include "game/net/messages/commanders/CommanderFlagRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderFlagRequest::CommanderFlagRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderFlagRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kCommanderId, commanderId)
      .Value(ProtocolKeys::kCommanderFlag, JsonData(flag))
      .Done();
}

bool CommanderFlagRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  int32_t result = 0;
  if (!r.IntText(*p, ProtocolKeys::kResult, result)) return false;
  // Result 2 gives true with accepted false, while a missing result gives false.
  accepted = result == 1;
  return true;
}

}  // namespace game
