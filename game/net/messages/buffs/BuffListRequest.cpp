/*
 * Posts the id of one buff entry and reads the container in the reply, first its optional list and
 * then its required state.
 */
#include "game/net/messages/buffs/BuffListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

std::optional<JsonData> BuffListRequest::GetParams() {
  return ParamWriter().Int(ProtocolKeys::kBuffEntry, entryId).Done();
}

bool BuffListRequest::ReadReply(const JsonData* payload) {
  // Both results are cleared first, so a message that is read again cannot show values from an
  // earlier reply.
  entries.reset();
  listState.reset();
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr || !p->contains(ProtocolKeys::kBuffBox)) return true;
  ReplyReader r;
  const JsonObject* box = nullptr;
  if (!r.Object(*p, ProtocolKeys::kBuffBox, box)) return false;
  if (box->contains(ProtocolKeys::kBuffEntries)) {
    const JsonList* list = nullptr;
    if (!r.List(*box, ProtocolKeys::kBuffEntries, list)) return false;
    if (list == nullptr) {
      r.Fail(ProtocolKeys::kBuffEntries, "not a list");
      return false;
    }
    // An empty list keeps what the window shows.
    if (!list->empty()) entries.emplace();
    const bool read = r.ForEachObject(*list, "buff list entry", [&](const JsonObject& e) {
      BuffListEntry entry;
      if (!(r.Int(e, ProtocolKeys::kBuffEntry, entry.entryId) && r.Int(e, ProtocolKeys::kBuffValue1, entry.value1) &&
            r.Int(e, ProtocolKeys::kBuffValue2, entry.value2) && r.Int(e, ProtocolKeys::kBuffValue3, entry.value3) &&
            r.Int(e, ProtocolKeys::kBuffValue4, entry.value4))) {
        return false;
      }
      // The list exists here, because this code runs only for elements of a non-empty list.
      entries->push_back(entry);
      return true;
    });
    if (!read) return false;
  }
  // Read into a local first, so listState stays none when the number is missing or bad, even
  // though entries may already be filled.
  int32_t state = 0;
  if (!r.Int(*box, ProtocolKeys::kListState, state)) return false;
  listState = state;
  return true;
}

}  // namespace game
