/*
 * Builds the upload of a battle's report text. It overrides no reply reader, so only the params
 * are shaped here.
 */
#include "game/net/messages/clan_war/ClanWarBattleReportRequest.h"

#include "game/net/keys/ClanWarKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ClanWarBattleReportRequest::ClanWarBattleReportRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ClanWarBattleReportRequest::GetParams() {
  // Both numbers are sent as decimal texts, unlike the attack result, which writes its battle id
  // with Long.
  return ParamWriter()
      .Text(ProtocolKeys::kReportClientVersion, std::to_string(clientVersion))
      .Text(ProtocolKeys::kBattleId, std::to_string(battleId))
      .Text(ProtocolKeys::kReportText, reportText)
      .Done();
}

}  // namespace game
