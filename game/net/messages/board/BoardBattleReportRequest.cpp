/*
 * Sends four numbers, an object of counts and a list of ids, then reads a status and five amounts,
 * each optional. The caller's phase and the reply's status share one key but have separate fields,
 * so reading a reply does not overwrite the phase.
 */
#include "game/net/messages/board/BoardBattleReportRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BoardBattleReportRequest::BoardBattleReportRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BoardBattleReportRequest::GetParams() {
  // The counts' ids as member names: a small ParamWriter of their own.
  ParamWriter counts;
  // Member names must be texts, so id 7 with count 2 becomes "7":2.
  for (const auto& [id, count] : battleCounts) counts.Int(std::to_string(id), count);
  ParamWriter params;
  params.Int(ProtocolKeys::kEntry, entryId)
      .Int(ProtocolKeys::kBoardFullMarks, fullMarks)
      .Int(ProtocolKeys::kBoardCondition, conditionCode)
      .Int(ProtocolKeys::kStatus, phase);
  if (std::optional<JsonData> object = counts.Done()) params.Value(ProtocolKeys::kBoardCounts, std::move(*object));
  params.Value(ProtocolKeys::kIdList, JsonData(ParamWriter::IntList(battleIds)));
  return params.Done();
}

bool BoardBattleReportRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Success without reading: the amounts stay as they were, so a true result does not prove that
  // new ones arrived.
  if (p == nullptr) return true;
  constexpr KeyUse kOpt = KeyUse::Optional;
  ReplyReader r;
  // The status is read with Int and the amounts with IntText, which is stricter: a bare 10 is
  // refused where "10" is taken.
  return r.Int(*p, ProtocolKeys::kStatus, status, kOpt) && r.IntText(*p, ProtocolKeys::kWallet1, amount1, kOpt) &&
         r.IntText(*p, ProtocolKeys::kWallet2, amount2, kOpt) && r.IntText(*p, ProtocolKeys::kWallet3, amount3, kOpt) &&
         r.IntText(*p, ProtocolKeys::kBoardAmount4, amount4, kOpt) &&
         r.IntText(*p, ProtocolKeys::kCommanderValue, commanderValue, kOpt);
}

}  // namespace game
