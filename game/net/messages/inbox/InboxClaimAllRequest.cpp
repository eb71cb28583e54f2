/*
 * Sets just the command number; everything else is left to ServerRequest.
 */
#include "game/net/messages/inbox/InboxClaimAllRequest.h"

namespace game {

InboxClaimAllRequest::InboxClaimAllRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
