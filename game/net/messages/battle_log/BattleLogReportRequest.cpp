/*
 * Sends what the clan war report sends, under another command number, and reads a status from the
 * reply.
 */
#include "game/net/messages/battle_log/BattleLogReportRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

BattleLogReportRequest::BattleLogReportRequest(ServerRequestCallbackPtr callback)
    : ClanWarBattleReportRequest(std::move(callback)) {
  command = kCommand;
}

bool BattleLogReportRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  // The null test has to come first, because p is dereferenced in the second half.
  return p != nullptr && r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Untested);
}

}  // namespace game
