/*
 * Sends a material trade as three JSON numbers and reads back one status. The three parameter
 * fields have to be set before GetParams runs, since it writes whatever they hold, 0 included.
 * ReadReply refuses a payload that is not an object.
 */
#include "game/net/messages/exchange/ExchangeJobStartRequest.h"

#include <string>

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ExchangeJobStartRequest::ExchangeJobStartRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ExchangeJobStartRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kId, rowId)
      .Int(ProtocolKeys::kExchangeMaterialKey, materialKey)
      .Int(ProtocolKeys::kExchangeTradeValue, secondValue)
      .Done();
}

bool ExchangeJobStartRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // A reply without the status still passes, and jobStatus is then 0 on a fresh request.
  return r.Int(*p, ProtocolKeys::kStatus, jobStatus, KeyUse::Optional);
}

}  // namespace game
