/*
 * Sends the friend battle refresh as a bare command, with parameters and reply handling left to
 * ServerRequest.
 */
#include "game/net/messages/battles/FriendBattleRefreshRequest.h"

#include "game/net/ReplyReader.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

FriendBattleRefreshRequest::FriendBattleRefreshRequest(ServerRequestCallbackPtr callback)
    : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
