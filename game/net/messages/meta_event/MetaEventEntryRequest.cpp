/*
 * Sends one entry id and reads back two optional integers, a status and a value. The value is read
 * whatever the status says, so a caller has to check status itself.
 */
#include "game/net/messages/meta_event/MetaEventEntryRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

MetaEventEntryRequest::MetaEventEntryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> MetaEventEntryRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kMetaEntryId, entryId).Done();
}

bool MetaEventEntryRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  // The status is stored before the value is tried, so it remains set even when a malformed value
  // makes the reading fail.
  return r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kMetaValue, value, KeyUse::Optional);
}

}  // namespace game
