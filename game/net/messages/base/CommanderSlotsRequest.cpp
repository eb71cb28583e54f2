/*
 * Requests commander slots by a text user id and collects commander, level, variant and items
 * under each slot id. One reader serves the whole list, so a value that fails to read refuses the
 * entire reply, while incomplete elements are merely skipped.
 */
#include "game/net/messages/base/CommanderSlotsRequest.h"

#include <vector>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/items/ItemListRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderSlotsRequest::CommanderSlotsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> CommanderSlotsRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool CommanderSlotsRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  // Accepted without touching slots, so no list differs from an empty list, which leaves slots set
  // but empty.
  if (list == nullptr) return true;
  slots.emplace();
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    // -1 marks a value the reply did not give, since the optional reads leave it unchanged.
    int32_t slotId = -1;
    int32_t commanderId = -1;
    int32_t level = -1;
    int32_t variant = -1;
    std::vector<OwnedItem> items;
    // The slot id travels under the building id key.
    if (!r.Int(*e, ProtocolKeys::kBuildingId, slotId, KeyUse::Optional) ||
        !r.Int(*e, ProtocolKeys::kCommanderId, commanderId, KeyUse::Optional)) {
      return false;
    }
    if (const JsonData* value = e->find(ProtocolKeys::kItemList)) {
      const JsonList* itemList = value->If<JsonList>();
      if (itemList == nullptr) {
        r.Fail(ProtocolKeys::kItemList, "not a list");
        return false;
      }
      const bool read = r.ForEachObject(*itemList, ProtocolKeys::kItemList, [&](const JsonObject& i) {
        OwnedItem item;
        if (!ItemListRequest::ReadEquippedItem(r, i, item, false)) return false;
        items.push_back(std::move(item));
        return true;
      });
      if (!read) return false;
    }
    if (!r.Int(*e, ProtocolKeys::kLevel, level, KeyUse::Optional) ||
        !r.Int(*e, ProtocolKeys::kCommanderVariant, variant, KeyUse::Optional)) {
      return false;
    }
    // Tested after all reads, so a malformed value fails the reply even in an element that would
    // be skipped. A missing variant is allowed and stays -1.
    if (slotId == -1 || commanderId == -1 || level == -1) continue;
    // A repeated slot id refuses the reply; slots added before it remain.
    if (!r.AddOnce(*slots, slotId, PaladrinInfo(commanderId, level, variant, std::move(items)),
                   ProtocolKeys::kBuildingId, "slot id given twice")) {
      return false;
    }
  }
  return true;
}

}  // namespace game
