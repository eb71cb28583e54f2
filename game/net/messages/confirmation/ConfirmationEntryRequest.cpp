/*
 * Posts the record key and id of one entry and reads back a single result number. The sender fills
 * both fields before GetParams runs.
 */
#include "game/net/messages/confirmation/ConfirmationEntryRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ConfirmationEntryRequest::ConfirmationEntryRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ConfirmationEntryRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kConfirmRecordKey, recordKey).Int(ProtocolKeys::kId, recordId).Done();
}

bool ConfirmationEntryRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  // Without the key the result keeps the value it had, 0 on a new request.
  return r.Int(*p, ProtocolKeys::kResult, result, KeyUse::Optional);
}

}  // namespace game
