/*
 * Sends two texts set by the caller and fills two integers from the reply, both read from decimal
 * texts and both allowed to be missing.
 */
#include "game/net/messages/battles/TimedEffectStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

TimedEffectStateRequest::TimedEffectStateRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> TimedEffectStateRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kUserId, userId).Text(ProtocolKeys::kClientText, clientText).Done();
}

bool TimedEffectStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The effect value is read first, so a bad end time refuses the reply after effectValue may have
  // been stored; go by the result before using either.
  return r.IntText(*p, ProtocolKeys::kEffectValue, effectValue, KeyUse::Optional) &&
         r.IntText(*p, ProtocolKeys::kEndTime, effectEndTime, KeyUse::Optional);
}

}  // namespace game
