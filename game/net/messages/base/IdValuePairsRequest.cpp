/*
 * Reads a list of id and value texts into pairs, dropping an element that does not read and
 * carrying on with the next.
 */
#include "game/net/messages/base/IdValuePairsRequest.h"

#include "game/core/DebugLog.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/BaseKeys.h"

namespace game {

IdValuePairsRequest::IdValuePairsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool IdValuePairsRequest::ReadReply(const JsonData* payload) {
  pairs.clear();
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return false;
  for (const JsonData& element : *list) {
    const JsonObject* object = element.If<JsonObject>();
    // A non-object is passed over without a log line.
    if (object == nullptr) continue;
    IdValuePair pair;
    // One reader per element, so the logged failure belongs to this element alone.
    ReplyReader r;
    if (r.IntText(*object, ProtocolKeys::kId, pair.id) && r.IntText(*object, ProtocolKeys::kValue, pair.value)) {
      pairs.push_back(pair);
    } else {
      DebugLog::Debug("id/value pair skipped: " + r.failure());
    }
  }
  return true;
}

}  // namespace game
