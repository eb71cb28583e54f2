/*
 * Sends one value and reads a reply in two steps: the result is required, and only a result of 1
 * makes the amount required too.
 */
#include "game/net/messages/items/ItemExchangeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ItemExchangeRequest::ItemExchangeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ItemExchangeRequest::GetParams() { return ParamWriter().Int(ProtocolKeys::kValue, value1).Done(); }

bool ItemExchangeRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  int32_t result = 0;
  if (p == nullptr || !r.Int(*p, ProtocolKeys::kResult, result)) return false;
  // Another result is still a well-read reply: true is returned and kind22Amount is left as it
  // was.
  if (result != 1) return true;
  // Read into a local, so a failed read never leaves a half-set optional behind.
  int32_t amount = 0;
  if (!r.Int(*p, ProtocolKeys::kKind22Amount, amount)) return false;
  kind22Amount = amount;
  return true;
}

}  // namespace game
