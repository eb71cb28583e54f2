/*
 * Sends one building id and reads five texts into optional fields without converting them. The
 * amounts set by the caller take no part in either step.
 */
#include "game/net/messages/base/BuildingWorkCompleteRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingWorkCompleteRequest::BuildingWorkCompleteRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingWorkCompleteRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBuildingId, buildingId).Done();
}

bool BuildingWorkCompleteRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The chain stops at the first text that fails, so after false the earlier fields may already be
  // filled: without premium, the three wallet texts are still set.
  return r.Text(*p, ProtocolKeys::kWallet1, replyWallet1) && r.Text(*p, ProtocolKeys::kWallet2, replyWallet2) &&
         r.Text(*p, ProtocolKeys::kWallet3, replyWallet3) && r.Text(*p, ProtocolKeys::kPremium, replyPremium) &&
         r.Text(*p, ProtocolKeys::kFifthAmount, replyFifth);
}

}  // namespace game
