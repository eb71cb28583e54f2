/*
 * Sends the user id and turns the reply into a price percent and a list of slot entries. Each
 * entry built here carries only its id, its unlocked state and a copy of the percent; its other
 * row values keep their defaults.
 */
#include "game/net/messages/buffs/SlotEntryListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> SlotEntryListRequest::GetParams() {
  return ParamWriter().Text(ProtocolKeys::kPlayerId, userId).Done();
}

bool SlotEntryListRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  int32_t percent = 0;
  if (!r.IntText(*p, ProtocolKeys::kSlotPricePercent, percent, KeyUse::Optional)) return false;
  pricePercent = percent;
  const JsonList* list = nullptr;
  if (!r.List(*p, ProtocolKeys::kSlotEntries, list) || list == nullptr) return false;
  // An empty list leaves an engaged but empty vector, while a reply without a list leaves the
  // optional untouched, so the two cases stay distinguishable.
  slotEntries.emplace();
  return r.ForEachObject(*list, "slot entry", [&](const JsonObject& e) {
    SlotEntry entry;
    int32_t unlocked = 0;
    if (!r.IntText(e, ProtocolKeys::kSlotEntryId, entry.id, KeyUse::Optional) ||
        !r.IntText(e, ProtocolKeys::kStatus, unlocked, KeyUse::Optional)) {
      return false;
    }
    // Only 1 unlocks: a missing status stays 0 and, like a 2, reads as locked.
    entry.unlocked = unlocked == 1;
    entry.pricePercent = percent;
    slotEntries->push_back(std::move(entry));
    return true;
  });
}

}  // namespace game
