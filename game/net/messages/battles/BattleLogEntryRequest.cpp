/*
 * Sends one battle with its two player names for the battle log and reads back a single optional
 * result number.
 */
#include "game/net/messages/battles/BattleLogEntryRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

constexpr KeyUse kOptional = KeyUse::Optional;

}  // namespace

BattleLogEntryRequest::BattleLogEntryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BattleLogEntryRequest::GetParams() {
  // The client version and the battle id travel as decimal texts, so a battleId of 42 is sent as
  // "42", while kind stays a number.
  return ParamWriter()
      .Text(ProtocolKeys::kLogUserId, userId)
      .Text(ProtocolKeys::kClientVersion, std::to_string(clientVersion))
      .Text(ProtocolKeys::kBattleId, std::to_string(battleId))
      .Text(ProtocolKeys::kPlayerName1, playerName1)
      .Text(ProtocolKeys::kPlayerName2, playerName2)
      .Int(ProtocolKeys::kKind, kind)
      .Done();
}

bool BattleLogEntryRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // A payload that is not an object fails, whereas an object without the result key is accepted.
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kResult, logResult, kOptional);
}

}  // namespace game
