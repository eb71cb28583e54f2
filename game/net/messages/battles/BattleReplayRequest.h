#pragma once
// Command 210012: fetches the report of a battle other than a clan war's for
// a replay; the same parameters and reader as the clan war replay.

#include <cstdint>

#include "game/net/messages/clan_war/ClanWarReplayRequest.h"

namespace game {

class BattleReplayRequest : public ClanWarReplayRequest {
 public:
  static constexpr int32_t kCommand = 210012;

  explicit BattleReplayRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
