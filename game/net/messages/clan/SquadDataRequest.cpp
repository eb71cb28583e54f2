/*
 * Asks for a player's squad and reads the nested reply from the outside in: ReadReply takes the
 * user id and four values and walks the two lists, ReadMember fills a donor, and ReadEntry fills a
 * commander entry with its items, bonuses and slot values. One ReplyReader is passed down through
 * them, and false from a helper ends the whole reading. What was stored before a failure stays, so
 * the lists can be partly filled after false.
 */
#include "game/net/messages/clan/SquadDataRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EventKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/net/messages/items/ItemListRequest.h"
#include "game/net/messages/ParamWriter.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

// An optional integer text that counts only when not empty.
bool NonEmptyIntText(ReplyReader& r, const JsonObject& from, std::string_view key, int32_t& out) {
  std::string text;
  if (!r.Text(from, key, text, KeyUse::Optional)) return false;
  // An empty text leaves `out` as it was and the reading goes on. ReadEntry relies on this where
  // two keys feed one field.
  if (text.empty()) return true;
  if (!engine::TryParseInt32(text, out)) {
    r.Fail(key, "not a decimal number");
    return false;
  }
  return true;
}

// A list key that may be missing; a value of another kind is a decoding failure.
bool OptionalList(ReplyReader& r, const JsonObject& from, std::string_view key, const JsonList*& out) {
  out = nullptr;
  const JsonData* value = from.find(key);
  if (value == nullptr) return true;
  // A key that is present with null is not a list either, so it fails, unlike a key that is
  // missing.
  out = value->If<JsonList>();
  if (out == nullptr) r.Fail(key, "not a list");
  return out != nullptr;
}

// The last value must be present but may be empty, so it is read as a text first: "" gives 1, "5"
// gives 5, and "x" refuses the reply.
bool ReadMember(ReplyReader& r, const JsonObject& e, SquadMemberEntry& m) {
  std::string last;
  if (!(r.IntText(e, K::kUnitId, m.unitId) && r.Text(e, K::kPlayerId, m.idText) && r.Text(e, K::kDonorText, m.text) &&
        r.IntText(e, K::kDonorValue, m.value) && r.Text(e, K::kDonorLast, last))) {
    return false;
  }
  if (last.empty()) {
    m.last = 1;
  } else if (!engine::TryParseInt32(last, m.last)) {
    r.Fail(K::kDonorLast, "not a decimal number");
    return false;
  }
  return true;
}

// Works on the empty places the entry's constructor made for ids 1 to 3: a given id fills its
// place, another id is added, and the later of two bonuses with the same id wins. Elements that
// are not objects are passed over.
bool ReadBonuses(ReplyReader& r, const JsonList& list, SquadSlotEntry& entry) {
  for (const JsonData& element : list) {
    const JsonObject* b = element.If<JsonObject>();
    if (b == nullptr) continue;
    int32_t id = 0;
    std::string type;
    if (!(r.IntText(*b, K::kBonusId, id) && r.Text(*b, K::kSquadBonusType, type))) return false;
    // Tested before the values are read, so a bonus of these kinds need not carry them. Its id
    // stays empty unless another bonus fills it.
    if (type == K::kSquadBonusKind3 || type == K::kSquadBonusKind2) continue;
    SquadBonus bonus;
    for (size_t i = 0; i < bonus.values.size(); ++i) {
      if (!r.IntText(*b, K::kSquadBonusValues[i], bonus.values[i])) return false;
    }
    entry.bonuses.insert_or_assign(id, bonus);
  }
  return true;
}

bool ReadEntry(ReplyReader& r, const JsonObject& e, SquadSlotEntry& entry) {
  if (!r.IntText(e, K::kCommanderId, entry.commanderId)) return false;
  const JsonList* items = nullptr;
  if (!OptionalList(r, e, K::kItemList, items)) return false;
  if (items != nullptr) {
    // Collected apart and moved in only when the whole list has read, so a failure leaves
    // entry.items untouched.
    std::vector<OwnedItem> read;
    const bool ok = r.ForEachObject(*items, K::kItemList, [&](const JsonObject& i) {
      OwnedItem item;
      if (!ItemListRequest::ReadEquippedItem(r, i, item, false)) return false;
      read.push_back(std::move(item));
      return true;
    });
    if (!ok) return false;
    entry.items = std::move(read);
  }
  // The keys kSquadFirstValue and kSquadFirstValueAgain go into the same field, and the later one
  // wins when it is not empty: "3" then "8" gives 8, while "3" then "" stays 3. Swapping the two
  // reads would change the result.
  if (!(r.Text(e, K::kSquadEntryText, entry.text) && r.Int(e, K::kSquadEntryOpt1, entry.optional1, KeyUse::Optional) &&
        r.IntText(e, K::kSquadEntryOpt2, entry.optional2, KeyUse::Optional) &&
        r.IntText(e, K::kSquadEntryValue, entry.value) && r.Text(e, K::kPlayerId, entry.idText) &&
        r.Text(e, K::kNickname, entry.name) && NonEmptyIntText(r, e, K::kSquadFirstValue, entry.firstValue) &&
        NonEmptyIntText(r, e, K::kSquadEntryExtra, entry.extra) &&
        NonEmptyIntText(r, e, K::kSquadFirstValueAgain, entry.firstValue))) {
    return false;
  }
  const JsonList* bonuses = nullptr;
  if (!OptionalList(r, e, K::kSquadBonuses, bonuses)) return false;
  if (bonuses != nullptr && !ReadBonuses(r, *bonuses, entry)) return false;
  // The slots object itself is required, while each value inside it may be missing.
  const JsonObject* slots = nullptr;
  if (!r.Object(e, K::kSquadSlots, slots)) return false;
  for (size_t i = 0; i < entry.slotValues.size(); ++i) {
    if (!r.Int(*slots, K::kSquadSlotValues[i], entry.slotValues[i], KeyUse::Optional)) return false;
  }
  return true;
}

}  // namespace

std::optional<JsonData> SquadDataRequest::GetParams() { return ParamWriter().Text(K::kPlayerId, userId).Done(); }

bool SquadDataRequest::ReadReply(const JsonData* payload) {
  members.clear();
  entries.clear();
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return true;
  ReplyReader r;
  if (!(r.Text(*p, K::kUserIdText, replyUserId) && r.IntText(*p, K::kSquadValues[0], values[0], KeyUse::Optional) &&
        r.IntText(*p, K::kSquadValues[1], values[1]) &&
        r.IntText(*p, K::kSquadValues[2], values[2], KeyUse::Optional) &&
        r.IntText(*p, K::kSquadValues[3], values[3]))) {
    return false;
  }
  // Set before the lists are read, so it can be true even though a bad donor or entry then makes
  // ReadReply return false.
  valuesRead = true;
  const JsonList* list = nullptr;
  if (!OptionalList(r, *p, K::kMembers, list)) return false;
  // Position i in the reply is position i in the result. Skipping an element that is not an object
  // would shift those after it, so a default member takes its place.
  for (size_t i = 0; list != nullptr && i < list->size(); ++i) {
    SquadMemberEntry member;
    const JsonObject* e = (*list)[i].If<JsonObject>();
    if (e != nullptr && !ReadMember(r, *e, member)) return false;
    members.push_back(std::move(member));
  }
  // The same pointer serves both lists. OptionalList sets it to null first, so a missing entry
  // list does not walk the donors again.
  if (!OptionalList(r, *p, K::kSquadEntries, list)) return false;
  for (size_t i = 0; list != nullptr && i < list->size(); ++i) {
    SquadSlotEntry entry;
    const JsonObject* e = (*list)[i].If<JsonObject>();
    if (e != nullptr && !ReadEntry(r, *e, entry)) return false;
    entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace game
