/*
 * Sets only the command number; the class adds no parameters or reply reading.
 */
#include "game/net/messages/confirmation/ConfirmationPaidRequest.h"

namespace game {

ConfirmationPaidRequest::ConfirmationPaidRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
