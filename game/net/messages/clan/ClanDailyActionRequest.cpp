/*
 * Sends choice with Int, not IntText, and reads the status back with Int into result; ReadReply
 * succeeds exactly when that single read does.
 */
#include "game/net/messages/clan/ClanDailyActionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanDailyActionRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, choice).Done();
}

bool ClanDailyActionRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kStatus, result, KeyUse::Untested);
}

}  // namespace game
