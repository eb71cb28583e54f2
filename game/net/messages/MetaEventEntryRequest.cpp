/*
 * Sends one entry id to the server and reads back two optional numbers, a status and a value, onto
 * the message.
 */
#include "game/net/messages/MetaEventEntryRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

MetaEventEntryRequest::MetaEventEntryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> MetaEventEntryRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kMetaEntryId, entryId).Done();
}

bool MetaEventEntryRequest::ReadReply(const JsonData* payload) {
  if (payload == nullptr) return false;
  ReplyReader r;
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) {
    r.Fail("payload", "not an object");
    return false;
  }
  // The status is read first and stays stored when the value then fails, so a refused reply can
  // leave one field changed.
  return r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kMetaValue, value, KeyUse::Optional);
}

}  // namespace game
