/*
 * Asks for the store bonus and reads its state, end time, value and package in one chain. Each of
 * the four is needed, so a reply that lacks one is refused, though the fields read before it keep
 * their new values.
 */
#include "game/net/messages/rewards/StoreBonusStateRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

StoreBonusStateRequest::StoreBonusStateRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> StoreBonusStateRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kRequestKind, requestKind).Done();
}

bool StoreBonusStateRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Only the end time goes through LongText, to match its 64-bit field.
  return r.IntText(*p, ProtocolKeys::kStatus, bonusState) && r.LongText(*p, ProtocolKeys::kEndTime, bonusEndTime) &&
         r.IntText(*p, ProtocolKeys::kValue, bonusValue) && r.IntText(*p, ProtocolKeys::kPackageId, packageId);
}

}  // namespace game
