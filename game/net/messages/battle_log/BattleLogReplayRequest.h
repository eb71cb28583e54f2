#pragma once
// Command 450005: fetches the report of a battle from the battle log for a
// replay. It sends the battle id alone, as a number, and reads the reply as
// the clan war replay does.

#include <cstdint>

#include "game/net/messages/clan_war/ClanWarReplayRequest.h"

namespace game {

class BattleLogReplayRequest : public ClanWarReplayRequest {
 public:
  static constexpr int32_t kCommand = 450005;

  explicit BattleLogReplayRequest(ServerRequestCallbackPtr callback);

  // The battle id (battleId), a number.
  std::optional<JsonData> GetParams() override;
};

}  // namespace game
