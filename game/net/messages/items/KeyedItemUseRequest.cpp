/*
 * Reports the use of an item by user id, item key and count, and accepts whatever comes back.
 */
#include "game/net/messages/items/KeyedItemUseRequest.h"

#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

KeyedItemUseRequest::KeyedItemUseRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

// The count goes out as text, unlike the numeric count of ItemUseRequest: 3 is posted as "3".
std::optional<JsonData> KeyedItemUseRequest::GetParams() {
  return ParamWriter()
      .Text(ProtocolKeys::kPlayerId, userId)
      .Text(ProtocolKeys::kItemKey, keyedItemKey)
      .IntText(ProtocolKeys::kItemCount, keyedCount)
      .Done();
}

// No payload can make this message fail, not even a missing one.
bool KeyedItemUseRequest::ReadReply(const JsonData* /*payload*/) { return true; }

}  // namespace game
