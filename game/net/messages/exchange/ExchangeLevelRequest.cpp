/*
 * Posts the chosen way of paying as a JSON number and reads the tier the reply may carry. payKind
 * has to be set first, because its initial 0 is neither of the two payment kinds.
 */
#include "game/net/messages/exchange/ExchangeLevelRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/exchange/OptionalInt.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ExchangeLevelRequest::ExchangeLevelRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeLevelRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kKind, payKind).Done();
}

bool ExchangeLevelRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The text "4" reads as 4, while "x" refuses the reply and leaves newLevel empty.
  return OptionalInt(r, *p, ProtocolKeys::kLevel, newLevel);
}

}  // namespace game
