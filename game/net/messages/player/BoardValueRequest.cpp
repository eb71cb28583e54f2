/*
 * Reads one optional integer text from the reply into boardValue. An object without the key still
 * counts as a good reply and leaves the field as it was.
 */
#include "game/net/messages/player/BoardValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/PlayerKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

BoardValueRequest::BoardValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BoardValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kBoardValue, boardValue, KeyUse::Optional);
}

}  // namespace game
