/*
 * Builds the trade command: the constructor sets its number, and GetParams sends the entry id as
 * the only parameter. Set tradeEntryId before the parameters are built.
 */
#include "game/net/messages/ExchangeTradeRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ExchangeTradeRequest::ExchangeTradeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeTradeRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kId, tradeEntryId).Done();
}

}  // namespace game
