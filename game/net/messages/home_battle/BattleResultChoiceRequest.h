#pragma once
// Command 280019: a choice made in a battle-result window, sent behind the wait indicator: the first integer and
// the chosen kind, both as JSON numbers. The reply is not read.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BattleResultChoiceRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280019;

  explicit BattleResultChoiceRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t firstValue = 0;
  int32_t kind = 0;
};

}  // namespace game
