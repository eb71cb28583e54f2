/*
 * Writes the three optional end times straight into GameFlowController, with no copy kept in the
 * message.
 */
#include "game/net/messages/EffectEndTimesRequest.h"

#include "game/flow/GameFlowController.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"

namespace game {

bool EffectEndTimesRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  GameFlowController& flow = GameFlowController::Instance();
  ReplyReader r;
  // The chain stops at the first value that does not read, with the end times before it already
  // updated.
  return r.Long(*p, ProtocolKeys::kEffectEnd1, flow.eventEnd1, KeyUse::Optional) &&
         r.Long(*p, ProtocolKeys::kEffectEnd2, flow.eventEnd2, KeyUse::Optional) &&
         r.Long(*p, ProtocolKeys::kEffectEnd3, flow.eventEnd3, KeyUse::Optional);
}

}  // namespace game
