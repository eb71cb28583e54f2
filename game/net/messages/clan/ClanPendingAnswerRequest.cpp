#include "game/net/messages/clan/ClanPendingAnswerRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanPendingAnswerRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kPendingEntryId, entryId).Text(ProtocolKeys::kNickname, nickname).Done();
}

bool ClanPendingAnswerRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kPendingEntryId, replyEntryId) && r.IntText(*p, ProtocolKeys::kStatus, status);
}

}  // namespace game
