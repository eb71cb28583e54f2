#pragma once
// Command 240001: the state of the timed gift chain. No parameters. Times
// come in seconds and are kept in game-clock milliseconds; an end time the
// reply leaves out is one day from now.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ServiceStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 240001;
  static constexpr int64_t kDefaultPeriodMs = 86400000;

  explicit ServiceStatusRequest(ServerRequestCallbackPtr callback);

  bool ReadReply(const JsonData* payload) override;

  int32_t code = 0;
  bool flag = false;  // the chain runs (GiftChainState::Active)
  int64_t endTime = 0;
  int32_t count = 0;  // gifts claimed
  int64_t secondTime = 0;  // the last claim
};

}  // namespace game
