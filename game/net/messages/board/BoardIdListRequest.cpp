/*
 * Reads the status through the shared helper, then replaces the ids with those of the reply, each
 * given as a number or a decimal text.
 */
#include "game/net/messages/board/BoardIdListRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"
#include "game/net/messages/board/BoardReply.h"

namespace game {

BoardIdListRequest::BoardIdListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BoardIdListRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = BoardReply::WithStatus(r, payload, status);
  if (p == nullptr) return false;
  // Emptied only after the payload has passed, so a refusal above keeps the earlier ids, while a
  // bad element below leaves those read before it.
  ids.clear();
  const JsonList* list = nullptr;
  if (!r.ListIfPresent(*p, ProtocolKeys::kBoardIdList, list)) return false;
  if (list == nullptr) return true;
  for (const JsonData& element : *list) {
    int32_t id = 0;
    if (!r.IntValue(element, id, ProtocolKeys::kBoardIdList)) return false;
    ids.push_back(id);
  }
  return true;
}

}  // namespace game
