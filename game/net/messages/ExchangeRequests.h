#pragma once
// The exchange commands of family 37 that ExchangeModel sends. 370001's
// reader fills the model as it reads; the others keep their result for the
// model's completion. Results default to what a reply without one means.

#include <cstdint>
#include <optional>

#include "game/net/ServerRequest.h"

namespace game {

// 370001: no parameters. The reader resets the model first, then reads the
// optional tier and purchase count, the entries, the material counts and,
// unless skipJobSection, the job section; a section may be the empty marker.
class ExchangeStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370001;
  explicit ExchangeStateRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  bool skipJobSection = true;
};

// 370002: the item row to exchange for; nothing read.
class ExchangeItemRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370002;
  explicit ExchangeItemRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t itemRowId = 0;
};

// 370003: trades one owned entry; nothing read.
class ExchangeTradeRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370003;
  explicit ExchangeTradeRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t tradeEntryId = 0;
};

// 370007: a material trade; the optional status (0 without one).
class ExchangeJobStartRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370007;
  explicit ExchangeJobStartRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t rowId = 0;
  int32_t materialKey = 0;
  int32_t secondValue = 0;
  int32_t jobStatus = 0;
};

// 370006: raises the tier, paid with counter points (1) or premium (2);
// the reply's optional tier goes into the model at once.
class ExchangeLevelRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370006;
  explicit ExchangeLevelRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t payKind = 0;
};

// 370008: skips the running job's wait; the optional status (0 without
// one); on status 1 the reply's premium amount, when given, goes into the
// wallet at once.
class ExchangePremiumActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370008;
  explicit ExchangePremiumActionRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t actionStatus = 0;
};

// 370009: sets (1) or clears an entry's active flag; the optional status
// (-1 without one).
class ExchangeEntryFlagRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370009;
  explicit ExchangeEntryFlagRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t flagEntryId = 0;
  int32_t flagOn = 0;
  int32_t flagStatus = -1;
};

// 370010: a purchase; the optional status (-1 without one) and the premium
// balance, none when the reply leaves it out.
class ExchangeBuyRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370010;
  explicit ExchangeBuyRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t buyStatus = -1;
  std::optional<int32_t> newPremium;
};

}  // namespace game
