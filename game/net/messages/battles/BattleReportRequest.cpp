/*
 * Uploads a battle's report text, filled in by the caller along with the battle id and the client
 * version.
 */
#include "game/net/messages/battles/BattleReportRequest.h"

#include "game/core/BattleReportVersion.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BattleReportRequest::BattleReportRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> BattleReportRequest::GetParams() {
  // Both 64-bit numbers are turned into decimal texts first, so a battleId of 7 is sent as "7".
  return ParamWriter()
      .Text(ProtocolKeys::kClientVersion, std::to_string(clientVersion))
      .Text(ProtocolKeys::kBattleId, std::to_string(battleId))
      .Text(ProtocolKeys::kReportText, reportText)
      .Done();
}

}  // namespace game
