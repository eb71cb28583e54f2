/*
 * Gives each new request the kCommand number of its class, with no further setup.
 */
#include "game/net/messages/ConfirmationPaidRequest.h"

#include "game/net/ProtocolKeys.h"

namespace game {

ConfirmationPaidRequest::ConfirmationPaidRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
