/*
 * Reports how a commander's skill was used in a battle and reads back two values. GetParams writes
 * the caller's fields, and ReadReply stores the answer and records in pointsRead whether both
 * values arrived.
 */
#include "game/net/messages/commanders/CommanderPointsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderPointsRequest::CommanderPointsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

std::optional<JsonData> CommanderPointsRequest::GetParams() {
  // battleId is 64 bits wide, so it is turned into decimal text here instead of going through
  // IntText like the 32-bit fields.
  return ParamWriter()
      .Text(ProtocolKeys::kBattleId, std::to_string(battleId))
      .IntText(ProtocolKeys::kCommanderId, commanderId)
      .IntText(ProtocolKeys::kSlotValue, slotValue)
      .IntText(ProtocolKeys::kUseKind, useKind)
      .IntText(ProtocolKeys::kUseCount, useCount)
      .IntText(ProtocolKeys::kPoints, points)
      .IntText(ProtocolKeys::kCampaignFlag, campaignFlag)
      .Done();
}

bool CommanderPointsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Success without values: pointsRead is not set, so callers need it to tell this case from a
  // full reply.
  if (p == nullptr) return true;
  ReplyReader r;
  pointsRead = r.IntText(*p, ProtocolKeys::kCappedPoints, newCappedPoints) &&
               r.IntText(*p, ProtocolKeys::kSecondValue, secondValue);
  return pointsRead;
}

}  // namespace game
