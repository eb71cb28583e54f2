/*
 * Reads the single value from the reply; the caller picks it up from the value field after a true
 * result.
 */
#include "game/net/messages/state_flow/StateFlowValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"

namespace game {

bool StateFlowValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kValue, value, KeyUse::Optional);
}

}  // namespace game
