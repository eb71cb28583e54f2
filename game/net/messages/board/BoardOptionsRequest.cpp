/*
 * Insists on an object as payload, then reads two optional integers, each taken as a number or a
 * decimal text.
 */
#include "game/net/messages/board/BoardOptionsRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ClanWarKeys.h"

namespace game {

BoardOptionsRequest::BoardOptionsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BoardOptionsRequest::ReadReply(const JsonData* payload) {
  ReplyReader r;
  const JsonObject* p = r.RequireObject(payload);
  // The null test must stay first, as the reads after it dereference the object.
  return p != nullptr && r.Int(*p, ProtocolKeys::kBoardOptionA, optionA, KeyUse::Optional) &&
         r.Int(*p, ProtocolKeys::kBoardOptionB, optionB, KeyUse::Optional);
}

}  // namespace game
