/*
 * Uses an item and works out locally whether the timed effects must be fetched again. GetParams
 * posts the item key, and ReadReply looks the same key up in the game data, so useItemKey must not
 * change between sending and reply.
 */
#include "game/net/messages/items/ItemUseRequest.h"

#include <memory>

#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/ItemType.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> ItemUseRequest::GetParams() {
  ParamWriter params;
  params.Text(ProtocolKeys::kPlayerId, userId).Text(ProtocolKeys::kItemKey, useItemKey);
  // A count of 0 or below is left out altogether, not sent as 0.
  if (itemUseCount > 0) params.Int(ProtocolKeys::kItemUseCount, itemUseCount);
  if (useExtra) params.Value(ProtocolKeys::kItemUseExtra, *useExtra);
  return params.Done();
}

bool ItemUseRequest::ReadReply(const JsonData* /*payload*/) {
  const std::shared_ptr<const DataItemRow> row = GameDataRegistry::Instance().GetRowByKey(useItemKey);
  if (row == nullptr) {
    // The callers only use items that have a row; one without asks for nothing.
    DebugLog::Error("ItemUseRequest: item key without a data row");
    // effectTimesChanged keeps its earlier value, which is false on a new message.
    return true;
  }
  // An inclusive range test, which relies on the timed effect types being consecutive: type 52
  // sets the flag, 53 and 9 clear it.
  effectTimesChanged =
      row->itemType >= ItemType::TimedEffect1 && row->itemType <= ItemType::TimedEffect3;
  return true;
}

}  // namespace game
