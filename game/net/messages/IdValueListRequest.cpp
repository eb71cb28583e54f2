/*
 * Sets the command number; everything else is inherited from KeyValueListRequest.
 */
#include "game/net/messages/IdValueListRequest.h"

namespace game {

IdValueListRequest::IdValueListRequest(ServerRequestCallbackPtr callback) : KeyValueListRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
