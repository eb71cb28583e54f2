/*
 * Gives four item commands their numbers, three of them their parameters and two of them a reply
 * reader. The caller fills the value fields before GetParams runs, and ReadReply later puts what
 * it read into the same object.
 */
#include "game/net/messages/ItemRequests.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ItemActionRequest::ItemActionRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ItemActionRequest::GetParams() {
  return ParamWriter()
      .Int(ProtocolKeys::kCommanderId, commanderId)
      .Int(ProtocolKeys::kValue, value1)
      .Int(ProtocolKeys::kKind, kind)
      .Done();
}

bool ItemActionRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  // The null check comes first since the read dereferences the payload object.
  return p != nullptr && r.Int(*p, ProtocolKeys::kResult, result);
}

ItemValueRequest::ItemValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ItemValueRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, userId)
      .Int(ProtocolKeys::kValue, value1)
      .Done();
}

ItemRefreshRequest::ItemRefreshRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

ItemExchangeRequest::ItemExchangeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ItemExchangeRequest::GetParams() { return ParamWriter().Int(ProtocolKeys::kValue, value1).Done(); }

bool ItemExchangeRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  int32_t result = 0;
  if (p == nullptr || !r.Int(*p, ProtocolKeys::kResult, result)) return false;
  // A result other than 1 still counts as a good reply; the amount key is not looked at and
  // kind22Amount stays as it was.
  if (result != 1) return true;
  // Read into a local first, so a missing or bad amount does not touch the optional.
  int32_t amount = 0;
  if (!r.Int(*p, ProtocolKeys::kKind22Amount, amount)) return false;
  kind22Amount = amount;
  return true;
}

}  // namespace game
