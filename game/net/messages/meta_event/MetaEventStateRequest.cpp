/*
 * Decodes the meta event state reply into the request's public fields, in one pass from top to
 * bottom. The entries are read before the progress object because progress keys are positions
 * among the entries just appended. The first value that does not read ends the pass with false,
 * and whatever was stored up to then stays in the fields, so they are complete only after true.
 */
#include "game/net/messages/meta_event/MetaEventStateRequest.h"

#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/ModelKeys.h"

namespace game {

MetaEventStateRequest::MetaEventStateRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool MetaEventStateRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  if (p == nullptr) return false;
  const std::string_view counterKeys[] = {ProtocolKeys::kMetaCounter1, ProtocolKeys::kMetaCounter2,
                                          ProtocolKeys::kMetaCounter3, ProtocolKeys::kMetaCounter4};
  if (!r.Int(*p, ProtocolKeys::kStatus, status, KeyUse::Optional)) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (!r.Int(*p, counterKeys[i], counters[i], KeyUse::Optional)) return false;
  }
  // Older entries may already be in the vector, so progress positions are offset by the old size.
  // With 3 old entries and 2 new ones, key "2" goes to index 3 + 2 - 1 = 4.
  const size_t firstNew = entries.size();
  if (const JsonData* list = p->find(ProtocolKeys::kMetaEntries)) {
    if (list->If<JsonList>() == nullptr) {
      r.Fail(ProtocolKeys::kMetaEntries, "not a list");
      return false;
    }
    const bool read = r.ForEachObject(list->Get<JsonList>(), ProtocolKeys::kMetaEntries, [&](const JsonObject& e) {
      // A fresh entry for each element lets a missing kMetaLast keep the default of 1 instead of
      // the previous element's value. It is appended only once its fields have read.
      MetaEventEntry entry;
      if (!(r.Int(e, ProtocolKeys::kMetaEntryId, entry.id, KeyUse::Untested) &&
            r.Int(e, ProtocolKeys::kValue1, entry.second, KeyUse::Untested) &&
            r.Int(e, ProtocolKeys::kValue2, entry.third, KeyUse::Untested) &&
            r.Int(e, ProtocolKeys::kMetaLast, entry.last, KeyUse::Optional))) {
        return false;
      }
      entries.push_back(entry);
      return true;
    });
    if (!read) return false;
  }
  // Unlike the entries list, a progress value that is not an object is skipped without an error,
  // and the new entries keep progress 0.
  if (const JsonData* value = p->find(ProtocolKeys::kMetaProgress); value && value->If<JsonObject>() != nullptr) {
    const JsonObject& progress = value->Get<JsonObject>();
    if (!(r.Int(progress, ProtocolKeys::kMetaProgressValue, progressValue, KeyUse::Optional) &&
          r.Flag(progress, ProtocolKeys::kMetaProgressFlag, progressFlag, KeyUse::Optional))) {
      return false;
    }
    // Only keys "1" to "10" are looked up, so an eleventh entry keeps progress 0. Gaps are
    // allowed: a missing "2" does not stop "3" from being read.
    for (size_t n = 1; n <= 10; ++n) {
      const std::string key = std::to_string(n);
      if (!progress.contains(key)) continue;
      // The n-th entry of this reply.
      if (firstNew + n > entries.size()) {
        r.Fail(ProtocolKeys::kMetaProgress, "progress of an entry the reply does not hold");
        return false;
      }
      if (!r.Int(progress, key, entries[firstNew + n - 1].progress)) return false;
    }
  }
  if (const JsonData* value = p->find(ProtocolKeys::kMetaPlayers); value && value->If<JsonList>() != nullptr) {
    const bool read = r.ForEachObject(value->Get<JsonList>(), ProtocolKeys::kMetaPlayers, [&](const JsonObject& e) {
      MetaEventPlayerEntry player;
      if (!(r.TextForm(e, ProtocolKeys::kPlayerId, player.userId, KeyUse::Untested) &&
            r.TextForm(e, ProtocolKeys::kText2, player.text, KeyUse::Untested) &&
            r.Int(e, ProtocolKeys::kValue1, player.values[0], KeyUse::Untested) &&
            r.Int(e, ProtocolKeys::kValue2, player.values[1], KeyUse::Untested) &&
            r.Int(e, ProtocolKeys::kValue3, player.values[2], KeyUse::Untested))) {
        return false;
      }
      players.push_back(std::move(player));
      return true;
    });
    if (!read) return false;
  }
  if (!r.Int(*p, ProtocolKeys::kMetaFurther, further, KeyUse::Optional)) return false;
  if (const JsonData* value = p->find(ProtocolKeys::kMetaIds)) {
    if (value->If<JsonList>() == nullptr) {
      r.Fail(ProtocolKeys::kMetaIds, "not a list");
      return false;
    }
    // Unlike entries and players, the ids are replaced, and only when the key is present.
    ids.clear();
    idsGiven = true;
    for (const JsonData& element : value->Get<JsonList>()) {
      int32_t id = 0;
      if (!r.IntValue(element, id, ProtocolKeys::kMetaIds)) return false;
      ids.push_back(id);
    }
  }
  return true;
}

}  // namespace game
