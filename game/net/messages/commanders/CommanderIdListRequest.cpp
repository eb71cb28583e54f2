/*
 * Collects the ids of a list reply in the order they come. A bad element ends the reading with
 * false, and the ids before it stay in the vector.
 */
#include "game/net/messages/commanders/CommanderIdListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderIdListRequest::CommanderIdListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool CommanderIdListRequest::ReadReply(const JsonData* payload) {
  const JsonList* list = ReplyReader::AsList(payload);
  if (list == nullptr) return true;
  ReplyReader r;
  for (const JsonData& element : *list) {
    int32_t id = 0;
    if (!r.IntValue(element, id, "commander id")) return false;
    ids.push_back(id);
  }
  return true;
}

}  // namespace game
