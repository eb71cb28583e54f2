/*
 * Sets just the command number; sending the command is the whole report.
 */
#include "game/net/messages/inbox/InboxExpiryRequest.h"

namespace game {

InboxExpiryRequest::InboxExpiryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
