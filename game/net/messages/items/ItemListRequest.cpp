/*
 * Decodes the owned items and the commanders' equipped sets from one reply. The owned list comes
 * first, since each equipped item is then looked up through itemIndex to mark its owner. Decoding
 * failures are reported through one ReplyReader, and the first one ends the read with what was
 * stored so far left in place.
 */
#include "game/net/messages/items/ItemListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/ProductionKeys.h"

namespace game {

ItemListRequest::ItemListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ItemListRequest::ReadEquippedItem(ReplyReader& r, const JsonObject& from, OwnedItem& item, bool withSlot) {
  // The state is fixed here and not read from the reply; the && chain below stops at the first
  // field that fails.
  item.state = OwnedItem::kStateEquipped;
  return r.Int(from, ProtocolKeys::kItemId, item.itemId, KeyUse::Untested) &&
         (!withSlot || r.Int(from, ProtocolKeys::kBuildingId, item.slotValue, KeyUse::Untested)) &&
         r.Int(from, ProtocolKeys::kId, item.typeValue, KeyUse::Untested) &&
         r.Text(from, ProtocolKeys::kItemText, item.text, KeyUse::Untested);
}

bool ItemListRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  // A value of another kind than a list is a decoding failure here.
  auto listOf = [&](std::string_view key, const JsonList*& out) {
    const JsonData* value = p->find(key);
    out = value != nullptr ? value->If<JsonList>() : nullptr;
    // Both callers have tested that the key is present, so true from here means that out points to
    // a list and may be dereferenced.
    if (value != nullptr && out == nullptr) r.Fail(key, "not a list");
    return r.ok();
  };

  // Without this key the earlier items and index stay, and the sets below are matched against
  // them.
  if (p->contains(ProtocolKeys::kItems)) {
    items.clear();
    itemIndex.clear();
    const JsonList* list = nullptr;
    if (!listOf(ProtocolKeys::kItems, list)) return false;
    const bool read = r.ForEachObject(*list, ProtocolKeys::kItems, [&](const JsonObject& e) {
      OwnedItem item;
      if (!(r.Int(e, ProtocolKeys::kItemId, item.itemId, KeyUse::Untested) &&
            r.Int(e, ProtocolKeys::kId, item.typeValue, KeyUse::Untested) &&
            r.Flag(e, ProtocolKeys::kItemFlag, item.flag, KeyUse::Untested) &&
            r.Text(e, ProtocolKeys::kItemText, item.text, KeyUse::Untested) &&
            r.Int(e, ProtocolKeys::kStatus, item.state, KeyUse::Untested))) {
        return false;
      }
      // The place is taken before push_back, so it is the index the item is about to get. With id
      // 7 at places 0 and 3, the table ends up with 7 at 3. An index, unlike a pointer, stays good
      // when the vector grows.
      itemIndex.insert_or_assign(item.itemId, items.size());
      items.push_back(std::move(item));
      return true;
    });
    if (!read) return false;
  }

  if (!p->contains(ProtocolKeys::kItemSets)) return true;
  sets.clear();
  const JsonList* list = nullptr;
  if (!listOf(ProtocolKeys::kItemSets, list)) return false;
  return r.ForEachObject(*list, ProtocolKeys::kItemSets, [&](const JsonObject& e) {
    CommanderItems set;
    if (!r.Int(e, ProtocolKeys::kCommanderId, set.commanderId, KeyUse::Untested)) return false;
    // A commander without an item list is still kept, with an empty set.
    if (const JsonData* equipped = e.find(ProtocolKeys::kItemList)) {
      const JsonList* equippedList = equipped->If<JsonList>();
      if (equippedList == nullptr) {
        r.Fail(ProtocolKeys::kItemList, "not a list");
        return false;
      }
      const bool read = r.ForEachObject(*equippedList, ProtocolKeys::kItemList, [&](const JsonObject& i) {
        OwnedItem item;
        if (!ReadEquippedItem(r, i, item, true)) return false;
        // The commander id was read before the list, so each equipped item can take it from the
        // set.
        item.commanderId = set.commanderId;
        const size_t* owned = itemIndex.find(item.itemId);
        if (owned == nullptr) {
          r.Fail(ProtocolKeys::kItemList, "equipped item not among the owned items");
          return false;
        }
        // The owner is written to the owned item as well as to the set's copy; with a repeated id
        // only the later owned item gets it.
        items[*owned].commanderId = set.commanderId;
        set.items.push_back(std::move(item));
        return true;
      });
      // The inner reader has already failed, so the unfinished set is dropped and the outer loop
      // ends.
      if (!read) return false;
    }
    sets.push_back(std::move(set));
    return true;
  });
}

}  // namespace game
