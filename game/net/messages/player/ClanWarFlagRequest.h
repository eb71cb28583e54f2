#pragma once
// Command 120013: the clan war state's flag. No parameters; the reply holds
// one optional decimal text, 1 for the flag set.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarFlagRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120013;
  explicit ClanWarFlagRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t value = 0;
};

}  // namespace game
