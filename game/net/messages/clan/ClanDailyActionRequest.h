#pragma once
// Command 220028: a choice made in a clan window (row index plus one); a
// result of 1 starts the daily cooldown.

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class ClanDailyActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220028;
  explicit ClanDailyActionRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // False without a payload; a payload that is not an object, or one without
  // the result, is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  int32_t choice = 0;
  int32_t result = 0;
};

}  // namespace game
