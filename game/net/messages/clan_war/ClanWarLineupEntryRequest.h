#pragma once
// Command 320012: sends a kind with a lineup entry text.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarLineupEntryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320012;

  explicit ClanWarLineupEntryRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  int32_t kind = 0;
  std::string entryText;  // the yes text until the caller sets one
};

}  // namespace game
