#pragma once
// Commander roster commands of family 18: adding a commander, paid actions
// and updates, slot values, skill-use points after a battle, rewards, flags,
// exchanges and payments, and record values. Values a reply leaves out stay
// 0 (false).

#include <cstdint>
#include <optional>
#include <string>

#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 180007: skill-use points after a battle. A reply that is not an object is
// taken unread; an object needs both values.
class CommanderPointsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180007;
  explicit CommanderPointsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int64_t battleId = 0;
  int32_t commanderId = 0;
  int32_t slotValue = 0;
  int32_t useKind = 0;
  int32_t useCount = 0;
  int32_t points = 0;
  int32_t campaignFlag = 0;
  int32_t newCappedPoints = 0;
  int32_t secondValue = 0;
  // True once both values were read (false for a reply read as nothing).
  bool pointsRead = false;
};

}  // namespace game
