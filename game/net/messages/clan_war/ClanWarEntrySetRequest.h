#pragma once
// Command 320005: registers the player for the clan war (1) or withdraws (2).

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarEntrySetRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320005;

  explicit ClanWarEntrySetRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t entryState = 0;  // 1 register, 2 withdraw
};

}  // namespace game
