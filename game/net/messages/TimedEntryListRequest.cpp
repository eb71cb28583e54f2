/*
 * Reads a list of timed entries into a map keyed by their id. The map is emptied first, and a
 * payload that is not a list completes with it empty.
 */
#include "game/net/messages/TimedEntryListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

TimedEntryListRequest::TimedEntryListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool TimedEntryListRequest::ReadReply(const JsonData* payload) {
  entries.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* object = element.If<JsonObject>();
    if (object == nullptr) continue;
    TimedEntryRecord record;
    if (!(r.IntText(*object, ProtocolKeys::kItemId, record.id) && ReadTimedEntryFields(*object, r, record))) {
      return false;
    }
    // Ids must be unique within one reply: a second entry with id 5 fails the read, and the first
    // one stays in the map.
    if (entries.contains(record.id)) {
      r.Fail(ProtocolKeys::kItemId, "entry id given twice");
      return false;
    }
    entries.insert_or_assign(record.id, std::move(record));
  }
  return true;
}

}  // namespace game
