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

struct UnitLevelRecord {
  int32_t unitType = 0;
  int32_t level = 0;
};

// 160001: elements that are not objects are skipped; a missing or null
// level gives 0.
class UnitLevelsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 160001;
  explicit UnitLevelsRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::vector<UnitLevelRecord> levels;
};

}  // namespace game
