/*
 * Moves the callback into the base request and stamps the command number.
 */
#include "game/net/messages/InboxClaimAllRequest.h"

namespace game {

InboxClaimAllRequest::InboxClaimAllRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
