/*
 * Gives the base request its command number and adds no parameters or reply reading of its own.
 */
#include "game/net/messages/battle_log/BattleLogNoticeRequest.h"

namespace game {

BattleLogNoticeRequest::BattleLogNoticeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
