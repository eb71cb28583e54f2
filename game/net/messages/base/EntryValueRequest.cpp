/*
 * Sends the user id, the entry id and both values all as texts, so a negative value such as -1
 * goes out as "-1" with its sign kept.
 */
#include "game/net/messages/base/EntryValueRequest.h"

#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryValueRequest::EntryValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> EntryValueRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, userId)
      .IntText(ProtocolKeys::kEntryId, entryId)
      .IntText(ProtocolKeys::kValue1, value1)
      .IntText(ProtocolKeys::kValue2, value2)
      .Done();
}

}  // namespace game
