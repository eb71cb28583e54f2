/*
 * Sends the user id as text and one value as a number, both taken from the fields at the time
 * GetParams runs; reply reading is left to ServerRequest.
 */
#include "game/net/messages/items/ItemValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ItemValueRequest::ItemValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> ItemValueRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, userId)
      .Int(ProtocolKeys::kValue, value1)
      .Done();
}

}  // namespace game
