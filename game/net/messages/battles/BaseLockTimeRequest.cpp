/*
 * Fetches one number of seconds, with no parameters of its own to send.
 */
#include "game/net/messages/battles/BaseLockTimeRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/keys/OpponentKeys.h"

namespace game {

BaseLockTimeRequest::BaseLockTimeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

bool BaseLockTimeRequest::ReadReply(const JsonData* payload) {
  const JsonObject* p = ReplyReader::AsObject(payload);
  // Anything but an object is refused here, and waitSeconds keeps its earlier value.
  if (p == nullptr) return false;
  ReplyReader r;
  return r.IntText(*p, ProtocolKeys::kWaitSeconds, waitSeconds);
}

}  // namespace game
