/*
 * Sends the building id and reads back the result and, when present, the boost counter.
 */
#include "game/net/messages/state_flow/BuildingTimeBoostRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BuildingTimeBoostRequest::BuildingTimeBoostRequest(ServerRequestCallbackPtr callback)
    : WalletCheckRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BuildingTimeBoostRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBuildingId, buildingId).Done();
}

bool BuildingTimeBoostRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  if (!r.IntText(*p, ProtocolKeys::kResult, result, KeyUse::Optional)) return false;
  // The early return leaves boostCount empty, so a caller can tell "not sent" from a counter of 0.
  if (!p->contains(ProtocolKeys::kBoostCount)) return true;
  // Parsed into a local so that a failed read does not put a half-read value into boostCount.
  int32_t boosts = 0;
  if (!r.IntText(*p, ProtocolKeys::kBoostCount, boosts)) return false;
  boostCount = boosts;
  return true;
}

}  // namespace game
