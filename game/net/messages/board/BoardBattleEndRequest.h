#pragma once
// Command 430014: ends the board battle on an entry; nothing is read back.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BoardBattleEndRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 430014;

  explicit BoardBattleEndRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t entryId = 0;
};

}  // namespace game
