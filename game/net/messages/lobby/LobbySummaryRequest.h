#pragma once
// Command 410001: the summary of the feature lobby, which the completion copies into the lobby model. No
// parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class LobbySummaryRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410001;

  explicit LobbySummaryRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object; eight optional keys, each by its text form.
  bool ReadReply(const JsonData* payload) override;

  int32_t first = 0;
  int32_t second = 0;
  int32_t status = 0;
  // Server seconds, fractional; a double, since a float of today's Unix
  // time is off by up to a minute.
  double endTime = 0.0;
  int32_t third = 0;
  int32_t fourth = 0;
  bool flag1 = false;
  bool flag2 = false;
};

}  // namespace game
