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

struct ProductionQueueRecord {
  int32_t buildingId = 0;
  int32_t elapsedSeconds = 0;
  IntMap units;
};

// 150002: every production queue. Elements that are not objects are skipped.
class ProductionQueuesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150002;
  explicit ProductionQueuesRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::vector<ProductionQueueRecord> queues;
};

// 150003: the owned unit counts, emptied before anything is read.
class OwnedUnitsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150003;
  explicit OwnedUnitsRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  IntMap ownedCounts;
};

// 150004: finishes a building's queue with premium currency.
class UnitProductionFinishNowRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 150004;
  explicit UnitProductionFinishNowRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t buildingId = 0;
  int32_t premiumAmount = 0;
  std::vector<UnitCountRecord> unitCounts;
};

// One production order: a unit type and its count.
struct ProductionOrderRecord {
  int32_t unitType = 0;
  int32_t count = 0;
};

// 150009: the production model's cost and orders as they stood when the
// request was made; the reply's four wallet amounts, each optional.
class ProductionOrderRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150009;
  explicit ProductionOrderRequest(ServerRequestCallbackPtr callback);
  // The three costs as decimal texts, then the orders.
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t cost1 = 0;
  int32_t cost2 = 0;
  int32_t cost3 = 0;
  std::vector<ProductionOrderRecord> orders;

  int32_t replyAmount1 = 0;
  int32_t replyAmount2 = 0;
  int32_t replyAmount3 = 0;
  int32_t replyAmount4 = 0;
};

// 150012: the further value is looked for only after a result of 1.
class ProductionPremiumRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150012;
  explicit ProductionPremiumRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t result = 0;
  int32_t resultValue = 0;
};

// 150013: a value and the counts, one single-member object per unit.
class ProductionCountsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150013;
  explicit ProductionCountsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t countValue = 0;
  IntMap counts;
  int32_t result = 0;
};

// 150014: the count-up panel's premium payment.
class CountUpPanelPaymentRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 150014;
  explicit CountUpPanelPaymentRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t amount = 0;
  int32_t result = 0;
};

}  // namespace game
