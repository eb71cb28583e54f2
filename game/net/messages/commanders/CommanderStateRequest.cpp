/*
 * Asks for the state of one commander by id and reads back a single number.
 */
#include "game/net/messages/commanders/CommanderStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderStateRequest::CommanderStateRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderStateRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kCommanderId, commanderId).Done();
}

bool CommanderStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The number comes from the kValue entry, not kResult, and is required: an object without it
  // fails the read.
  return r.IntText(*p, ProtocolKeys::kValue, result);
}

}  // namespace game
