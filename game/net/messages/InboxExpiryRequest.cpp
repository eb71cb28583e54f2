/*
 * Hands the callback to the base request, then sets its command number.
 */
#include "game/net/messages/InboxExpiryRequest.h"

namespace game {

InboxExpiryRequest::InboxExpiryRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
