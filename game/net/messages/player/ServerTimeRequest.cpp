/*
 * Reads the server's time from a reply object into a 32-bit integer; the key is required, so a
 * reply without it fails.
 */
#include "game/net/messages/player/ServerTimeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/PlayerKeys.h"

namespace game {

ServerTimeRequest::ServerTimeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ServerTimeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  return ReplyReader().IntText(*p, ProtocolKeys::kServerTime, serverTime);
}

}  // namespace game
