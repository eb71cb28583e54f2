/*
 * Reads the reset time from a reply object into a 64-bit integer; the key is read without
 * KeyUse::Optional, so a reply lacking it fails.
 */
#include "game/net/messages/player/ResetTimeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/PlayerKeys.h"

namespace game {

ResetTimeRequest::ResetTimeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool ResetTimeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  return ReplyReader().LongText(*p, ProtocolKeys::kResetTime, resetTime);
}

}  // namespace game
