/*
 * Sends the id of the task to claim and reads back one number, the point total.
 */
#include "game/net/messages/buffs/TaskPointsClaimRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

TaskPointsClaimRequest::TaskPointsClaimRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> TaskPointsClaimRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kId, taskId).Done();
}

bool TaskPointsClaimRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // The read counts as successful here although pointTotal keeps its previous value, so success
  // alone does not show that a total arrived.
  if (p == nullptr) return true;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kPointTotal, pointTotal, KeyUse::Untested);
}

}  // namespace game
