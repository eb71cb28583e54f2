/*
 * Reads up to three lists of bonus sources into record: ReadReply walks the lists, and ReadSources
 * walks one list's sources and their effects. Each effect's group is looked up in the game data
 * during the read, so the effect type rows have to be loaded before the reply is read.
 */
#include "game/net/messages/exchange/InventoryCountsRequest.h"

#include <string_view>

#include "game/data/GameDataRegistry.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

namespace {

// An unknown effect type does not fail the read; its 0 looks the same as a row whose group is 0.
int32_t GroupOf(int32_t effectType) {
  auto row = GameDataRegistry::Instance().GetEffectTypeRow(effectType);
  return row ? row->bonusGroup : 0;
}

bool ReadSources(ReplyReader& r, const JsonList& list, std::vector<BonusSourceEntry>& out) {
  return r.ForEachObject(list, "bonus source", [&](const JsonObject& e) {
    BonusSourceEntry entry;
    const JsonList* effects = nullptr;
    if (!r.IntText(e, ProtocolKeys::kEntryId, entry.entryId) ||
        !r.IntText(e, ProtocolKeys::kBonusSecondValue, entry.secondValue) ||
        !r.List(e, ProtocolKeys::kBonusEffects, effects, KeyUse::Optional)) {
      return false;
    }
    if (effects != nullptr) {
      const bool read = r.ForEachObject(*effects, "bonus effect", [&](const JsonObject& f) {
        BonusEffect effect;
        if (!r.IntText(f, ProtocolKeys::kEffectType, effect.effectType) ||
            !r.IntText(f, ProtocolKeys::kValue, effect.value)) {
          return false;
        }
        effect.group = GroupOf(effect.effectType);
        entry.effects.push_back(effect);
        return true;
      });
      if (!read) return false;
    }
    // Added after its effects were read, so out holds whole sources even when a later one fails.
    out.push_back(std::move(entry));
    return true;
  });
}

}  // namespace

InventoryCountsRequest::InventoryCountsRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool InventoryCountsRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  // The position in this array is the index in record.lists, so reordering the keys would swap the
  // lists.
  constexpr std::string_view kLists[3] = {ProtocolKeys::kBonusList1, ProtocolKeys::kBonusList2,
                                          ProtocolKeys::kBonusList3};
  for (int i = 0; i < 3; ++i) {
    const JsonList* list = nullptr;
    if (!r.List(*p, kLists[i], list, KeyUse::Optional)) return false;
    if (list == nullptr) continue;
    std::vector<BonusSourceEntry> entries;
    if (!ReadSources(r, *list, entries)) return false;
    // Moved in once the list was read whole: if the second list fails, the first stays and the
    // other two are none.
    record.lists[i] = std::move(entries);
  }
  return true;
}

}  // namespace game
