/*
 * Copies the visitor cycle's four values from the reply into fields that start at 0.
 */
#include "game/net/messages/state_flow/StateFlowStatusRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

StateFlowStatusRequest::StateFlowStatusRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool StateFlowStatusRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Reading stops at the first value that fails to parse, so on false the fields before it may be
  // new and those after it old.
  return r.IntText(*p, ProtocolKeys::kFlowValue1, flowValue1, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kFlowValue2, flowValue2, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kTotalCount, totalCount, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kUsedCount, usedCount, KeyUse::Optional);
}

}  // namespace game
