#pragma once
// The exchange feature of command family 37: owned entries carrying bonus
// effects, a tier, nine material counters, one timed job at a time and
// purchases. The model keeps what the family's replies deliver and sends its
// requests.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/messages/exchange/ExchangeBuyRequest.h"
#include "game/net/messages/exchange/ExchangeEntryFlagRequest.h"
#include "game/net/messages/exchange/ExchangeItemRequest.h"
#include "game/net/messages/exchange/ExchangeJobStartRequest.h"
#include "game/net/messages/exchange/ExchangeLevelRequest.h"
#include "game/net/messages/exchange/ExchangePremiumActionRequest.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"
#include "game/net/messages/exchange/ExchangeTradeRequest.h"

namespace game {

// A trade the exchange window chose: row id, second value, material key, the
// amount it consumes and its wait length.
struct ExchangeTradeRow {
  int32_t rowId = 0;
  int32_t secondValue = 0;
  int32_t materialKey = 0;
  int32_t amount = 0;
  int32_t waitSeconds = 0;
};

class ExchangeModel {
 public:
  // The nine material keys, seeded with 0 by every reset.
  static constexpr int32_t kMaterialKeys[9] = {211, 212, 213, 221, 222, 223, 231, 232, 233};
  static constexpr char kTextSeparator = ExchangeEntry::kTextSeparator;

  static ExchangeModel& Instance();
  // Told after the replies the open workshop window follows: an exchange, a trade, a paid level refresh, the wallet, a skipped job, an entry's flag, a purchase.
  enum class Change { Exchanged, Traded, LevelPaid, Wallet, JobSkipped, EntryFlagged, Purchased };
  // The handle removes the listener again.
  static int64_t AddListener(std::function<void(Change)> listener);
  static void RemoveListener(int64_t handle);
  // Opens the workshop window on the state a shown request asked for: the
  // window registers it.
  using OpenWindowStep = void (*)();
  static inline OpenWindowStep openWindowStep = nullptr;
  static void ResetToStart();

  // Empties the entries, the material texts and the best values; the
  // materials become the nine keys at 0.
  void Reset();
  // An active entry's first cost text raises its group's best value (an
  // equal value replaces it); the entry is kept unless its id is known. An
  // entry without a readable first cost text is skipped (logged).
  void AddEntry(ExchangeEntry entry);
  void SetEntryActive(int32_t entryId, bool active);
  // Some active entry (the entry itself included) shares the entry's group.
  bool HasActiveOfSameGroup(int32_t entryId) const;
  // One text per material, key '_' count, in the materials' order.
  void RebuildMaterialTexts();

  // ---- requests ----
  // 370001 with the job section, behind the wait indicator.
  void RequestState();
  // 370001 without the job section, silently.
  void RefreshState();
  // 370002, behind the wait indicator; only while CanExchange, which it
  // clears until the reply or the drop.
  void RequestExchange(int32_t itemRowId);
  // 370003, behind the wait indicator: trades an owned entry. Only after the
  // exchange window started an exchange (ExchangeIdle false); the entry is
  // kept as ExchangeTarget. The reply or a drop makes the model idle again.
  void RequestTrade(int32_t entryId);
  // 370007: the row id, material key and second value.
  void RequestMaterialTrade(const ExchangeTradeRow& row);
  // 370006: 1 pays with counter points, 2 with premium; the price of the
  // new tier's row is charged when the reply arrives.
  void RequestPaidRefresh(int32_t payKind);
  // 370008: skips the running job's wait.
  void RequestWaitSkip();
  // 370009, behind the wait indicator: flag 1 activates the entry.
  void RequestSetEntryFlag(int32_t entryId, int32_t flag);
  // 370010, behind the wait indicator.
  void RequestPurchase();
  // The trade's call keeps the entry it sends as ExchangeTarget.
  void NoteTradeTarget(int32_t entryId);

  // ---- replies ----
  // The state reply, as far as it was read (also a refused one): a reset,
  // then what the reply carried (what it left out keeps its value); past its
  // sections the notice and job flags cleared, and a job read whole set: no
  // seconds or below 1 is a finished job (-1), else it starts now.
  void ApplyState(const ExchangeStateRequest& message);
  void OnExchangeReply(ExchangeItemRequest& message);
  void OnTradeReply(ExchangeTradeRequest& message);
  void OnMaterialTradeReply(ExchangeJobStartRequest& message);
  // The reply's tier, then the price of that tier's row.
  void OnPaidRefreshReply(ExchangeLevelRequest& message);
  // Status 1 with a premium amount sets the wallet's premium.
  void OnWaitSkipReply(ExchangePremiumActionRequest& message);
  void OnSetEntryFlagReply(ExchangeEntryFlagRequest& message);
  void OnPurchaseReply(ExchangeBuyRequest& message);

  // The open workshop window shows the wallet again; the wallet is only read.
  static void RefreshCurrencyDisplay();

  engine::OrderedMap<int32_t, ExchangeEntry> Entries;
  engine::OrderedMap<int32_t, int32_t> BestValueByGroup;
  std::optional<ExchangeEntry> LastAddedEntry;
  engine::OrderedMap<int32_t, int32_t> MaterialCounts;
  std::vector<std::string> MaterialTexts;
  int32_t Level = 0;
  int32_t PurchaseCount = 0;
  bool CanExchange = true;
  // False from the moment the exchange window starts an exchange until the
  // trade's reply (or the window's cancel).
  bool ExchangeIdle = true;
  std::optional<ExchangeEntry> ExchangeTarget;
  bool NoticeFlag = false;
  bool JobFinished = true;
  int32_t JobSeconds = -1;
  float JobStartTime = 0.0f;
  int32_t JobValue = 0;
  int32_t JobMaterialKey = 0;
  // What a started trade consumes; the exchange window sets it.
  int32_t TradeCost = 0;
  std::optional<ExchangeTradeRow> PendingTrade;

  // ---- the workshop's analytics ----
  // A bought slot level is reported by its currency, with its price and the
  // new level offset by kSlotLevelDetailOffset after the detail prefix.
  static constexpr std::string_view kSlotCounterPointsEvent = "workshop_slot_counter_points";
  static constexpr std::string_view kSlotPremiumEvent = "workshop_slot_premium";
  static constexpr std::string_view kSlotLevelLabel = "workshop_slot_level";
  static constexpr std::string_view kSlotLevelDetailPrefix = "slot_";
  static constexpr int32_t kSlotLevelDetailOffset = 4;

 private:
  ExchangeModel();
  // The bonus group of an entry's first cost text; none when it has none.
  static std::optional<std::pair<int32_t, int32_t>> GroupAndValue(const ExchangeEntry& entry);
};

}  // namespace game
