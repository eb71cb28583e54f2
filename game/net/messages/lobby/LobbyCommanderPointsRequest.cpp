/*
 * Sends five integers as decimal texts and reads two required ones back. pointsRead, not the
 * return value, tells whether both numbers arrived.
 */
#include "game/net/messages/lobby/LobbyCommanderPointsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> LobbyCommanderPointsRequest::GetParams() {
  return ParamWriter()
      .IntText(ProtocolKeys::kCommanderId, commanderId)
      .IntText(ProtocolKeys::kLobbySlotValue, slotValue)
      .IntText(ProtocolKeys::kLobbyUseKind, useKind)
      .IntText(ProtocolKeys::kLobbyUseCount, useCount)
      .IntText(ProtocolKeys::kLobbyPointsSpent, pointsSpent)
      .Done();
}

bool LobbyCommanderPointsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // A reply without an object still succeeds, so test pointsRead before using the amounts.
  if (p == nullptr) return true;
  ReplyReader r;
  // The && stops at the first failure: with a bad second value, cappedPoints may already be
  // overwritten.
  pointsRead = r.IntText(*p, ProtocolKeys::kCappedPoints, cappedPoints) &&
               r.IntText(*p, ProtocolKeys::kSecondValue, secondValue);
  return pointsRead;
}

}  // namespace game
