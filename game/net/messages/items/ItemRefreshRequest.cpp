/*
 * Only sets the command number; parameters and reply reading are left to ServerRequest.
 */
#include "game/net/messages/items/ItemRefreshRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

ItemRefreshRequest::ItemRefreshRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
