#pragma once
// Command 450002: asks to attack an opponent listed in the battle log, with the opponent id and a second value;
// the reply says whether the battle may start (1), or why not.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class RevengeBattleRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 450002;

  explicit RevengeBattleRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False without a payload; a payload that is not an object, or no result, is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t opponentId = 0;
  int32_t second = 0;
  int32_t third = 0;   // for the game flow; not sent
  int32_t fourth = 0;  // for the game flow; not sent

  // ---- read from the reply ----
  int32_t result = 0;
};

}  // namespace game
