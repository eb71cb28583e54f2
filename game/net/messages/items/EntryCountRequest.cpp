/*
 * Reads a list of records into a map keyed by entry id.
 */
#include "game/net/messages/items/EntryCountRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

EntryCountRequest::EntryCountRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool EntryCountRequest::ReadReply(const JsonData* payload) {
  // Cleared before the type test, so a payload that is not a list succeeds with an empty map and
  // not with records of an earlier read.
  entries.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  const auto readOne = [&](const JsonObject& object, int32_t& id, EntryCountRecord& record) {
    // The id goes under the key text of a command's parameters.
    if (!(r.IntText(object, ProtocolKeys::kParams, record.id) && r.IntText(object, ProtocolKeys::kId, record.value) &&
          r.Text(object, ProtocolKeys::kPurchaseNumber, record.text) &&
          r.IntText(object, ProtocolKeys::kEntryCount, record.count))) {
      return false;
    }
    // Hands the map key back to ReadKeyedObjects, which needs it to spot repeats: two records with
    // id 7 fail the reply.
    id = record.id;
    return true;
  };
  return r.ReadKeyedObjects(*list, entries, ProtocolKeys::kParams, "entry id given twice", readOne);
}

}  // namespace game
