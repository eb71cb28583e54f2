#pragma once
// Command 450007: the battle-log notice of a battle started through command 450002. The sender keeps the
// opponent id and the second value of that battle in the message; nothing is sent and the reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BattleLogNoticeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 450007;

  explicit BattleLogNoticeRequest(ServerRequestCallbackPtr callback);

  int32_t opponentId = 0;
  int32_t second = 0;
};

}  // namespace game
