#pragma once
// Command 200003: the player's owned items and, per commander, the items it
// has equipped.

#include <cstddef>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/OwnedItem.h"
#include "game/net/ServerRequest.h"

namespace game {

class ReplyReader;

class ItemListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 200003;

  explicit ItemListRequest(ServerRequestCallbackPtr callback);

  // A payload that is none or not an object: true, nothing read. Then, each
  // when its key is present (a list whose elements are objects, else a
  // decoding failure):
  //   - the owned items into `items`, each also under its id in `itemIndex`
  //     (a repeated id points the table at the later one; the list keeps both);
  //   - the sets, each a commander with its equipped items (state 2, owned by
  //     that commander); the owned item of each id gets the owner too, and an
  //     equipped item the owned list does not hold is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  // An equipped item (state 2): item id, type value and text, all read
  // without a test; withSlot reads the slot value (after the id) as well.
  static bool ReadEquippedItem(ReplyReader& r, const JsonObject& from, OwnedItem& item, bool withSlot);

  std::vector<OwnedItem> items;
  engine::OrderedMap<int32_t, size_t> itemIndex;  // item id to its place in items
  std::vector<CommanderItems> sets;
};

}  // namespace game
