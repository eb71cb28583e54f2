#pragma once
// Command 140036: the running building timers, for the account's user id as a
// number. An element that does not read is skipped and logged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

struct TimerEntry {
  int32_t id = 0;
  int32_t kind = 0;
  int64_t endTime = 0;  // seconds; 64-bit so a time past 2038 fits
};

class BuildingTimersRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140036;
  explicit BuildingTimersRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  // False for a payload that is not a list; elements that are not objects
  // are skipped.
  bool ReadReply(const JsonData* payload) override;

  int32_t userNumber = 0;
  std::vector<TimerEntry> timers;
};

}  // namespace game
