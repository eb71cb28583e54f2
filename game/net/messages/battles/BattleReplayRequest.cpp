/*
 * Reuses the clan war replay request whole, under its own command number.
 */
#include "game/net/messages/battles/BattleReplayRequest.h"

namespace game {

BattleReplayRequest::BattleReplayRequest(ServerRequestCallbackPtr callback) : ClanWarReplayRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
