/*
 * Passes the callback to the base and sets the notice's command number.
 */
#include "game/net/messages/BattleLogNoticeRequest.h"

namespace game {

BattleLogNoticeRequest::BattleLogNoticeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
