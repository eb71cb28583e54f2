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

// 180002: a commander was added.
class CommanderAddRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 180002;
  explicit CommanderAddRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t commanderId = 0;
};

// 180003: a paid action on a commander.
class CommanderPaidActionRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 180003;
  explicit CommanderPaidActionRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t commanderId = 0;
  int32_t value1 = 0;
};

// 180005: the entries in the commander's three slots and the previous owner
// of the one just worn; the wallet goes along and its reply is checked.
class CommanderSlotUpdateRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 180005;
  explicit CommanderSlotUpdateRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t commanderId = 0;
  int32_t slot1Value = 0;
  int32_t slot2Value = 0;
  int32_t slot3Value = 0;
  int32_t value1 = 0;
};

// 180006: a paid update of a commander.
class CommanderPaidUpdateRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 180006;
  explicit CommanderPaidUpdateRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t commanderId = 0;
  int32_t value1 = 0;
  int32_t premiumAmount = 0;
  int32_t value2 = 0;
};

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

// 180009: a reward; the wallet amounts the caller saw are kept beside the
// server's four, then the result.
class CommanderRewardRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180009;
  explicit CommanderRewardRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t value1 = 0;
  int32_t sentWallet1 = 0;
  int32_t sentWallet2 = 0;
  int32_t sentWallet3 = 0;
  int32_t sentWallet4 = 0;
  std::optional<std::string> replyWallet1;
  std::optional<std::string> replyWallet2;
  std::optional<std::string> replyWallet3;
  std::optional<std::string> replyWallet4;
  int32_t result = 0;
};

// 180010: the counter points (required) and a further value.
class CommanderValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180010;
  explicit CommanderValueRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t value1 = 0;
  int32_t counterPoints = 0;
  int32_t value2 = 0;
};

// 180013: sets a commander's flag (a JSON boolean); accepted on result 1.
class CommanderFlagRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180013;
  explicit CommanderFlagRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  bool flag = false;
  bool accepted = false;
};

// 180014: a commander's state value.
class CommanderStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180014;
  explicit CommanderStateRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t result = 0;
};

// 180018: an exchange; the premium amount and capped points, each optional.
class CommanderExchangeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180018;
  explicit CommanderExchangeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t value1 = 0;
  int32_t kind = 0;
  int32_t cappedPoints2 = 0;
  int32_t replyWallet4Value = 0;
  // Whether the reply carried each: a missing one leaves the player's as it is.
  bool premiumReturned = false;
  bool cappedPointsReturned = false;
};

// 180019: an action of a kind; resource 3, premium and a further value.
class CommanderKindActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180019;
  explicit CommanderKindActionRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t kind = 0;
  int32_t replyWallet3Value = 0;
  int32_t replyWallet4Value = 0;
  int32_t result = 0;
};

// 180020: paid with counter points (kind 1) or premium (kind 2).
class CommanderCounterPaymentRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180020;
  explicit CommanderCounterPaymentRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t kind = 0;
  int32_t counterPoints = 0;
  int32_t replyWallet4Value = 0;
  // Whether the reply carried each of the two (a value left out stays 0).
  bool counterPointsSent = false;
  bool premiumSent = false;
};

// 180023: a record payment. A result entry means refused (status -1,
// amount 0); otherwise status 1 with the amount paid (resource 3 for kind
// 1, premium for any other kind) and the record value. Always read.
class CommanderRecordPaymentRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180023;
  explicit CommanderRecordPaymentRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t recordId = 0;
  int32_t kind = 0;
  int32_t amount = 0;
  int32_t recordValue = 0;
  int32_t status = 0;
};

// 180024: a record cost; `amount` stays with the message for the handler.
class CommanderRecordCostRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180024;
  explicit CommanderRecordCostRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t recordId = 0;
  int32_t amount = 0;
  int32_t result = 0;
};

// 180025: a record's value.
class CommanderRecordValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180025;
  explicit CommanderRecordValueRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t recordId = 0;
  int32_t recordValue = 0;
};

// 180026: no parameters; any reply is taken.
class CommanderRosterPingRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180026;
  explicit CommanderRosterPingRequest(ServerRequestCallbackPtr callback);
};

}  // namespace game
