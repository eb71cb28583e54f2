/*
 * Sets the command number and nothing more, leaving parameters and reply handling to the
 * ServerRequest base.
 */
#include "game/net/messages/commanders/CommanderRosterPingRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

CommanderRosterPingRequest::CommanderRosterPingRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) { command = kCommand; }

}  // namespace game
