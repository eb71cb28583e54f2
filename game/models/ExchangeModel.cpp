/*
 * Holds the client's copy of the exchange: its entries, material counts, level and running job.
 * Requests go out through ModelRequests, and the matching reply handler later writes the result
 * into the fields and then notifies listeners with the kind of change. Full states arrive through
 * ApplyState, which the exchange and trade replies share; the other replies change single fields.
 * A material trade spans both halves, since the row stored at the request is needed again when the
 * reply accepts it.
 */
#include "game/models/ExchangeModel.h"

#include <memory>
#include <utility>

#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/core/ClientSession.h"
#include "game/core/ListenerList.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/models/InventoryCounts.h"
#include "game/models/ModelRequests.h"
#include "game/net/messages/exchange/ExchangeBuyRequest.h"
#include "game/net/messages/exchange/ExchangeEntryFlagRequest.h"
#include "game/net/messages/exchange/ExchangeItemRequest.h"
#include "game/net/messages/exchange/ExchangeJobStartRequest.h"
#include "game/net/messages/exchange/ExchangeLevelRequest.h"
#include "game/net/messages/exchange/ExchangePremiumActionRequest.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"
#include "game/net/messages/exchange/ExchangeTradeRequest.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {
// The list is a function static outside the session-held model, so listeners stay registered when
// ResetToStart destroys the model.
ListenerList<ExchangeModel::Change>& ExchangeModelListeners() {
  static ListenerList<ExchangeModel::Change> listeners;
  return listeners;
}
}  // namespace

namespace {

std::unique_ptr<ExchangeModel>& live() { return ClientSession::Held<ExchangeModel>(); }

void Tell(ExchangeModel::Change change) { ExchangeModelListeners().Notify(change); }

void ShowBox(int32_t titleId, int32_t textId) {
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, texts.GetText(titleId), texts.GetText(textId));
}

}  // namespace

ExchangeModel& ExchangeModel::Instance() {
  if (!live()) live().reset(new ExchangeModel());
  return *live();
}

// Only drops the instance; the next Instance call makes a new one. A reference kept from before
// this call is dangling.
void ExchangeModel::ResetToStart() { live().reset(); }

ExchangeModel::ExchangeModel() { Reset(); }

// Clears only what a state reply lists anew; the level, purchase count and job fields are not
// touched. The preset material keys go back to 0 instead of vanishing, so they can still be found
// and counted.
void ExchangeModel::Reset() {
  Entries.clear();
  MaterialTexts.clear();
  BestValueByGroup.clear();
  MaterialCounts.clear();
  for (int32_t key : kMaterialKeys) MaterialCounts.insert_or_assign(key, 0);
}

// Reads the first cost text as an effect type and a value around the separator: 12 and 30 give the
// bonus group of effect type 12 and the value 30. An effect type without a row falls into group 0,
// while a missing separator or an unreadable number gives no result.
std::optional<std::pair<int32_t, int32_t>> ExchangeModel::GroupAndValue(const ExchangeEntry& entry) {
  if (entry.costTexts.empty()) return std::nullopt;
  const std::string& text = entry.costTexts.front();
  const size_t cut = text.find(kTextSeparator);
  int32_t effectType = 0;
  int32_t value = 0;
  if (cut == std::string::npos || !engine::TryParseInt32(std::string_view(text).substr(0, cut), effectType) ||
      !engine::TryParseInt32(std::string_view(text).substr(cut + 1), value)) {
    return std::nullopt;
  }
  auto row = GameDataRegistry::Instance().GetEffectTypeRow(effectType);
  return std::make_pair(row ? row->bonusGroup : 0, value);
}

void ExchangeModel::AddEntry(ExchangeEntry entry) {
  const auto bonus = GroupAndValue(entry);
  if (!bonus) {
    // No readable first effect: nothing to rank it by, so it is left out.
    DebugLog::Error("ExchangeModel: entry " + std::to_string(entry.entryId) + " has no readable effect, skipped");
    return;
  }
  // The group's best value is raised before the duplicate check below, so an active entry counts
  // here even when its id is already held.
  if (entry.flagValue == 1) {
    int32_t* best = BestValueByGroup.find(bonus->first);
    if (best == nullptr) {
      BestValueByGroup.insert_or_assign(bonus->first, bonus->second);
    } else if (bonus->second >= *best) {
      *best = bonus->second;
    }
  }
  // The first entry with an id stays; a later one does not replace it and does not become
  // LastAddedEntry.
  if (Entries.contains(entry.entryId)) return;
  const int32_t id = entry.entryId;
  // Copied before the move below, which leaves the parameter without its contents.
  LastAddedEntry = entry;
  Entries.insert_or_assign(id, std::move(entry));
}

void ExchangeModel::SetEntryActive(int32_t entryId, bool active) {
  if (ExchangeEntry* entry = Entries.find(entryId)) entry->flagValue = active ? 1 : 0;
}

// The entry itself is not left out of the search, so an active entry with a readable effect
// answers true on its own.
bool ExchangeModel::HasActiveOfSameGroup(int32_t entryId) const {
  const ExchangeEntry* entry = Entries.find(entryId);
  if (entry == nullptr) return false;
  const auto group = GroupAndValue(*entry);
  if (!group) return false;
  for (const auto& [id, other] : Entries) {
    if (other.flagValue != 1) continue;
    const auto otherGroup = GroupAndValue(other);
    if (otherGroup && otherGroup->first == group->first) return true;
  }
  return false;
}

// The texts are a snapshot of the counts, so this must run again after a count changes. Each is a
// key, the separator and its count.
void ExchangeModel::RebuildMaterialTexts() {
  MaterialTexts.clear();
  for (const auto& [key, count] : MaterialCounts) {
    MaterialTexts.push_back(std::to_string(key) + kTextSeparator + std::to_string(count));
  }
}

// ---- requests ----
// Each goes through the api's door; the api's call applies its reply here.

void ExchangeModel::RequestState() { ModelRequests::Get().RequestExchangeState(true); }

void ExchangeModel::RefreshState() { ModelRequests::Get().RequestExchangeState(false); }

void ExchangeModel::RequestExchange(int32_t itemRowId) { ModelRequests::Get().RequestExchange(itemRowId); }

void ExchangeModel::RequestTrade(int32_t entryId) { ModelRequests::Get().RequestExchangeTrade(entryId); }

void ExchangeModel::RequestMaterialTrade(const ExchangeTradeRow& row) {
  // Stored before the request goes out, because the reply handler takes the amount, material and
  // waiting time from this row. A second request replaces the first one's row.
  PendingTrade = row;
  ModelRequests::Get().RequestMaterialTrade(row.rowId, row.materialKey, row.secondValue);
}

void ExchangeModel::RequestPaidRefresh(int32_t payKind) { ModelRequests::Get().RequestExchangePaidRefresh(payKind); }

// The reply settles the wallet; the exchange window shows the rest.
void ExchangeModel::RequestWaitSkip() { ModelRequests::Get().RequestExchangeWaitSkip(); }

void ExchangeModel::RequestSetEntryFlag(int32_t entryId, int32_t flag) {
  ModelRequests::Get().RequestExchangeEntryFlag(entryId, flag);
}

void ExchangeModel::RequestPurchase() { ModelRequests::Get().RequestExchangePurchase(); }

void ExchangeModel::NoteTradeTarget(int32_t entryId) {
  // The entry traded, for the reply.
  if (const ExchangeEntry* entry = Entries.find(entryId)) {
    // A copy is kept because applying the trade's reply can clear and refill Entries, which would
    // leave a pointer dangling.
    ExchangeTarget = *entry;
  } else {
    ExchangeTarget.reset();
  }
}

// ---- replies ----

void ExchangeModel::ApplyState(const ExchangeStateRequest& message) {
  // A reply that was not read must leave the current state alone, so this check comes before
  // Reset.
  if (!message.readStarted) return;
  Reset();
  if (message.level) Level = *message.level;
  if (message.purchaseCount) PurchaseCount = *message.purchaseCount;
  for (const ExchangeEntry& entry : message.entries) AddEntry(entry);
  if (message.materialCounts) {
    // Laid over the zeros from Reset, so preset materials the reply leaves out count as 0.
    for (const auto& [key, count] : *message.materialCounts) MaterialCounts.insert_or_assign(key, count);
    if (message.materialsRead) RebuildMaterialTexts();
  }
  // The three read flags mark how far the message was read, and each early return keeps the fields
  // of the later parts as they were.
  if (!message.sectionsRead) return;
  NoticeFlag = false;
  JobFinished = false;
  if (message.jobValue) JobValue = *message.jobValue;
  if (message.jobMaterialKey) JobMaterialKey = *message.jobMaterialKey;
  if (message.jobSeconds) JobSeconds = *message.jobSeconds;
  if (!message.jobRead) return;
  // A missing or elapsed time means the job is done: 0 seconds is stored as -1 and marked
  // finished. With 90 seconds the clock starts now, and the remaining time is measured from
  // JobStartTime.
  if (!message.jobSeconds || JobSeconds < 1) {
    JobSeconds = -1;
    JobFinished = true;
  } else {
    JobStartTime = engine::Time::realtimeSinceStartup();
  }
}

void ExchangeModel::OnExchangeReply(ExchangeItemRequest& message) {
  CanExchange = true;
  // The new state is applied before listeners are told, so they read the updated entries and
  // counts.
  ApplyState(message);
  InventoryCounts::Instance().ResetAndRequest();
  Tell(Change::Exchanged);
}

void ExchangeModel::OnTradeReply(ExchangeTradeRequest& message) {
  ExchangeIdle = true;
  ApplyState(message);
  InventoryCounts::Instance().ResetAndRequest();
  Tell(Change::Traded);
}

void ExchangeModel::OnMaterialTradeReply(ExchangeJobStartRequest& message) {
  // A reply that does not accept the trade changes nothing and keeps PendingTrade. Without a
  // stored row there is no cost or waiting time to apply.
  if (message.jobStatus != 1 || !PendingTrade) return;
  const ExchangeTradeRow row = *PendingTrade;
  // What the production consumes is taken on the accepting reply only.
  TradeCost = row.amount;
  JobMaterialKey = row.materialKey;
  if (int32_t* count = MaterialCounts.find(row.materialKey)) {
    *count -= TradeCost;
  } else {
    // Only the preset keys are counted; another key changes no count.
    DebugLog::Error("ExchangeModel: trade of material " + std::to_string(row.materialKey) + ", which is not counted");
  }
  RebuildMaterialTexts();
  JobValue = message.secondValue;
  JobSeconds = row.waitSeconds;
  JobStartTime = engine::Time::realtimeSinceStartup();
  // The finished flag may still be set from an earlier job and has to go when a new one starts.
  JobFinished = false;
  // Dropped once used, so a repeated accepting reply stops at the check above and takes no
  // material twice.
  PendingTrade.reset();
}

void ExchangeModel::OnPaidRefreshReply(ExchangeLevelRequest& message) {
  // Set before the row lookup, because the price is that of the new level. A reply naming level 4
  // with pay kind 2 spends the premium cost of row 4.
  if (message.newLevel) Level = *message.newLevel;
  // The price of the tier the reply named, charged on the client.
  if (auto row = GameDataRegistry::Instance().GetExchangeTierRow(Level)) {
    const std::string detail = std::string(kSlotLevelDetailPrefix) + std::to_string(Level + kSlotLevelDetailOffset);
    if (message.payKind == 1) {
      AnalyticsBridge::TrackEvent(kSlotCounterPointsEvent, kSlotLevelLabel, AnalyticsBridge::kCategoryNumber,
                                  row->counterPointCost, detail);
      PlayerData::SetCounterPoints(PlayerData::GetCounterPoints() - row->counterPointCost);
    } else if (message.payKind == 2) {
      AnalyticsBridge::TrackEvent(kSlotPremiumEvent, kSlotLevelLabel, AnalyticsBridge::kCategoryNumber,
                                  row->premiumCost, detail);
      ResourceOps::SpendPremium(row->premiumCost);
    }
  }
  // Shown again with or without a price.
  RefreshCurrencyDisplay();
  Tell(Change::LevelPaid);
}

void ExchangeModel::RefreshCurrencyDisplay() { Tell(Change::Wallet); }

void ExchangeModel::OnWaitSkipReply(ExchangePremiumActionRequest& message) {
  // The balance is taken over whatever the status says, while listeners hear only of a successful
  // skip.
  if (message.newPremium) PlayerWallet::SetPremiumResource(*message.newPremium);
  if (message.actionStatus != 1) return;
  Tell(Change::JobSkipped);
}

void ExchangeModel::OnSetEntryFlagReply(ExchangeEntryFlagRequest& message) {
  if (message.flagStatus == 1) {
    // Any flagOn value other than 1 switches the entry off.
    SetEntryActive(message.flagEntryId, message.flagOn == 1);
    Tell(Change::EntryFlagged);
    InventoryCounts::Instance().ResetAndRequest();
  } else if (message.flagStatus == -1 || message.flagStatus == -2) {
    ShowBox(2216, 2217);
  }
}

void ExchangeModel::OnPurchaseReply(ExchangeBuyRequest& message) {
  switch (message.buyStatus) {
    case 1:
      // Counted on the client, as this reply is not applied as a full state; a later state that
      // carries a purchase count overwrites it.
      ++PurchaseCount;
      // A success that does not tell the balance keeps the wallet as it is.
      if (message.newPremium) PlayerWallet::SetPremiumResource(*message.newPremium);
      Tell(Change::Purchased);
      break;
    case -1: ShowBox(2219, 2220); break;
    case -2: ShowBox(2216, 94); break;
    default: break;
  }
}

// The returned handle is what RemoveListener needs, so a listener with a shorter life than the
// list must keep it.
int64_t ExchangeModel::AddListener(std::function<void(Change)> listener) {
  return ExchangeModelListeners().Add(std::move(listener));
}

void ExchangeModel::RemoveListener(int64_t handle) { ExchangeModelListeners().Remove(handle); }

// Enters the client session.
namespace {
// Registers ResetToStart with the client session during static initialisation, before any model
// exists; resetting an empty holder does nothing.
const ClientSession::Part kSessionPart(SessionPart::ExchangeModel, &ExchangeModel::ResetToStart);
}  // namespace

}  // namespace game
