#pragma once
// Command 350005: claims the points of a finished task; the reply gives the player's new point total, or -1 or
// -2 for a refusal.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class TaskPointsClaimRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 350005;

  explicit TaskPointsClaimRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // A payload that is not an object reads as nothing (true); otherwise the point total is read without a test.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t taskId = 0;
  int32_t taskRow = 0;  // the task's row in the model's list; not sent

  // ---- read from the reply ----
  int32_t pointTotal = 0;
};

}  // namespace game
