/*
 * Gathers owned unit counts from a list of objects into a single map, skipping other elements.
 */
#include "game/net/messages/production/OwnedUnitsRequest.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

OwnedUnitsRequest::OwnedUnitsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool OwnedUnitsRequest::ReadReply(const JsonData* payload) {
  // Clearing comes before the payload check, so a failed reply leaves no counts from an earlier
  // one.
  ownedCounts.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  ReplyReader r;
  for (const JsonData& element : *list) {
    const JsonObject* e = element.If<JsonObject>();
    if (e != nullptr && !ReadIntTextMap(r, *e, "owned units", ownedCounts)) return false;
  }
  return true;
}

}  // namespace game
