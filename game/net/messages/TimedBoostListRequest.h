#pragma once
// Command 360015: the running timed boosts. The reader rebuilds
// TimedBoostList from the reply's two boost tables (boost type to end time).
// No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class TimedBoostListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360015;

  explicit TimedBoostListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // An object (else false). The count (required, number or text), then the
  // list is emptied; both tables are required; each that is an object adds
  // its members in order (the name a decimal type, the value a decimal end
  // time in seconds, 64-bit).
  bool ReadReply(const JsonData* payload) override;
};

}  // namespace game
