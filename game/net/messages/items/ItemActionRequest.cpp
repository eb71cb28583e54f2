/*
 * Puts a commander id, a value and a kind into the command's parameters and takes one number, the
 * result, back from the reply.
 */
#include "game/net/messages/items/ItemActionRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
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
  // The null test comes first because p is dereferenced right after it; result is handed on
  // unjudged.
  return p != nullptr && r.Int(*p, ProtocolKeys::kResult, result);
}

}  // namespace game
