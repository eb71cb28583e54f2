/*
 * Overwrites the command number the base constructor has set; everything else is inherited.
 */
#include "game/net/messages/base/IdValueListRequest.h"

namespace game {

IdValueListRequest::IdValueListRequest(ServerRequestCallbackPtr callback) : KeyValueListRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
