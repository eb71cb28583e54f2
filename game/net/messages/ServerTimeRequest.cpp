/*
 * Sets the command number on construction and passes the reply to the shared single-text reader,
 * which fills serverTime from the server time key.
 */
#include "game/net/messages/ServerTimeRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/SingleTextReply.h"

namespace game {

ServerTimeRequest::ServerTimeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ServerTimeRequest::ReadReply(const JsonData* payload) {
  return ReadSingleText(payload, ProtocolKeys::kServerTime, serverTime);
}

}  // namespace game
