#pragma once
// Command 360015: the running timed boosts, from which the client rebuilds
// TimedBoostList: the reply's two boost tables (boost type to end time). No
// parameters.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One running boost: its type and end time (Unix seconds of the game clock,
// 64-bit so they pass 2038).
struct TimedBoostEntry {
  int32_t type = 0;
  int64_t endTime = 0;
};

class TimedBoostListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360015;

  explicit TimedBoostListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // An object (else false). The count (required, number or text), which
  // starts the list anew; both tables are required; each that is an object
  // adds its members in order (the name a decimal type, the value a decimal
  // end time in seconds, 64-bit). What was read before a failure stays.
  bool ReadReply(const JsonData* payload) override;

  // ---- read from the reply ----
  std::optional<int32_t> count;
  std::vector<TimedBoostEntry> boosts;  // in reply order
};

}  // namespace game
