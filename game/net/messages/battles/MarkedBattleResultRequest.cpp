/*
 * Reports the outcome of a battle against a marked player and decodes the reply into a battle
 * entry.
 */
#include "game/net/messages/battles/MarkedBattleResultRequest.h"

#include "game/core/BattleReportVersion.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/BattleEntryReading.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

MarkedBattleResultRequest::MarkedBattleResultRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> MarkedBattleResultRequest::GetParams() {
  return ParamWriter()
      .Long(ProtocolKeys::kBattleId, battleId)
      .Text(ProtocolKeys::kOpponentId, opponentUserId)
      .Int(ProtocolKeys::kStars, stars)
      .Int(ProtocolKeys::kPercent, resultPercent)
      .Int(ProtocolKeys::kMarkedValue, markedValue)
      .Value(ProtocolKeys::kUnitsUsed, JsonData(IntMapParam(unitsUsed)))
      .Value(ProtocolKeys::kIdListE, JsonData(ParamWriter::IntList(idListE)))
      .Done();
}

bool MarkedBattleResultRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Leaves battleEntry as it was, which is null on a request that has read no reply yet.
  if (p == nullptr) return false;
  ReplyReader r;
  // A new record replaces any earlier one before reading starts. When the read fails, battleEntry
  // is still set and may be partly filled, so the return value, not the pointer, tells whether the
  // entry is complete.
  battleEntry = std::make_unique<PlayerBattleData>();
  return ReadPlayerBattleData(r, *p, BattleEntryReading::Marked, *battleEntry);
}

}  // namespace game
