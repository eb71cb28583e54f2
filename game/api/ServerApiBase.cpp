// The own base's server calls: its buildings and their reply handlers,
// the garrison entries, the timed removals, the squad presets and the
// placed units' wallet report.


#include "game/api/ServerApi.h"

#include <algorithm>
#include <string>

#include "engine/text/NumberText.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerCall.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/data/ResourceBundle.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/UnitPlacementModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/buffs/BuildingActionRequest.h"
#include "game/net/messages/base/BuildingFinishNowRequest.h"
#include "game/net/messages/base/BuildingGroupMoveRequest.h"
#include "game/net/messages/base/BuildingInstantUpgradeRequest.h"
#include "game/net/messages/base/BuildingMoveRequest.h"
#include "game/net/messages/base/BuildingRemoveRequest.h"
#include "game/net/messages/base/BuildingTaskStartRequest.h"
#include "game/net/messages/state_flow/BuildingTimeBoostRequest.h"
#include "game/net/messages/base/BuildingWorkCancelRequest.h"
#include "game/net/messages/base/BuildingWorkCompleteRequest.h"
#include "game/net/messages/base/BuildingWorkDoneRequest.h"
#include "game/net/messages/base/BuildingWorkStartRequest.h"
#include "game/net/messages/base/EntryChangeRequest.h"
#include "game/net/messages/base/EntryListRequest.h"
#include "game/net/messages/base/EntryListSaveRequest.h"
#include "game/net/messages/base/EntryValueRequest.h"
#include "game/net/messages/base/GroupUpgradePremiumRequest.h"
#include "game/net/messages/base/GroupUpgradeRequest.h"
#include "game/net/messages/base/ResourceCollectRequest.h"
#include "game/net/messages/base/SquadPresetSaveRequest.h"
#include "game/net/messages/base/SquadPresetSelectRequest.h"
#include "game/net/messages/base/SquadPresetsRequest.h"
#include "game/net/messages/base/TimedRemovalFinishNowRequest.h"
#include "game/net/messages/base/UnitPlacementSyncRequest.h"
#include "game/platform/AccountSession.h"
#include "game/models/BaseServerValues.h"

namespace game {

namespace {
// Sends the own base's group upgrades, garrison entry changes, building boost request and unit
// reports, each as one ServerCall whose lambda fills the message. Upgrades and the placed-unit
// report record the wallet, so that their replies can be compared with it or passed on to the
// placement model. Replies that carry state go to a model through a small handler; the other calls
// list no reply steps and leave local state alone. Entry calls read CurrentEntryManager at sending
// time, so it must be up to date before they are called.
constexpr CallTraits kWalletCall{.wallet = WalletRecord::All};
constexpr CallTraits kPlainCall{};
}  // namespace

// Differs from UpgradeGroup in its message type and in naming the premium amount. Neither function
// changes the buildings locally; the reply is used only for the wallet check.
void ServerApi::UpgradeGroupWithPremium(const std::vector<int32_t>& buildingIds, int32_t premiumAmount) {
  ServerCall<"UpgradeGroupWithPremium", GroupUpgradePremiumRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.buildingIds = buildingIds;
        m.premiumAmount = premiumAmount;
      });
}

void ServerApi::UpgradeGroup(const std::vector<int32_t>& buildingIds) {
  ServerCall<"UpgradeGroup", GroupUpgradeRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) { m.buildingIds = buildingIds; });
}

namespace {
// Hands the whole reply to the manager, which the entry calls below read from, so a later
// SaveEntries works on what was applied here.
void OnOwnEntries(EntryListRequest& reply) { CurrentEntryManager::Instance().ApplyOwnEntries(reply); }
}  // namespace

void ServerApi::RequestEntries() {
  ServerCall<"RequestEntries", EntryListRequest, kPlainCall, call::Reply<call::Apply<&OnOwnEntries>>>::Send(
      [](auto& m) { m.userId = AccountSession::Instance().GetUserId(); });
}

void ServerApi::SendEntryChange(int32_t entryId, std::vector<UnitEntry> raised, std::vector<UnitEntry> lowered) {
  ServerCall<"SendEntryChange", EntryChangeRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    const CurrentEntryManager& entries = CurrentEntryManager::Instance();
    m.userId = AccountSession::Instance().GetUserId();
    // The current entry's second value: the space its units take.
    const GarrisonEntry* current = entries.ownEntries.find(entries.currentEntryId);
    // Sends 0 when there is no current entry. The current entry is looked up separately from
    // entryId, the one being changed, and the two need not be the same.
    m.currentEntryKey = current ? current->usedSpace : 0;
    m.armyCapacity = UnitStatsModel::Instance().GetArmyCapacity();
    m.entryId = entryId;
    m.raisedCounts = CurrentEntryManager::RecordsOf(raised);
    m.loweredCounts = CurrentEntryManager::RecordsOf(lowered);
  });
}

void ServerApi::SaveEntries() {
  ServerCall<"SaveEntries", EntryListSaveRequest, kPlainCall, call::Reply<>>::Send([](auto& m) {
    const CurrentEntryManager& entries = CurrentEntryManager::Instance();
    // The owner text is the manager's opponentId as decimal digits, while the list below holds the
    // own records.
    m.ownerText = std::to_string(entries.opponentId);
    m.garrisons = entries.GetOwnRecords();
  });
}

void ServerApi::SendEntryValues(int32_t entryId, int32_t value1, int32_t value2) {
  ServerCall<"SendEntryValues", EntryValueRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.userId = AccountSession::Instance().GetUserId();
    m.entryId = entryId;
    m.value1 = value1;
    m.value2 = value2;
  });
}

// The count is stored before the screen steps are listed, so that screens reading BaseServerValues
// see the new boost.
void ServerApi::RequestBuildingBoost(int32_t buildingId) {
  ServerCall<"RequestBuildingBoost", BuildingTimeBoostRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnBuildingBoost>, call::ScreenSteps<"RequestBuildingBoost">>>::Send(
      [&](auto& m) { m.buildingId = buildingId; });
}

void ServerApi::detail::OnBuildingBoost(BuildingTimeBoostRequest& message) {
  // Tests whether the count is present, not its value: a reply with 0 overwrites the stored count,
  // a reply without one keeps it.
  if (message.boostCount) BaseServerValues::Instance().boostCount = *message.boostCount;
}

void ServerApi::ReportBattleEntity(int32_t entityId, const std::string& userId) {
  // Reuses the preset message, with the entity id in presetId. The user id is the caller's choice
  // here, unlike the entry calls, which take it from the session.
  ServerCall<"ReportBattleEntity", SquadPresetSelectRequest, CallTraits{}, call::Reply<>>::Send([&](auto& m) {
    m.userId = userId;
    m.presetId = entityId;
  });
}

// ---- placed-unit marks --------------------------------------------------------

namespace {
// Takes the reply by its general wallet type, which the placement message converts to, so the
// model needs no knowledge of the concrete request.
void OnPlacedUnitWallet(WalletReplyRequest& reply) { UnitPlacementModel::Instance().OnWalletReport(reply); }
}  // namespace

// Does not raise the pending flag itself, only arranges for it to be dropped on failure. An
// answered report goes to UnitPlacementModel::OnWalletReport instead.
void ServerApi::ReportPlacedUnitWallet() {
  constexpr CallTraits kReport{.urgent = true, .wallet = WalletRecord::All};
  ServerCall<"ReportPlacedUnitWallet", UnitPlacementSyncRequest, kReport,
             call::Reply<call::Apply<&OnPlacedUnitWallet>>>::Send([](auto& m) {
    // A report that never gets its reply must not block the next collection.
    AddFailureStep(m, [](ServerRequest&) {
      // Clears this one bit and keeps the others. If the mask were 4, flags of 5 would become 1,
      // and flags without the bit would stay unchanged, so running it twice does no harm.
      UnitPlacementModel::Instance().pendingFlags &= ~UnitPlacementModel::kWalletReportPending;
    });
  });
}

}  // namespace game
