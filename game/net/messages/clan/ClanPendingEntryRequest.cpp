#include "game/net/messages/clan/ClanPendingEntryRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ClanPendingEntryRequest::GetParams() {
  return ParamWriter().IntText(ProtocolKeys::kPendingEntryId, entryId).Done();
}

bool ClanPendingEntryRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kPendingEntryId, replyEntryId);
}

}  // namespace game
