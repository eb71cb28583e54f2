/*
 * Constructs a clan war replay request, then sets its command number.
 */
#include "game/net/messages/BattleReplayRequest.h"

namespace game {

BattleReplayRequest::BattleReplayRequest(ServerRequestCallbackPtr callback) : ClanWarReplayRequest(std::move(callback)) {
  command = kCommand;
}

}  // namespace game
