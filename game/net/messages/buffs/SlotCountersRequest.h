#pragma once
// Command 360003: the two counters of a user's slot entries (the presets
// chosen for the two base layout modes).

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class SlotCountersRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360003;

  explicit SlotCountersRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // user id.
  std::optional<JsonData> GetParams() override;
  // An object (else false) with the two optional counters, decimal texts.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  int32_t counterA = 0;
  int32_t counterB = 0;
};

}  // namespace game
