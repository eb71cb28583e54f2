#pragma once
// The exchange commands of family 37 that ExchangeModel sends. Each keeps
// what its reply carries for the model's completion. Results default to
// what a reply without one means.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

// One owned entry. Each cost text is an effect type and a value joined by
// '_'; the first one gives the entry's bonus.
struct ExchangeEntry {
  static constexpr char kTextSeparator = '_';

  int32_t entryId = 0;
  int32_t entryValue2 = 0;
  int32_t entryValue3 = 0;
  int32_t entryValue4 = 0;
  int32_t entryKind = 0;
  int32_t flagValue = 0;  // 1: active, its bonus applies
  std::vector<std::string> costTexts;
};

// 370001: no parameters. The reply holds the optional tier and purchase
// count, the entries, the material counts and, read unless skipJobSection,
// the job section; a section may be the empty marker. The reader keeps what
// it read before it stopped, with how far it got: the model takes a reply
// refused part-way as far as it was read, as it takes a whole one.
class ExchangeStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370001;
  explicit ExchangeStateRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  bool skipJobSection = true;

  // ---- read from the reply; none for what it did not reach or left out ----
  bool readStarted = false;  // the reading began: the model starts from a reset
  std::optional<int32_t> level;
  std::optional<int32_t> purchaseCount;
  std::vector<ExchangeEntry> entries;  // in reply order, each read whole
  // The material section, by material key (empty when it was no object),
  // and whether it was read to its end.
  std::optional<engine::OrderedMap<int32_t, int32_t>> materialCounts;
  bool materialsRead = false;
  bool sectionsRead = false;  // the entries and materials are behind it
  // The job section: its value, material key and seconds as far as they
  // were read, and whether it was read whole.
  std::optional<int32_t> jobValue;
  std::optional<int32_t> jobMaterialKey;
  std::optional<int32_t> jobSeconds;
  bool jobRead = false;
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
// the reply's optional tier (none when left out).
class ExchangeLevelRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370006;
  explicit ExchangeLevelRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t payKind = 0;
  std::optional<int32_t> newLevel;
};

// 370008: skips the running job's wait; the optional status (0 without
// one); on status 1 the reply's premium amount, when given.
class ExchangePremiumActionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 370008;
  explicit ExchangePremiumActionRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t actionStatus = 0;
  std::optional<int32_t> newPremium;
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
