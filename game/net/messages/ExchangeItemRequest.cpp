/*
 * Sends itemRowId as the one parameter, under kExchangeValue3; GetParams reads the field when it
 * is called, so the caller must set it beforehand.
 */
#include "game/net/messages/ExchangeItemRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ExchangeItemRequest::ExchangeItemRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeItemRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kExchangeValue3, itemRowId).Done();
}

}  // namespace game
