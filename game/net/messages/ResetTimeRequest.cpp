/*
 * Sets the command number on construction and passes the reply to the shared single-text reader,
 * which fills resetTime from the reset time key.
 */
#include "game/net/messages/ResetTimeRequest.h"

#include "game/net/ProtocolKeys.h"
#include "game/net/messages/SingleTextReply.h"

namespace game {

ResetTimeRequest::ResetTimeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ResetTimeRequest::ReadReply(const JsonData* payload) {
  return ReadSingleText(payload, ProtocolKeys::kResetTime, resetTime);
}

}  // namespace game
