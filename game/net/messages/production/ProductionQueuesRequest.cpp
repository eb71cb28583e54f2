/*
 * Reads the production queues from a list, one record for each object, holding a building id,
 * elapsed seconds and unit counts.
 */
#include "game/net/messages/production/ProductionQueuesRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ProductionQueuesRequest::ProductionQueuesRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ProductionQueuesRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  // Emptied only once the payload is known to be a list, so a payload of another shape leaves the
  // earlier queues in place.
  queues.clear();
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e == nullptr) continue;
    ProductionQueueRecord record;
    if (!r.IntText(*e, ProtocolKeys::kBuildingId, record.buildingId, KeyUse::Optional)) return false;
    const JsonData* elapsed = e->find(ProtocolKeys::kElapsedSeconds);
    // A missing or null time leaves elapsedSeconds at 0; any other value must be readable or the
    // whole reply fails.
    if (elapsed != nullptr && !elapsed->IsNull() &&
        !r.IntText(*e, ProtocolKeys::kElapsedSeconds, record.elapsedSeconds)) {
      return false;
    }
    const JsonData* units = e->find(ProtocolKeys::kUnitCounts);
    // Units that are not an object leave the map empty, but an object with an unreadable entry
    // fails the reply.
    if (units != nullptr && units->IsObject() &&
        !ReadIntTextMap(r, units->Get<JsonObject>(), ProtocolKeys::kUnitCounts, record.units)) {
      return false;
    }
    queues.push_back(std::move(record));
  }
  return true;
}

}  // namespace game
