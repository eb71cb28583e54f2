/*
 * Fetches one start-up integer: ReadReply takes the status key as a plain JSON integer, not a
 * decimal text, and does not fail when the key is absent.
 */
#include "game/net/messages/player/StartupValueRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

StartupValueRequest::StartupValueRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool StartupValueRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  if (p == nullptr) return false;
  ReplyReader r;
  return r.Int(*p, ProtocolKeys::kStatus, value, KeyUse::Optional);
}

}  // namespace game
