#pragma once
// Unit level commands of family 16: the levels and the three upgrade lanes
// at start-up, and starting, reporting, finishing or buying a unit type's
// next level. The lane parameter is the type's upgrade lane, which the
// client gives with the type.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 160005: the three lanes, each optional; a lane that is there needs both
// its unit type and its start time (Unix seconds, 64-bit so they pass
// 2038). A reply that is not an object is taken unread.
class UnitLevelLanesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 160005;
  explicit UnitLevelLanesRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t lane1Unit = 0;
  int64_t lane1Start = 0;
  int32_t lane2Unit = 0;
  int64_t lane2Start = 0;
  int32_t lane3Unit = 0;
  int64_t lane3Start = 0;
};

}  // namespace game
