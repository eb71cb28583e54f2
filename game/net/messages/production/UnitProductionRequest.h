#pragma once
// Unit production commands of family 15: a building's production queue and
// its instant finish, the production queues and owned units at start-up, the
// production orders and the premium production actions.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/ReplyLists.h"
#include "game/net/messages/UnitCountRecord.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

// 150001: sends the queue of one building. The parameter entry is a list
// holding one object; the counts travel as decimal texts keyed by unit id.
class UnitProductionRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 150001;
  explicit UnitProductionRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  // The queue's time in whole seconds, as `queueSeconds` takes it: the
  // milliseconds divided by 1000, truncated (1999 ms give 1 s).
  static int32_t QueueSecondsOf(int64_t queueMillis);

  int32_t buildingId = 0;
  int32_t extraValue2 = 0;
  int32_t queueSeconds = 0;
  std::vector<UnitCountRecord> unitCounts;
};

}  // namespace game
