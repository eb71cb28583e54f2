/*
 * Asks for the entries of the player in userId and turns the reply list into owned entries. An
 * element yields at most one entry, made from a reward when its kind is 1 and from a plain item
 * otherwise. In the element reader, returning true without adding an entry skips that element,
 * while returning false fails the whole reply.
 */
#include "game/net/messages/KeyedListRequest.h"

#include <memory>

#include "game/models/DataItem.h"
#include "game/models/GameItem.h"
#include "game/net/ProtocolKeys.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

// "Text or none": the value when it is a JSON text.
std::string TextOrNone(const JsonObject& element, std::string_view key) {
  const JsonData* v = element.find(std::string(key));
  const std::string* text = v ? v->If<std::string>() : nullptr;
  return text ? *text : std::string();
}

std::shared_ptr<GameItem> AsGameItem(std::unique_ptr<DataItem> item) {
  auto* game = dynamic_cast<GameItem*>(item.get());
  if (game == nullptr) return nullptr;
  // Released only once the cast has succeeded; before that the unique pointer still owns the item
  // and frees one of another type on return.
  item.release();
  return std::shared_ptr<GameItem>(game);
}

}  // namespace

KeyedListRequest::KeyedListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> KeyedListRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool KeyedListRequest::ReadReply(const JsonData* payload) {
  // Cleared before the payload is checked, so even a refused reply leaves no entries of an earlier
  // one.
  keyedEntries.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  ReplyReader r;
  if (list == nullptr) {
    r.Fail("keyed lists", "payload is not a list");
    return false;
  }
  return r.ForEachObject(*list, "keyed list element", [&](const JsonObject& element) {
    int32_t kind = 0;
    if (!r.Int(element, ProtocolKeys::kKind, kind)) return false;
    auto entry = std::make_shared<OwnedItemEntry>();
    if (kind == 1) {
      if (!element.contains(std::string(ProtocolKeys::kRewardItemKey))) return true;
      const std::string itemKey = TextOrNone(element, ProtocolKeys::kRewardItemKey);
      if (!r.Int(element, ProtocolKeys::kEntryValue, entry->Second, KeyUse::Optional)) return false;
      if (!element.contains(std::string(ProtocolKeys::kRewardId))) return true;
      const std::string rewardId = TextOrNone(element, ProtocolKeys::kRewardId);
      if (rewardId.empty() || itemKey.empty()) return true;
      if (!element.contains(std::string(ProtocolKeys::kAmount))) return true;
      int32_t amount = 0;
      if (!r.IntText(element, ProtocolKeys::kAmount, amount)) return false;
      if (amount <= 0) return true;
      entry->Item = AsGameItem(DataItem::CreateReward(itemKey, rewardId, amount));
      // The amount is handed to the item, not to the count: an amount of 5 gives one entry with
      // Count 1.
      entry->Count = 1;
      if (!entry->Item) return true;
      entry->EntryKey = std::string(kRewardEntryPrefix) + rewardId;
      keyedEntries.push_back(std::move(entry));
      return true;
    }
    // Kinds other than 1 all come here, 0 and 2 alike.
    if (!element.contains(std::string(ProtocolKeys::kItemKey))) return true;
    if (!r.Int(element, ProtocolKeys::kEntryValue, entry->Second, KeyUse::Optional)) return false;
    const std::string itemKey = TextOrNone(element, ProtocolKeys::kItemKey);
    if (itemKey.empty()) return true;
    entry->Item = AsGameItem(DataItem::Create(itemKey));
    if (!entry->Item) return true;
    entry->EntryKey = std::string(kItemEntryPrefix) + itemKey;
    // An absent count keeps the entry's own default, and the test below drops the entry if that is
    // not above 0.
    if (!r.IntText(element, ProtocolKeys::kCount, entry->Count, KeyUse::Optional)) return false;
    if (entry->Count > 0) keyedEntries.push_back(std::move(entry));
    return true;
  });
}

}  // namespace game
