/*
 * Sets the command number only; parameters and reply handling are whatever ServerRequest provides.
 */
#include "game/net/messages/player/StatsEmptyRequest.h"

#include "engine/text/NumberText.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

StatsEmptyRequest::StatsEmptyRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
