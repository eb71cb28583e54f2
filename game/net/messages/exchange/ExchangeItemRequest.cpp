/*
 * Posts one item row id and leaves the reading of the reply to the base class, but only when the
 * reply holds entries.
 */
#include "game/net/messages/exchange/ExchangeItemRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ExchangeItemRequest::ExchangeItemRequest(ServerRequestCallbackPtr callback) : ExchangeStateRequest(std::move(callback)) {
  // The base constructor has already run, so the values set here are the ones that hold.
  command = kCommand;
  skipJobSection = true;
}

bool ExchangeItemRequest::ReadReply(const JsonData* payload) {
  // A reply without the entries leaves the model's items as they are.
  const JsonObject* p = ReplyReader::AsObject(payload);
  // A payload that is no object counts as success too.
  if (p == nullptr || !p->contains(ProtocolKeys::kExchangeEntries)) return true;
  return ExchangeStateRequest::ReadReply(payload);
}

std::optional<JsonData> ExchangeItemRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kExchangeValue3, itemRowId).Done();
}

}  // namespace game
