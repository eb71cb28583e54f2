/*
 * Turns a mixed list of items and rewards into uniform entries. Each element is sorted by its kind
 * and goes through a row of checks: what is merely incomplete or unknown is skipped, while a value
 * that cannot be decoded ends the read. Only an entry that has passed all its checks is added to
 * keyedEntries.
 */
#include "game/net/messages/items/KeyedListRequest.h"

#include "game/data/GameDataRegistry.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

// "Text or none": the value when it is a JSON text.
std::string TextOrNone(const JsonObject& element, std::string_view key) {
  const JsonData* v = element.find(std::string(key));
  // A missing key and a value of another kind both give an empty text, so callers test for empty
  // to catch either.
  const std::string* text = v ? v->If<std::string>() : nullptr;
  return text ? *text : std::string();
}

// Only an item key with a row makes an owned item.
bool HasRow(const std::string& itemKey) { return GameDataRegistry::Instance().GetRowByKey(itemKey) != nullptr; }

}  // namespace

KeyedListRequest::KeyedListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

std::optional<JsonData> KeyedListRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool KeyedListRequest::ReadReply(const JsonData* payload) {
  // Cleared before the payload is looked at, so a refused reply leaves no entries from an earlier
  // one.
  keyedEntries.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  ReplyReader r;
  if (list == nullptr) {
    r.Fail("keyed lists", "payload is not a list");
    return false;
  }
  // In this callback true means go on, whether or not the element was kept; false gives up the
  // whole reply.
  return r.ForEachObject(*list, "keyed list element", [&](const JsonObject& element) {
    int32_t kind = 0;
    if (!r.Int(element, ProtocolKeys::kKind, kind)) return false;
    KeyedListEntry entry;
    // Kind 1 is a reward; every other kind is read as an item.
    if (kind == 1) {
      if (!element.contains(std::string(ProtocolKeys::kRewardItemKey))) return true;
      entry.itemKey = TextOrNone(element, ProtocolKeys::kRewardItemKey);
      if (!r.Int(element, ProtocolKeys::kEntryValue, entry.second, KeyUse::Optional)) return false;
      if (!element.contains(std::string(ProtocolKeys::kRewardId))) return true;
      entry.rewardId = TextOrNone(element, ProtocolKeys::kRewardId);
      // Catches keys that are present but hold an empty text or no text at all.
      if (entry.rewardId.empty() || entry.itemKey.empty()) return true;
      if (!element.contains(std::string(ProtocolKeys::kAmount))) return true;
      // Decoded before the row is looked up, so a malformed amount fails the reply even for an
      // item without a row.
      if (!r.IntText(element, ProtocolKeys::kAmount, entry.rewardAmount)) return false;
      if (entry.rewardAmount <= 0) return true;
      entry.reward = true;
      // A reward counts as one entry whatever its amount: an amount of 50 gives count 1 and
      // rewardAmount 50.
      entry.count = 1;
      if (!HasRow(entry.itemKey)) return true;
      // Built from the reward id and not the item key, so two rewards of the same item get
      // different keys, for example reward_r9 and reward_r10.
      entry.entryKey = std::string(kRewardEntryPrefix) + entry.rewardId;
      keyedEntries.push_back(std::move(entry));
      return true;
    }
    if (!element.contains(std::string(ProtocolKeys::kItemKey))) return true;
    if (!r.Int(element, ProtocolKeys::kEntryValue, entry.second, KeyUse::Optional)) return false;
    entry.itemKey = TextOrNone(element, ProtocolKeys::kItemKey);
    // An item without a row is dropped before its count is decoded, so a malformed count there
    // does not fail the reply.
    if (entry.itemKey.empty() || !HasRow(entry.itemKey)) return true;
    // The prefix keeps an item's key apart from a reward's even when the item key and the reward
    // id are the same text.
    entry.entryKey = std::string(kItemEntryPrefix) + entry.itemKey;
    if (!r.IntText(element, ProtocolKeys::kCount, entry.count, KeyUse::Optional)) return false;
    // An absent count leaves the 0 set by the entry's default, so such an item is dropped like one
    // with count 0.
    if (entry.count > 0) keyedEntries.push_back(std::move(entry));
    return true;
  });
}

}  // namespace game
