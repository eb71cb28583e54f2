/*
 * Posts an entry id with the wanted flag and reads back an optional status. The sender sets
 * flagEntryId and flagOn before GetParams runs; a payload that is not an object is refused.
 */
#include "game/net/messages/exchange/ExchangeEntryFlagRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ExchangeEntryFlagRequest::ExchangeEntryFlagRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeEntryFlagRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kExchangeValue2, flagEntryId).Int(ProtocolKeys::kExchangeActive, flagOn).Done();
}

bool ExchangeEntryFlagRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // Without the key flagStatus keeps its value, -1 on a new request.
  return r.Int(*p, ProtocolKeys::kStatus, flagStatus, KeyUse::Optional);
}

}  // namespace game
