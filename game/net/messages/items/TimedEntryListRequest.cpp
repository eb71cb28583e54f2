/*
 * Reads the listed entries into an ordered map keyed by item id, with ReadKeyedObjects walking the
 * list and readOne filling one record at a time.
 */
#include "game/net/messages/items/TimedEntryListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

TimedEntryListRequest::TimedEntryListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TimedEntryListRequest::ReadReply(const JsonData* payload) {
  // Cleared before the payload is looked at, so a reused message shows no entries of an earlier
  // reply.
  entries.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  const auto readOne = [&](const JsonObject& object, int32_t& id, TimedEntryRecord& record) {
    if (!(r.IntText(object, ProtocolKeys::kItemId, record.id) && ReadTimedEntryFields(object, r, record))) return false;
    id = record.id;
    return true;
  };
  return r.ReadKeyedObjects(*list, entries, ProtocolKeys::kItemId, "entry id given twice", readOne);
}

}  // namespace game
