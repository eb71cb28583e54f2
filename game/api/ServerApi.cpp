#include "game/api/ServerApi.h"
#include "game/screens/training/ArmyWindow.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiStore.h"

#include <algorithm>
#include <string>

#include "engine/log/Debug.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerCall.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/ClanWarState.h"
#include "game/base/TimedList.h"
#include "game/battle/control/MapObject.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/data/ResourceBundle.h"
#include "game/flow/TutorialManager.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/FriendListService.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/BattleStatsRequest.h"
#include "game/net/messages/BoardValueRequest.h"
#include "game/net/messages/BuildingFinishNowRequest.h"
#include "game/net/messages/BuildingGroupMoveRequest.h"
#include "game/net/messages/BuildingInstantUpgradeRequest.h"
#include "game/net/messages/BuildingMoveRequest.h"
#include "game/net/messages/BuildingRemoveRequest.h"
#include "game/net/messages/BuildingTimeBoostRequest.h"
#include "game/net/messages/BuildingWorkCancelRequest.h"
#include "game/net/messages/BuildingWorkDoneRequest.h"
#include "game/net/messages/BuildingWorkStartRequest.h"
#include "game/net/messages/CatalogueObjectPlaceRequest.h"
#include "game/net/messages/CodeRedeemRequest.h"
#include "game/net/messages/EntryChangeRequest.h"
#include "game/net/messages/EntryClearRequest.h"
#include "game/net/messages/EntryListRequest.h"
#include "game/net/messages/EntryListSaveRequest.h"
#include "game/net/messages/EntryValueRequest.h"
#include "game/net/messages/GroupUpgradePremiumRequest.h"
#include "game/net/messages/GroupUpgradeRequest.h"
#include "game/net/messages/KeyedItemUseRequest.h"
#include "game/net/messages/MemberBoardFlagRequest.h"
#include "game/net/messages/ProductionSkipAllRequest.h"
#include "game/net/messages/ResourceCollectRequest.h"
#include "game/net/messages/RewardCollectRequest.h"
#include "game/net/messages/ServiceRewardClaimRequest.h"
#include "game/net/messages/UnitGrantRequest.h"
#include "game/net/messages/UnitLaneActionRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AchievementService.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/scene/PlayerData.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/features/CategoryTrackWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"
// Client model calls.
#include "engine/math/Convert.h"
#include "game/base/ClearableObstacle.h"
#include "game/base/StoreBonusModel.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/CategoryTrackModel.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/InventoryCounts.h"
#include "game/models/RankModel.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/TimedRewardModel.h"
#include "game/models/UnitProductionModel.h"
#include "game/net/ClanStatusTexts.h"
#include "game/net/NamedValueNames.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/BuildingActionRequest.h"
#include "game/net/messages/BuildingTaskStartRequest.h"
#include "game/net/messages/BuildingWorkCompleteRequest.h"
#include "game/net/messages/ClanWarAnswerRequest.h"
#include "game/net/messages/ClanWarEntrySetRequest.h"
#include "game/net/messages/DailyActionRequest.h"
#include "game/net/messages/DailyUsageRequest.h"
#include "game/net/messages/DailyUsageSpendRequest.h"
#include "game/net/messages/IdListSubmitRequest.h"
#include "game/net/messages/InboxSendTextRequest.h"
#include "game/net/messages/InventoryCountsRequest.h"
#include "game/net/messages/ProductionTextTableRequest.h"
#include "game/net/messages/RankRewardClaimRequest.h"
#include "game/net/messages/RankStatusRequest.h"
#include "game/net/messages/RankSyncRequest.h"
#include "game/net/messages/RankingListRequest.h"
#include "game/net/messages/ResourcePurchaseRequest.h"
#include "game/net/messages/StartupSignalRequest.h"
#include "game/net/messages/StartupValueRequest.h"
#include "game/net/messages/StateFlowBonusRequest.h"
#include "game/net/messages/StateFlowPollRequest.h"
#include "game/net/messages/StateFlowRewardRequest.h"
#include "game/net/messages/StateFlowStatusRequest.h"
#include "game/net/messages/StorageAmountsRequest.h"
#include "game/net/messages/StoreBonusStateRequest.h"
#include "game/net/messages/TimedRemovalFinishNowRequest.h"
#include "game/net/messages/TimedRewardClaimRequest.h"
#include "game/net/messages/TimedRewardStartRequest.h"
#include "game/net/messages/TimedRewardStateRequest.h"
#include "game/net/messages/TimedStoreRequest.h"
#include "game/net/messages/UserInventoryCountsRequest.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/platform/PurchaseListener.h"
// Clan calls.
#include "engine/runtime/Time.h"
#include "game/base/ClanModel.h"
#include "game/base/ClanWarModel.h"
#include "game/base/SquadSet.h"
#include "game/battle/control/BattleState.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/PlayerStateModel.h"
#include "game/net/messages/BoardOptionsRequest.h"
#include "game/net/messages/ClanChatPostRequest.h"
#include "game/net/messages/ClanCreateRequest.h"
#include "game/net/messages/ClanEditRequest.h"
#include "game/net/messages/ClanInfoRequest.h"
#include "game/net/messages/ClanJoinRequest.h"
#include "game/net/messages/ClanLeaveRequest.h"
#include "game/net/messages/ClanMemberActionRequest.h"
#include "game/net/messages/ClanMemberChangeRequest.h"
#include "game/net/messages/ClanMemberDirectoryRequest.h"
#include "game/net/messages/ClanMemberMarkRequest.h"
#include "game/net/messages/ClanMemberUpdateRequest.h"
#include "game/net/messages/ClanMemberValuesRequest.h"
#include "game/net/messages/ClanNamedNoteAltRequest.h"
#include "game/net/messages/ClanNamedNoteRequest.h"
#include "game/net/messages/ClanNicknameRequest.h"
#include "game/net/messages/ClanPaidActionRequest.h"
#include "game/net/messages/ClanPendingAnswerRequest.h"
#include "game/net/messages/ClanPendingEntryRequest.h"
#include "game/net/messages/ClanPendingListRequest.h"
#include "game/net/messages/ClanPlainRequest.h"
#include "game/net/messages/ClanPlayerEntryAnswerRequest.h"
#include "game/net/messages/ClanPlayerEntryDropRequest.h"
#include "game/net/messages/ClanPlayerEntryListRequest.h"
#include "game/net/messages/ClanSearchRequest.h"
#include "game/net/messages/ClanSquadListRequest.h"
#include "game/net/messages/ClanTextPostRequest.h"
#include "game/net/messages/HomeBattleRunPriceRequest.h"
#include "game/net/messages/PlayerClanValueRequest.h"
#include "game/net/messages/SquadContributionRequest.h"
#include "game/net/messages/SquadStateRequest.h"
#include "game/scene/ChatModel.h"
// Timed entries.
#include "game/models/GradedTimedEntry.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/net/messages/TimedEntryCreateRequest.h"
// Unit production, unit levels, the commander roster, named values, squads.
#include "game/base/PlayerDataLoader.h"
#include "game/base/ProductionQueue.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/flow/BattleStatsModel.h"
#include "game/flow/FriendBattleList.h"
#include "game/flow/GameFlowController.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/net/messages/AccountFlagsRequest.h"
#include "game/net/messages/BattleEntryStatesRequest.h"
#include "game/net/messages/BattleLogEntryRequest.h"
#include "game/net/messages/ClanDailyActionRequest.h"
#include "game/net/messages/ClanWarLineupRequest.h"
#include "game/net/messages/CommanderAddRequest.h"
#include "game/net/messages/CommanderCounterPaymentRequest.h"
#include "game/net/messages/CommanderPaidActionRequest.h"
#include "game/net/messages/CommanderPaidUpdateRequest.h"
#include "game/net/messages/CommanderPointsRequest.h"
#include "game/net/messages/CommanderSlotUpdateRequest.h"
#include "game/net/messages/CountUpPanelPaymentRequest.h"
#include "game/net/messages/FriendBattleListRequest.h"
#include "game/net/messages/LobbyCommanderPointsRequest.h"
#include "game/net/messages/NamedValuesRequest.h"
#include "game/net/messages/PublicProfilesRequest.h"
#include "game/net/messages/SquadDataRequest.h"
#include "game/net/messages/TutorialStepRequest.h"
#include "game/net/messages/UnitLevelDoneRequest.h"
#include "game/net/messages/UnitLevelFinishNowRequest.h"
#include "game/net/messages/UnitLevelInstantRequest.h"
#include "game/net/messages/UnitLevelStartRequest.h"
#include "game/net/messages/UnitProductionFinishNowRequest.h"
#include "game/net/messages/UnitProductionRequest.h"

namespace game {
namespace {

constexpr const char* kAmountNames[4] = {"resource 1", "resource 2", "resource 3", "premium"};

// One callback slot per builder, in one table so a test can start afresh.

constexpr CallTraits kWalletCall{.wallet = WalletRecord::All};
constexpr CallTraits kPlainCall{};

// a - b as the 32-bit wrap the original arithmetic gave.
int32_t Difference(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

void FillWorkStart(BuildingWorkStartRequest& m, Building& building, bool isNew) {
  m.buildingId = building.GetDataId();
  m.typeId = building.GetTypeId();
  m.isNew = isNew;
  m.gridX = building.GetCell().x;
  m.gridY = building.GetCell().y;
  ServerApi::MarkPendingUntilSettled(m, building);
}


}  // namespace

// ---- base building calls ----------------------------------------------------

void ServerApi::StartBuildingWork(Building& building) {
  ServerCall<"StartBuildingWork", BuildingWorkStartRequest, kWalletCall,
             call::Reply<call::Apply<&detail::OnBuildingWorkStarted>>>::Send([&](auto& m) {
    FillWorkStart(m, building, building.GetLevel() == 0);
  });
}

void ServerApi::StartBuildingUpgrade(Building& building) {
  ServerCall<"StartBuildingUpgrade", BuildingWorkStartRequest, kWalletCall,
             call::Reply<call::Apply<&detail::OnBuildingWorkStarted>>>::Send([&](auto& m) {
    FillWorkStart(m, building, false);
  });
}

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

void ServerApi::ReportItemCount(const std::string& itemKey, int32_t count) {
  ServerCall<"ReportItemCount", KeyedItemUseRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.userId = AccountSession::Instance().GetUserId();
    m.keyedItemKey = itemKey;
    m.keyedCount = count;
  });
}

void ServerApi::ReportBuildingWorkDone(Building& building) {
  ServerCall<"ReportBuildingWorkDone", BuildingWorkDoneRequest, kPlainCall, call::Reply<>>::Send(
      [&](auto& m) { m.buildingId = building.GetDataId(); });
}

void ServerApi::SkipBuildingTime(Building& building, int32_t premiumAmount, int32_t seconds) {
  ServerCall<"SkipBuildingTime", BuildingFinishNowRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.buildingId = building.GetDataId();
        m.premiumAmount = premiumAmount;
        m.extraValue = seconds;
      });
}

void ServerApi::RequestBuildingBoost(int32_t buildingId) {
  ServerCall<"RequestBuildingBoost", BuildingTimeBoostRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnBuildingBoost>>>::Send([&](auto& m) { m.buildingId = buildingId; });
}

void ServerApi::UpgradeBuildingInstantly(Building& building, int32_t premiumAmount) {
  ServerCall<"UpgradeBuildingInstantly", BuildingInstantUpgradeRequest, kWalletCall,
             call::Reply<call::WalletCheck>>::Send([&](auto& m) {
    m.buildingId = building.GetDataId();
    m.premiumAmount = premiumAmount;
  });
}

void ServerApi::CancelBuildingWork(Building& building) {
  ServerCall<"CancelBuildingWork", BuildingWorkCancelRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.buildingId = building.GetDataId();
        m.buildingLevel = building.GetLevel();
      });
}

void ServerApi::MoveBuilding(Building& building) {
  ServerCall<"MoveBuilding", BuildingMoveRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.buildingId = building.GetDataId();
    m.gridX = building.GetCell().x;
    m.gridY = building.GetCell().y;
  });
}

void ServerApi::MoveBuildings(const std::vector<Building*>& buildings) {
  ServerCall<"MoveBuildings", BuildingGroupMoveRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.moves.reserve(buildings.size());
    for (const Building* building : buildings) {
      m.moves.push_back({building->GetDataId(), building->GetCell().x, building->GetCell().y});
    }
  });
}

void ServerApi::RemoveBuilding(Building& building) {
  ServerCall<"RemoveBuilding", BuildingRemoveRequest, kWalletCall, call::Reply<call::Apply<&detail::OnBuildingRemoved>>>::Send(
      [&](auto& m) { m.buildingId = building.GetDataId(); });
}

void ServerApi::CollectResources(Building& building, const ResourceBundle& bundle, int64_t previousTime,
                                 int64_t collectTime, int32_t storedAmount, int32_t rowValue) {
  ServerCall<"CollectResources", ResourceCollectRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.buildingId = building.GetDataId();
        m.amount1 = bundle.GetResource1();
        m.amount2 = bundle.GetResource2();
        m.amount3 = bundle.GetResource3();
        m.lastCollectTime = previousTime;
        m.collectTime = collectTime;
        m.timerValue = storedAmount;
        m.rowValue = rowValue;
      });
}

// ---- their reply handlers ---------------------------------------------------

void ServerApi::detail::EmptyReply(ServerRequest&) {}

void ServerApi::detail::OnBuildingWorkStarted(BuildingWorkStartRequest& message) {
  if (Building* building = BaseView::Instance().FindBuildingById(message.buildingId)) building->ClearPending();
  ReconcileWallet(message);
}

void ServerApi::detail::OnBuildingRemoved(BuildingRemoveRequest& message) {
  const std::optional<ReturnedAmounts> returned = ParseReturned(message);
  if (!returned) return;
  const WalletAmounts expected = Expected(message);
  if (!ApplyWallet(WalletRule::Check, expected, *returned)) return;
  // What the removal gained; an amount the reply left out gained nothing.
  WalletAmounts gain{};
  for (size_t i = 0; i < gain.size(); ++i) gain[i] = Difference((*returned)[i].value_or(expected[i]), expected[i]);
  BaseView::Instance().ShowRemovalGain(gain[0], gain[1], gain[2], gain[3]);
}

void ServerApi::detail::OnBuildingBoost(BuildingTimeBoostRequest& message) {
  if (message.boostCount) BaseView::Instance().boostCount = *message.boostCount;
  if (message.result == 1) BaseView::Instance().SpeedUpBuildingWork(message.buildingId);
}

// ---- the call pattern -------------------------------------------------------

void ServerApi::AddFailureStep(ServerRequest& message, ServerRequestCallback::Function step) {
  auto chain = message.failureCallback ? std::make_shared<ServerRequestCallback>(*message.failureCallback)
                                       : std::make_shared<ServerRequestCallback>();
  chain->Add(std::move(step));
  message.failureCallback = std::move(chain);
}

void ServerApi::AddReplyStep(ServerRequest& message, ServerRequestCallback::Function step) {
  auto chain = message.callback ? std::make_shared<ServerRequestCallback>(*message.callback)
                                : std::make_shared<ServerRequestCallback>();
  chain->Add(std::move(step));
  message.callback = std::move(chain);
}

namespace {
struct ScreenStep {
  std::string call;
  std::string owner;
  ServerRequestCallback::Function step;
};
// Kept for the process, as the screens' registrations are.
std::vector<ScreenStep>& ScreenStepList() {
  static std::vector<ScreenStep> steps;
  return steps;
}
}  // namespace

void ServerApi::SetScreenStep(std::string_view call, std::string_view owner, ServerRequestCallback::Function step) {
  for (ScreenStep& entry : ScreenStepList()) {
    if (entry.call == call && entry.owner == owner) {
      entry.step = std::move(step);
      return;
    }
  }
  ScreenStepList().push_back({std::string(call), std::string(owner), std::move(step)});
}

void ServerApi::RunScreenSteps(std::string_view call, ServerRequest& message) {
  // By index against the live size: a step may register another.
  for (size_t i = 0; i < ScreenStepList().size(); ++i) {
    if (ScreenStepList()[i].call != call) continue;
    const ServerRequestCallback::Function step = ScreenStepList()[i].step;
    if (step) step(message);
  }
}

void ServerApi::MarkPendingUntilSettled(ServerRequest& message, MapObject& entity) {
  entity.MarkPending();
  AddFailureStep(message, [entity = engine::Ref<MapObject>(&entity)](ServerRequest&) {
    if (entity) entity->ClearPending();
  });
}

void ServerApi::detail::ShowWaitIndicator(ServerRequest& message) {
  PopupManager::Instance().ShowWaitIndicator();
  AddFailureStep(message, [](ServerRequest&) { HideWaitIndicator(); });
}

void ServerApi::HideWaitIndicator() { PopupManager::Instance().HideWaitIndicator(); }

ReturnedAmounts ServerApi::Returned(const WalletAmounts& amounts, const std::array<bool, 4>& present) {
  ReturnedAmounts returned;
  for (size_t i = 0; i < amounts.size(); ++i) {
    if (present[i]) returned[i] = amounts[i];
  }
  return returned;
}

// ---- the wallet -------------------------------------------------------------

WalletAmounts ServerApi::RecordedAmounts(WalletRecord record) {
  WalletAmounts amounts = AmountsOf(MainSceneController::GetWallet());
  if (record != WalletRecord::All) amounts[2] = 0;
  return amounts;
}

void ServerApi::RecordWallet(WalletCheckRequest& message, WalletRecord record) { RecordExpected(message, record); }

std::optional<ReturnedAmounts> ServerApi::ParseReturned(const std::optional<std::string>* texts,
                                                                     int32_t command) {
  ReturnedAmounts returned;
  for (size_t i = 0; i < returned.size(); ++i) {
    if (!texts[i]) continue;
    int32_t value = 0;
    if (!engine::TryParseInt32(*texts[i], value)) {
      engine::Debug::LogWarning("ServerApi: the " + std::string(kAmountNames[i]) + " amount of the reply to command " +
                                std::to_string(command) + " is not a number; the wallet stays as it is");
      return std::nullopt;
    }
    returned[i] = value;
  }
  return returned;
}

std::optional<ReturnedAmounts> ServerApi::ParseReturned(const WalletCheckRequest& message) {
  const std::optional<std::string> texts[4] = {message.replyWallet1, message.replyWallet2, message.replyWallet3,
                                               message.replyWallet4};
  return ParseReturned(texts, message.command);
}

WalletAmounts ServerApi::Expected(const WalletCheckRequest& message) {
  return {message.sentWallet1, message.sentWallet2, message.sentWallet3, message.sentWallet4};
}

bool ServerApi::ApplyWallet(WalletRule rule, const WalletAmounts& expected, const ReturnedAmounts& returned) {
  return MainSceneController::ReconcileCallReply(rule, expected, returned);
}

bool ServerApi::ApplyWallet(WalletRule rule, const WalletCheckRequest& message) {
  const std::optional<ReturnedAmounts> returned = ParseReturned(message);
  return returned && ApplyWallet(rule, Expected(message), *returned);
}

bool ServerApi::CheckPremium(int32_t expected, const std::optional<std::string>& returned, int32_t command) {
  const std::optional<std::string> texts[4] = {std::nullopt, std::nullopt, std::nullopt, returned};
  const std::optional<ReturnedAmounts> parsed = ParseReturned(texts, command);
  if (!parsed || !(*parsed)[3] || !MainSceneController::ReconcilePremium(expected, *(*parsed)[3])) return false;
  DebugLog::Info("ServerApi: premium corrected to the server's " + std::to_string(*(*parsed)[3]) + " (expected " +
                 std::to_string(expected) + ")");
  return true;
}

void ServerApi::ReconcileWallet(WalletCheckRequest& message) { ApplyWallet(WalletRule::Check, message); }


// ---- client model calls ----

namespace {


}  // namespace

void ServerApi::RequestRankStatus() {
  ServerCall<"RequestRankStatus", RankStatusRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnRankStatus>, call::ScreenSteps<"RequestRankStatus">>>::Send(
      [](auto&) {});
}

void ServerApi::detail::OnRankStatus(RankStatusRequest& message) {
  PlayerData::ApplyRankState(message);
}

void ServerApi::ClaimRankReward(const std::array<int32_t, 5>& amounts) {
  ServerCall<"ClaimRankReward", RankSyncRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnRankRewardClaimed>>>::Send([&](auto& m) {
    m.sentWallet1 = amounts[0];
    m.sentWallet2 = amounts[1];
    m.sentWallet3 = amounts[2];
    m.sentCapped = amounts[3];
    m.sentCounter = amounts[4];
  });
}

void ServerApi::detail::OnRankRewardClaimed(RankSyncRequest& message) {
  // Only the three resources are compared; the premium stays.
  if (MainSceneController::ReconcileAfterGains(0, 0, 0,
                                               {message.wallet1, message.wallet2, message.wallet3, std::nullopt})) {
    DebugLog::Info("ServerApi: rank reward resources set to the server's " + std::to_string(message.wallet1) + "/" +
                   std::to_string(message.wallet2) + "/" + std::to_string(message.wallet3));
  }
  if (message.counterPoints != PlayerData::GetCounterPoints() ||
      message.cappedPoints != PlayerData::GetCappedPoints()) {
    DebugLog::Info("ServerApi: rank reward points set to the server's");
    PlayerData::SetCounterPoints(message.counterPoints);
    PlayerData::SetCappedPoints(message.cappedPoints);
  }
  RankModel::Instance().OnRewardsClaimed();
}

ServerApi::ModelCallState& ServerApi::ModelCalls() {
  static ModelCallState state;
  return state;
}

namespace {
// One status request and one poll at a time.
bool StatusNotPending() { return !ServerApi::ModelCalls().stateFlowStatusPending; }
void MarkStatusPending() { ServerApi::ModelCalls().stateFlowStatusPending = true; }
bool PollAllowed() { return ServerApi::ModelCalls().visitorDismissAllowed; }
void MarkPollSent() { ServerApi::ModelCalls().visitorDismissAllowed = false; }
}  // namespace

void ServerApi::RequestStateFlowStatus() {
  auto message = ServerCall<"RequestStateFlowStatus", StateFlowStatusRequest, CallTraits{},
                            call::Reply<call::Apply<&detail::OnStateFlowStatus>>, &StatusNotPending,
                            &MarkStatusPending>::Send();
  if (!message) return;
  // A dropped request must not block every later one.
  AddFailureStep(*message, [](ServerRequest&) {
    ModelCalls().stateFlowStatusPending = false;
    StateFlowMachine::Instance().OnReplyRefused();
  });
}

void ServerApi::detail::OnStateFlowStatus(StateFlowStatusRequest& message) {
  ModelCalls().stateFlowStatusPending = false;
  StateFlowMachine& machine = StateFlowMachine::Instance();
  machine.OnStatusReply(message.flowValue1, message.flowValue2);
  machine.FreeRefreshesLeft = message.totalCount - message.usedCount;
  machine.FreeRefreshAllowance = message.totalCount;
}

void ServerApi::SendStateFlowClaim(int32_t value) {
  auto message =
      ServerCall<"SendStateFlowClaim", StateFlowRewardRequest, CallTraits{},
                 call::Reply<call::Apply<&detail::OnStateFlowClaim>>>::Send([&](auto& m) { m.premiumPrice = value; });
  AddFailureStep(*message, [](ServerRequest&) { StateFlowMachine::Instance().OnReplyRefused(); });
}

void ServerApi::SendStateFlowDefaultClaim() {
  auto message = ServerCall<"SendStateFlowDefaultClaim", StateFlowBonusRequest, CallTraits{},
                            call::Reply<call::Apply<&detail::OnStateFlowClaim>>>::Send([](auto&) {});
  AddFailureStep(*message, [](ServerRequest&) { StateFlowMachine::Instance().OnReplyRefused(); });
}

void ServerApi::detail::OnStateFlowClaim(StateFlowRewardRequest& message) {
  StateFlowMachine& machine = StateFlowMachine::Instance();
  if (message.command == StateFlowBonusRequest::kCommand) --machine.FreeRefreshesLeft;
  if (message.status == -1) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 3, 3394);
    // The cycle stops waiting for this reply.
    machine.OnReplyRefused();
    return;
  }
  RewardSet set;
  set.AlreadyWaiting = message.alreadyWaiting;
  set.Entries = message.rewards;
  set.Grade = message.highestGrade;
  machine.DrawNumber = 0;
  machine.OnRewardReply(std::move(set));
}

void ServerApi::PollStateFlow() {
  auto message = ServerCall<"PollStateFlow", StateFlowPollRequest, CallTraits{},
                            call::Reply<call::Apply<&detail::OnStateFlowPoll>>, &PollAllowed, &MarkPollSent>::Send();
  if (!message) return;
  AddFailureStep(*message, [](ServerRequest&) {
    ModelCalls().visitorDismissAllowed = true;
    StateFlowMachine::Instance().OnReplyRefused();
  });
}

void ServerApi::detail::OnStateFlowPoll(StateFlowPollRequest& message) {
  // Any reply gives the permission back, so a refused dismissal does not
  // stop the visits until the client restarts.
  ModelCalls().visitorDismissAllowed = true;
  if (message.result == 1) {
    StateFlowMachine::Instance().OnDismissReply(message.value);
  } else {
    StateFlowMachine::Instance().OnReplyRefused();
  }
}

void ServerApi::RequestStartupCheck(std::function<void(int32_t)> onStatus) {
  ServerCall<"RequestStartupCheck", StartupValueRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnStartupCheck>>>::Send(
      [&](auto& m) { m.storedCallback = std::move(onStatus); });
}

void ServerApi::OnStartupCheck(StartupValueRequest& message) {
  if (message.storedCallback) message.storedCallback(message.value);
}

void ServerApi::RequestTimedList() {
  ServerCall<"RequestTimedList", TimedStoreRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnTimedList>>>::Send([](auto&) {});
}

void ServerApi::OnTimedList(TimedStoreRequest& message) {
  TimedList& list = TimedList::Instance();
  list.offerSecondsLeft = message.secondsLeft;
  list.offerPairs = message.entryPairs;
  list.offerCount = message.listValue1;
  list.offerSecondsLeftReceivedAt = engine::Time::realtimeSinceStartup();
  list.offerClaimed = message.listState == 1;
  list.offerValue1 = message.listValue2;
  list.offerValue2 = message.listValue3;
  list.offerLabel = message.listText;
  list.offerFlagA = message.listFlag1;
  list.offerFlagB = message.listFlag2;
}

void ServerApi::ConfirmStartupCheck(std::function<void()> onComplete) {
  ServerCall<"ConfirmStartupCheck", StartupSignalRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&InvokeStoredCallback>>>::Send([&](auto& m) {
    m.storedCallback = std::move(onComplete);
  });
}

void ServerApi::InvokeStoredCallback(StartupSignalRequest& message) {
  if (message.storedCallback) message.storedCallback();
}

namespace {

void OnCategoryTrack(RankingListRequest& reply) { CategoryTrackModel::Instance().ApplyCategoryReply(reply); }

// The claim goes to the model, then the reply's switches to the player
// data; a reply refused part-way hands over what it read before.
void OnCategoryTrackClaim(RankRewardClaimRequest& reply) {
  CategoryTrackModel::Instance().ApplyRewardClaimReply(&reply);
  for (int32_t n = 1; n <= 6; ++n) {
    if (const std::optional<bool>& on = reply.featureSwitches[static_cast<size_t>(n - 1)]) {
      PlayerData::SetFeatureSwitch(n, *on);
    }
  }
  if (CategoryTrackWindow* track = WindowManager::Instance().Get<CategoryTrackWindow>()) track->UpdateNoticeMarkers();
}

}  // namespace

void ServerApi::SelectCategoryTrack(int32_t category) {
  auto message = ServerCall<"SelectCategoryTrack", RankingListRequest, CallTraits{},
                            call::Reply<call::Apply<&OnCategoryTrack>>>::Send([&](auto& m) {
    m.category = category;
    m.fullView = CategoryTrackModel::Instance().fullView;
  });
  ApplyWhenRefused(*message, &OnCategoryTrack);
}

void ServerApi::SetCategoryTrackMode(int32_t mode) {
  auto message = ServerCall<"SetCategoryTrackMode", RankRewardClaimRequest, CallTraits{},
                            call::Reply<call::Apply<&OnCategoryTrackClaim>>>::Send([&](auto& m) { m.claimValue = mode; });
  ApplyWhenRefused(*message, &OnCategoryTrackClaim);
  // A claim that gets no readable reply is reported as failed, once, by the
  // model's request state instead of staying pending.
  AddFailureStep(*message, [](ServerRequest&) { CategoryTrackModel::Instance().ApplyRewardClaimReply(nullptr); });
}

void ServerApi::StartTimedRemoval(MapObject& object) {
  ServerCall<"StartTimedRemoval", BuildingTaskStartRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) { m.buildingId = object.GetDataId(); });
}

namespace {

// The object goes pending (an obstacle finishing) until the reply or the
// drop; the message keeps what the reply is compared with.
void PrepareRemovalDone(BuildingWorkCompleteRequest& m, MapObject& object) {
  m.buildingId = object.GetDataId();
  m.building = engine::Ref<engine::Object>(&object);
  const WalletAmounts wallet = AmountsOf(MainSceneController::GetWallet());
  m.sentWallet1 = wallet[0];
  m.sentWallet2 = wallet[1];
  m.sentWallet3 = wallet[2];
  m.sentPremium = wallet[3];
  m.sentFifth = PlayerData::GetFifthAmount();
  if (auto* obstacle = dynamic_cast<ClearableObstacle*>(&object)) obstacle->MarkFinishing();
}

}  // namespace

void ServerApi::ReportTimedRemovalDone(MapObject& object) {
  auto message =
      ServerCall<"ReportTimedRemovalDone", BuildingWorkCompleteRequest, CallTraits{},
                 call::Reply<call::Apply<&detail::OnTimedRemovalDone>>>::Send([&](auto& m) { PrepareRemovalDone(m, object); });
  MarkPendingUntilSettled(*message, object);
}

bool ServerApi::FinishTimedRemovalNow(MapObject& object, int32_t premiumAmount) {
  auto* obstacle = dynamic_cast<ClearableObstacle*>(&object);
  if (object.IsPending() || (obstacle != nullptr && obstacle->IsFinishing())) return false;
  auto message = ServerCall<"FinishTimedRemovalNow", TimedRemovalFinishNowRequest, CallTraits{},
                            call::Reply<call::Apply<&detail::OnTimedRemovalDone>>>::Send([&](auto& m) {
    PrepareRemovalDone(m, object);
    m.premiumAmount = premiumAmount;
    // The offer is paid: the reply is compared with that.
    m.sentPremium -= premiumAmount;
  });
  MarkPendingUntilSettled(*message, object);
  return true;
}

void ServerApi::detail::OnTimedRemovalDone(BuildingWorkCompleteRequest& message) {
  auto* building = dynamic_cast<MapObject*>(message.building.Get());
  if (building != nullptr) building->ClearPending();
  int32_t server[4] = {};
  const std::optional<std::string>* texts[4] = {&message.replyWallet1, &message.replyWallet2, &message.replyPremium,
                                                &message.replyFifth};
  for (size_t i = 0; i < 4; ++i) {
    if (!*texts[i] || !engine::TryParseInt32(**texts[i], server[i])) {
      DebugLog::Warning("ServerApi: command " + std::to_string(message.command) + " sent an amount that is not a number");
      return;
    }
  }
  const int32_t premium = server[2];
  const int32_t fifth = server[3];
  const int32_t premiumGain = Difference(premium, message.sentPremium);
  const int32_t fifthGain = Difference(fifth, message.sentFifth);
  if (auto* obstacle = dynamic_cast<ClearableObstacle*>(building)) obstacle->ShowClearResult(premiumGain, fifthGain);
  if (server[0] == message.sentWallet1 && server[1] == message.sentWallet2) {
    if (premiumGain < 0) {
      MainSceneController::SetPremiumResource(premium);
    } else {
      MainSceneController::AddPremiumResource(premiumGain);
    }
    if (fifthGain < 0) {
      PlayerData::RaiseFifthAmount(fifth);
    } else {
      PlayerData::AddFifthAmount(fifthGain);
      AnalyticsBridge::TrackEvent("removal_gain", "fifth", "base", fifthGain, {});
    }
    return;
  }
  DebugLog::Info("ServerApi: removal amounts " + std::to_string(server[0]) + "/" + std::to_string(server[1]) + "/" +
                 std::to_string(premium) + " against the recorded " + std::to_string(message.sentWallet1) + "/" +
                 std::to_string(message.sentWallet2) + "/" + std::to_string(message.sentPremium));
  MainSceneController::SetResourcesKeepThird(server[0], server[1], premium);
  PlayerData::RaiseFifthAmount(fifth);
}

// ---- the timed gift chain and production ------------------------------------

void ServerApi::FinishAllProductionNow(int32_t premiumCost, std::vector<std::pair<int32_t, int32_t>> unitCounts) {
  ServerCall<"FinishAllProductionNow", ProductionSkipAllRequest, CallTraits{},
             call::Reply<call::Apply<&detail::OnAllProductionFinished>>>::Send([&](auto& m) {
    m.premiumCost = premiumCost;
    for (const auto& [unitId, count] : unitCounts) m.units.push_back({unitId, count});
  });
}

void ServerApi::detail::OnAllProductionFinished(ProductionSkipAllRequest& message) {
  if (auto returned = ParseReturned(message.wallet.data(), message.command)) {
    ApplyWallet(WalletRule::Set, {0, 0, 0, 0}, *returned);
    DebugLog::Info("ServerApi: all production finished, premium now " + message.wallet[3].value_or(""));
  }
}

void ServerApi::RedeemCouponCode(const std::string& code) {
  // Waiting: a dropped command hides the wait indicator the popup put up.
  ServerCall<"RedeemCouponCode", CodeRedeemRequest, CallTraits{.waiting = true},
             call::Reply<call::ScreenSteps<"RedeemCouponCode">, call::Apply<&detail::OnCouponRedeemed>>>::Send(
      [&](auto& m) { m.code = code; });
}

void ServerApi::detail::OnCouponRedeemed(CodeRedeemRequest& message) {
  DebugLog::Error("ServerApi: code redeemed with result " + std::to_string(message.status));
  if (message.status != 0) return;
  if (auto returned = ParseReturned(message.wallet.data(), message.command)) {
    ApplyWallet(WalletRule::Set, {0, 0, 0, 0}, *returned);
  }
  PlayerData::SetCounterPoints(message.counterPoints);
  PlayerData::SetCappedPoints(message.cappedPoints);
  // A reply that leaves the count out keeps the player's work slots.
  if (message.value1 > 0) PlayerData::GetInfo().workerCount = message.value1;
  if (message.granted[6] > 0) {
    if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->RefreshCountText(true);
  }
  if (message.value2 > 0) PlayerData::BoostEndTime = message.value2;
}

void ServerApi::RemoveCountedEntry(int32_t entryId) {
  ServerCall<"RemoveCountedEntry", EntryClearRequest, kWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) { m.entryId = entryId; });
}

void ServerApi::SetMemberBoardFlag(bool on, int64_t playerId) {
  const std::string userId = playerId == -1 ? AccountSession::Instance().GetUserId() : std::to_string(playerId);
  ServerCall<"SetMemberBoardFlag", MemberBoardFlagRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnMemberBoardFlag>>>::Send([&](auto& m) {
    m.userId = userId;
    m.value = on ? MemberBoardFlagRequest::kValueOn : MemberBoardFlagRequest::kValueOff;
  });
}

void ServerApi::detail::OnMemberBoardFlag(MemberBoardFlagRequest& message) {
  int32_t text = 0;
  switch (message.status) {
    case -1: text = 3234; break;
    case -2: text = 3235; break;
    case -3: text = 3237; break;
    case -4: text = 3238; break;
    case -99: text = 3232; break;
    default: break;
  }
  if (text != 0) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 3221, text);
    return;
  }
  if (BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen()) launcher->RefreshBoardTile();
  // The sent user id and value: the member's flag as the server took it.
  ClanModel::Instance().ApplyMemberBoardFlag(message.userId, message.value == MemberBoardFlagRequest::kValueOn);
}

void ServerApi::ResetForTesting() {
  for (const call::Listing& listing : call::Catalogue()) listing.slot().Reset();
  ModelCalls() = {};
  CommanderCalls() = {};
  LobbyCalls() = {};
  StoreCalls() = {};
}

// ---- daily-limited offers ----

namespace {
void ClearDailyUsage() { DailyUsageModel::Instance().usageLoaded = false; }
}  // namespace

void ServerApi::RequestDailyUsage() {
  ServerCall<"RequestDailyUsage", DailyUsageRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnDailyUsage>>, nullptr, &ClearDailyUsage>::Send();
}

void ServerApi::RequestFreeUse() {
  ServerCall<"RequestFreeUse", DailyActionRequest, CallTraits{.urgent = true}, call::Reply<call::Apply<&detail::OnFreeUse>, call::ScreenSteps<"RequestFreeUse">>>::Send(
      [](auto&) {});
}

void ServerApi::detail::OnFreeUse(DailyActionRequest& message) {
  if (message.result == 1) DailyUsageModel::Instance().ApplyLootDouble();
}

void ServerApi::detail::OnDailyUsage(DailyUsageRequest& message) {
  DailyUsageModel& model = DailyUsageModel::Instance();
  model.dailyLimit = message.limit;
  model.dailyRemaining = message.remaining;
  model.dailyExtra = message.thirdCounter;
  model.usageLoaded = true;
}

// The caller shows the wait indicator; the reply hides it.
void ServerApi::UseDailyAction() {
  ServerCall<"UseDailyAction", DailyUsageSpendRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnDailyUseSpent>, call::WaitEnd>>::Send();
}

void ServerApi::detail::OnDailyUseSpent(DailyUsageSpendRequest& message) {
  // A reply without the premium keeps the wallet rather than zeroing it.
  if (message.premiumSent) MainSceneController::SetPremiumResource(message.premium);
  DailyUsageModel& model = DailyUsageModel::Instance();
  if (model.dailyRemaining > 0) --model.dailyRemaining;
  if (model.dailyExtra > 0) AnalyticsBridge::TrackEvent("daily_use", "offer", "daily", model.dailyExtra, {});
}

// ---- timed reward ----

void ServerApi::RequestTimedRewardState() {
  ServerCall<"RequestTimedRewardState", TimedRewardStateRequest, CallTraits{},
             call::Reply<call::Apply<&detail::OnTimedRewardState>>>::Send([](auto&) {});
}

void ServerApi::detail::OnTimedRewardState(TimedRewardStateRequest& message) { PlayerData::ApplyTimedReward(message); }

void ServerApi::RequestTimedReward() {
  ServerCall<"RequestTimedReward", TimedRewardStartRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnTimedRewardStarted>>>::Send([](auto&) {});
}

void ServerApi::detail::OnTimedRewardStarted(TimedRewardStartRequest& message) {
  DebugLog::Info("ServerApi: timed reward runs until " + std::to_string(message.endTime));
  TimedRewardModel& model = TimedRewardModel::Instance();
  model.endTime = message.endTime;
  model.state = Code(TimedRewardState::Running);
}

void ServerApi::ClaimTimedReward() {
  ServerCall<"ClaimTimedReward", TimedRewardClaimRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnTimedRewardClaimed>, call::ScreenSteps<"ClaimTimedReward">>>::Send(
      [](auto&) {});
}

void ServerApi::detail::OnTimedRewardClaimed(TimedRewardClaimRequest& message) {
  MainSceneController::SetPremiumResource(message.premium);
  PlayerData::SetCappedPoints(message.cappedPoints);
  TimedRewardModel::Instance().state = Code(TimedRewardState::Claimed);
}

// ---- bonus values ----

void ServerApi::RequestExchangeLists() {
  ServerCall<"RequestExchangeLists", InventoryCountsRequest, CallTraits{},
             call::Reply<call::Apply<&detail::OnInventoryCounts>>>::Send([](auto&) {});
}

void ServerApi::RequestPlayerExchangeLists(const std::string& playerId) {
  ServerCall<"RequestPlayerExchangeLists", UserInventoryCountsRequest, CallTraits{},
             call::Reply<call::Apply<&detail::OnUserInventoryCounts>>>::Send([&](auto& m) { m.playerId = playerId; });
}

namespace {

// A list the reply left out is handed over as an empty one.
BonusSourceRecord WithEveryList(BonusSourceRecord record) {
  for (auto& list : record.lists) {
    if (!list) list.emplace();
  }
  return record;
}

}  // namespace

void ServerApi::detail::OnInventoryCounts(InventoryCountsRequest& message) {
  InventoryCounts::Instance().ApplyOwn(WithEveryList(std::move(message.record)));
}

void ServerApi::detail::OnUserInventoryCounts(InventoryCountsRequest& message) {
  InventoryCounts::Instance().ApplyOpponent(WithEveryList(std::move(message.record)));
}

// ---- payment offers and the store bonus ----

void ServerApi::RequestLinkedEntry(const MapObject& object) {
  ServerCall<"RequestLinkedEntry", BuildingActionRequest, CallTraits{.waiting = true}, call::Reply<>>::Send(
      [&](auto& m) { m.dataId = object.GetDataId(); });
}

void ServerApi::RequestStoreBonusStatus() {
  ServerCall<"RequestStoreBonusStatus", StoreBonusStateRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnStoreBonusStatus>>>::Send([](auto& m) { m.requestKind = 1; });
}

void ServerApi::detail::OnStoreBonusStatus(StoreBonusStateRequest& message) {
  StoreBonusModel& model = StoreBonusModel::Instance();
  model.endTime = message.bonusEndTime;
  model.state = message.bonusState;
  model.value = message.bonusValue;
  model.packageId = message.packageId;
  if (model.state != 1 || model.GetRemainingSeconds() < 1) return;
  // A running bonus hands the store products of the package table to the purchase listener.
  PurchaseListener::SetProductIds(PurchaseListener::PackageProductIds());
  RefreshStoreBonusModel();
}

// ---- friend battles ----

namespace {
void ClearFriendBattleLists() { FriendBattleList::Instance().listsLoaded = false; }
}  // namespace

void ServerApi::RequestFriendBattles() {
  ServerCall<"RequestFriendBattles", FriendBattleListRequest, kPlainCall, call::Reply<call::Apply<&detail::OnFriendBattles>>,
             nullptr, &ClearFriendBattleLists>::Send();
}

void ServerApi::detail::OnFriendBattles(FriendBattleListRequest& message) {
  FriendBattleList& list = FriendBattleList::Instance();
  list.ApplyLists(message);
  list.listsLoaded = true;
}

// ---- production storage, batch finishing and the text entry ----

namespace {


}  // namespace


void ServerApi::RequestStorageAmounts() {
  ServerCall<"RequestStorageAmounts", StorageAmountsRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnStorageAmounts>>>::Send([](auto&) {});
}

void ServerApi::detail::OnStorageAmounts(StorageAmountsRequest& message) {
  UnitProductionModel& model = UnitProductionModel::Instance();
  model.retrainCost.SetAll(message.amount1, message.amount2, message.amount3, message.premium);
  model.retrainOrders.clear();
  for (const UnitCountRecord& entry : message.unitCounts) model.retrainOrders.push_back({entry.unitId, entry.count});
  if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->RefreshProductionButtons();
  if (auto* board = WindowManager::Instance().Get<EntryBoardWindow>(); board != nullptr && board->IsOpen()) {
    board->UpdateProductionIndicator();
  }
}

void ServerApi::RequestResetNotice() {
  ServerCall<"RequestResetNotice", ProductionTextTableRequest, CallTraits{.waiting = true},
             call::Reply<call::Apply<&detail::OnResetNotice>>>::Send([](auto&) {});
}

void ServerApi::detail::OnResetNotice(ProductionTextTableRequest& message) {
  UnitProductionModel::Instance().savedCompositions = std::move(message.texts);
  // The army window shows the presets just refilled.
  if (ArmyWindow* army = WindowManager::Instance().GetOrCreate<ArmyWindow>()) army->Open();
}

void ServerApi::SetClanWarAutoJoin(bool join) {
  // The reply is not read; the room is asked for again.
  ServerCall<"SetClanWarAutoJoin", ClanWarEntrySetRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnClanWarEntrySet>>>::Send([&](auto& m) { m.entryState = join ? 1 : 2; });
}

void ServerApi::SetMemberWarFlag(const std::string& memberId, bool yes) {
  ServerCall<"SetMemberWarFlag", ClanWarAnswerRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.promptText = memberId;
    m.answerText = std::string(yes ? ProtocolKeys::kYesText : ProtocolKeys::kNoText);
  });
}

// ---- reward grants ----

namespace {
// The family-34 reports stay on the client while the build suppresses them.
bool ItemReportsAllowed() { return !BuildConfig::SuppressItemReports; }
}  // namespace

void ServerApi::ReportGrantedItem(const std::string& rewardId) {
  ServerCall<"ReportGrantedItem", RewardCollectRequest, kPlainCall, call::Reply<>,
             &ItemReportsAllowed>::Send([&](auto& m) {
    m.userId = AccountSession::Instance().GetUserId();
    m.rewardId = rewardId;
  });
}

}  // namespace game


// ---- item use ---------------------------------------------------------------

#include "game/models/DataItem.h"
#include "game/models/GameItem.h"
#include "game/models/SceneStateController.h"
#include "game/net/messages/ItemUseRequest.h"
#include "game/net/messages/SceneStateRequest.h"

namespace game {
namespace {


// The analytics event of a reported use: one property, the item key after
// a prefix.
constexpr std::string_view kItemUseEvent = "item_use";
constexpr std::string_view kItemUseProperty = "item";
constexpr std::string_view kItemUsePrefix = "item_";

void OnItemUseReported(ItemUseRequest& message) {
  // The timed effects changed: their end times again, before anything else.
  if (message.effectTimesChanged) ServerApi::RequestEventTimes();
  AnalyticsBridge::TrackCustomEvent(kItemUseEvent,
                                    {{std::string(kItemUseProperty), std::string(kItemUsePrefix) + message.useItemKey}});
}

// The reply's amounts as the reward presentation takes them: totals 1 to 5
// are the three resources, the premium and the capped points; the ten scene
// values are gains 1 to 7, then totals 6 to 8. The premium gain is what the
// total adds to the premium held now; the wallet itself is left as it is.
void OnRewardItemOpened(SceneStateRequest& message) {
  PopupManager::Instance().HideWaitIndicator();
  // This reward belongs to no reward-track tier: its claim must not confirm one.
  StateFlowMachine::Instance().pendingRewardTag = 0;
  const std::array<int32_t, 10>& v = message.sceneValues;
  const int32_t premiumGain = Difference(message.scenePremium, MainSceneController::GetWallet().GetPremium());
  DebugLog::Info("reward item opened: " + std::to_string(v[0]) + "/" + std::to_string(v[1]) + "/" +
                 std::to_string(v[2]));
  SceneStateController::Gains gains;
  gains.resource1 = {v[0], message.sceneAmount1};
  gains.resource2 = {v[1], message.sceneAmount2};
  gains.resource3 = {v[2], message.sceneAmount3};
  gains.premium = {premiumGain, message.scenePremium};
  gains.cappedPoints = {v[3], message.sceneCappedPoints};
  gains.counterPoints = {v[4], v[7]};
  gains.seventh = {v[5], v[8]};
  gains.eighth = {v[6], v[9]};
  // One item per shown entry, as many times as the reply counted it.
  std::vector<std::shared_ptr<GameItem>> items;
  for (const SceneShownItem& shown : message.sceneItems) {
    const std::shared_ptr<DataItem> item = DataItem::Create(shown.itemKey);
    if (auto game = std::dynamic_pointer_cast<GameItem>(item)) items.insert(items.end(), shown.copies, game);
  }
  std::vector<RewardEntry> rewards;
  for (const SceneItemRecord& record : message.sceneRecords) {
    rewards.push_back({record.recordItemKey, record.recordCount, record.recordMode});
  }
  SceneStateController::Instance().SetAndShow(std::move(items), gains, 0, 0, std::move(rewards), false, 1, -1);
}


}  // namespace

void ServerApi::ReportItemUse(const DataItem& item, int32_t amount) {
  ServerCall<"ReportItemUse", ItemUseRequest, kPlainCall, call::Reply<call::Apply<&OnItemUseReported>>,
             &ItemReportsAllowed>::Send(
      [&](ItemUseRequest& m) {
        m.userId = AccountSession::Instance().GetUserId();
        m.useItemKey = item.GetKey();
        m.itemUseCount = amount;
        if (!item.IsUsable() && item.Row) {
          // The row's target types, as the table's cell writes them.
          std::string text;
          for (int32_t type : item.Row->values) text += (text.empty() ? "" : ",") + std::to_string(type);
          m.useExtra = JsonData(text);
        }
      });
}

void ServerApi::OpenRewardItem(const std::string& itemKey) {
  DebugLog::Info("opening reward item " + itemKey);
  if (BuildConfig::SuppressItemReports) {
    PopupManager::Instance().ShowWaitIndicator();
    return;
  }
  ServerCall<"OpenRewardItem", SceneStateRequest, CallTraits{.waiting = true},
             call::Reply<call::Apply<&OnRewardItemOpened>>>::Send([&](SceneStateRequest& m) {
    m.sceneKey = itemKey;
    m.userId = AccountSession::Instance().GetUserId();
  });
}

}  // namespace game

// ---- garrisons of the own base ----------------------------------------------

#include "game/base/BattleSetup.h"
#include "game/base/SquadPresets.h"
#include "game/net/messages/SquadPresetSaveRequest.h"
#include "game/net/messages/SquadPresetSelectRequest.h"
#include "game/net/messages/SquadPresetsRequest.h"

namespace game {
namespace {

void ClearSquadPresets() { SquadPresets::Instance().Reset(); }

void OnSquadPresets(SquadPresetsRequest& message) {
  SquadPresets& presets = SquadPresets::Instance();
  for (const SquadPresetRecord& record : message.presets) {
    presets.SetComposition(record.presetId, BattleSetup::CompositionOf(record));
  }
}

void OnSquadPresetSaved(SquadPresetSaveRequest& message) {
  if (message.result == 1) {
    SquadPresets::Instance().Reload();
  } else {
    DebugLog::Log("ServerApi: the garrison was not saved, result " + std::to_string(message.result));
  }
}

}  // namespace

void ServerApi::RequestSquadPresets() {
  ServerCall<"RequestSquadPresets", SquadPresetsRequest, CallTraits{}, call::Reply<call::Apply<&OnSquadPresets>>,
             nullptr, &ClearSquadPresets>::Send(
      [](SquadPresetsRequest& m) {
        m.ownerId = AccountSession::Instance().GetUserId();
        m.kind = 0;
      });
}

void ServerApi::SaveSquadPreset(int32_t buildingId, const std::vector<UnitEntry>& units) {
  ServerCall<"SaveSquadPreset", SquadPresetSaveRequest, CallTraits{}, call::Reply<call::Apply<&OnSquadPresetSaved>>>::Send(
      [&](SquadPresetSaveRequest& m) {
        m.userId = AccountSession::Instance().GetUserId();
        m.presetId = buildingId;
        for (const UnitEntry& unit : units) m.units.push_back(UnitCountRecord{unit.unitId, unit.count});
      });
}

void ServerApi::ReportBattleEntity(int32_t entityId, const std::string& userId) {
  ServerCall<"ReportBattleEntity", SquadPresetSelectRequest, CallTraits{}, call::Reply<>>::Send([&](auto& m) {
    m.userId = userId;
    m.presetId = entityId;
  });
}

}  // namespace game

// ---- placed-unit marks --------------------------------------------------------

#include "game/models/UnitPlacementModel.h"
#include "game/net/messages/UnitPlacementSyncRequest.h"

namespace game {

namespace {
void OnPlacedUnitWallet(WalletReplyRequest& reply) { UnitPlacementModel::Instance().OnWalletReport(reply); }
}  // namespace

void ServerApi::ReportPlacedUnitWallet() {
  constexpr CallTraits kReport{.urgent = true, .wallet = WalletRecord::All};
  ServerCall<"ReportPlacedUnitWallet", UnitPlacementSyncRequest, kReport,
             call::Reply<call::Apply<&OnPlacedUnitWallet>>>::Send([](auto& m) {
    // A report that never gets its reply must not block the next collection.
    AddFailureStep(m, [](ServerRequest&) {
      UnitPlacementModel::Instance().pendingFlags &= ~UnitPlacementModel::kWalletReportPending;
    });
  });
}

}  // namespace game

// ---- environment preset slots -------------------------------------------------

#include "game/net/messages/SlotCountersRequest.h"
#include "game/net/messages/SlotEntryActionRequest.h"
#include "game/net/messages/SlotEntryListRequest.h"
#include "game/net/messages/SlotEntryValueRequest.h"
#include "game/models/SlotEntryModel.h"

namespace game {
namespace {

// The list's price percent, also from a reply refused after it.
void TakeSlotPricePercent(SlotEntryListRequest& message) {
  if (message.pricePercent) SlotEntryModel::Instance().pricePercent = *message.pricePercent;
}

void OnSlotEntries(SlotEntryListRequest& message) {
  TakeSlotPricePercent(message);
  // The handler runs only for a reply whose list was read.
  if (message.slotEntries) SlotEntryModel::Instance().ApplyEntries(std::move(*message.slotEntries));
}

void OnSlotCounters(SlotCountersRequest& message) {
  SlotEntryModel::Instance().SetCounters(message.counterA, message.counterB);
}

constexpr CallTraits kSlotEntryCall{.urgent = true};

void OnSlotUnlocked(SlotEntryActionRequest& message) {
  if (message.actionResult != 1) return;
  SlotEntryModel::RequestEntries();
  MainSceneController::SetPremiumResource(message.actionPremium);
}

void OnSlotSelected(SlotEntryValueRequest&) { SlotEntryModel::RequestCounters(); }

}  // namespace

void ServerApi::RequestSlotEntries() {
  auto message = ServerCall<"RequestSlotEntries", SlotEntryListRequest, kSlotEntryCall,
                            call::Reply<call::Apply<&OnSlotEntries>>>::Send(
      [](SlotEntryListRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
  ApplyWhenRefused(*message, &TakeSlotPricePercent);
}

void ServerApi::RequestSlotCounters() {
  ServerCall<"RequestSlotCounters", SlotCountersRequest, kSlotEntryCall,
             call::Reply<call::Apply<&OnSlotCounters>>>::Send(
      [](SlotCountersRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
}

void ServerApi::UnlockSlotEntry(int32_t slotId) {
  ServerCall<"UnlockSlotEntry", SlotEntryActionRequest, kSlotEntryCall,
             call::Reply<call::Apply<&OnSlotUnlocked>>>::Send(
      [slotId](SlotEntryActionRequest& m) { m.actionEntryId = slotId; });
}

void ServerApi::SelectSlotEntry(int32_t mode, int32_t slotId) {
  ServerCall<"SelectSlotEntry", SlotEntryValueRequest, kSlotEntryCall,
             call::Reply<call::Apply<&OnSlotSelected>>>::Send(
      [mode, slotId](SlotEntryValueRequest& m) {
        m.entryValueSent = mode;
        m.valueEntryId = slotId;
      });
}

}  // namespace game


// ---- base layout slots --------------------------------------------------------

#include "game/net/messages/BaseLayoutListRequest.h"
#include "game/net/messages/BaseLayoutLoadRequest.h"
#include "game/net/messages/LayoutSlotPurchaseRequest.h"
#include "game/platform/ClientSettings.h"

namespace game {
namespace {

constexpr CallTraits kLayoutCall{.urgent = true};
constexpr CallTraits kLayoutWaitingCall{.urgent = true, .waiting = true};
// The reply's premium before reading: a reply without one leaves the wallet.
constexpr int32_t kNoPremium = -1;
constexpr std::string_view kSlotUnlockEvent = "layout_slot_unlock";
constexpr std::string_view kSlotUnlockKey = "slot";
constexpr std::string_view kSlotUnlockCategory = "premium_spent";

void OnLayoutSlotLoaded(BaseLayoutLoadRequest& message) {
  ModeSlotModel::Instance().ApplySlotPositions(message.layoutNumber, message.placements, message.target);
}

void OnLayoutSlotUnlocked(LayoutSlotPurchaseRequest& message) {
  if (message.premium != kNoPremium) {
    MainSceneController::ReconcilePremium(MainSceneController::GetWallet().GetPremium(), message.premium);
  }
  ModeSlotModel::Instance().MarkSlotUnlocked(message.layoutNumber);
  const std::string slot = std::to_string(message.layoutNumber);
  AnalyticsBridge::TrackCustomEvent(kSlotUnlockEvent, {{std::string(kSlotUnlockKey), slot}});
  AnalyticsBridge::TrackEvent(kSlotUnlockCategory, std::string(kSlotUnlockKey) + "_" + slot, kSlotUnlockEvent,
                              message.price, "");
}

void OnLayoutSlotStates(BaseLayoutListRequest& message) {
  ClientSettings& settings = ClientSettings::Instance();
  if (settings.GetActiveLayout() != message.currentLayout) settings.SetActiveLayout(message.currentLayout);
  ModeSlotModel& model = ModeSlotModel::Instance();
  model.activeSlot = settings.GetActiveLayout();
  model.secondActiveSlot = message.second;
  model.ApplySlotStates(message.layouts);
  // The HUD's mode slot asked for the states to open the layout editor on them.
  if (message.caller != 0 && ModeSlotModel::openEditorStep != nullptr) ModeSlotModel::openEditorStep();
}

}  // namespace

void ServerApi::LoadLayoutSlot(int32_t slot, int32_t refreshKind) {
  DebugLog::Error("ServerApi: layout slot " + std::to_string(slot) + " requested");
  ServerCall<"LoadLayoutSlot", BaseLayoutLoadRequest, kLayoutWaitingCall,
             call::Reply<call::Apply<&OnLayoutSlotLoaded>>>::Send([&](BaseLayoutLoadRequest& m) {
    m.layoutNumber = slot;
    m.target = refreshKind;
  });
}

void ServerApi::UnlockLayoutSlot(int32_t slot, int32_t cost) {
  // The cost leaves the premium before the call; a failed call keeps it spent.
  MainSceneController::SetPremiumResource(Difference(MainSceneController::GetWallet().GetPremium(), cost));
  auto message = ServerCall<"UnlockLayoutSlot", LayoutSlotPurchaseRequest, kLayoutCall,
                            call::Reply<call::Apply<&OnLayoutSlotUnlocked>>>::Send([&](LayoutSlotPurchaseRequest& m) {
    m.layoutNumber = slot;
    m.price = cost;
    m.premium = kNoPremium;
  });
  // A refused purchase locks the slot again: the editor opened it before asking.
  if (message) {
    AddFailureStep(*message, [slot](ServerRequest&) { ModeSlotModel::Instance().RelockSlot(slot); });
  }
}

void ServerApi::RequestLayoutSlotStates(bool openWindow) {
  ServerCall<"RequestLayoutSlotStates", BaseLayoutListRequest, kLayoutCall,
             call::Reply<call::Apply<&OnLayoutSlotStates>>>::Send(
      [&](BaseLayoutListRequest& m) { m.caller = openWindow ? 1 : 0; });
}

}  // namespace game

// ---- the tutorial ----------------------------------------------------------

namespace game {

namespace {

// The three confirmed values, then resources 1 and 2 and premium as the
// server has them (resource 3 kept), without comparing.
void OnTutorialStepConfirmed(TutorialStepRequest& reply) {
  TutorialManager& tutorial = TutorialManager::Instance();
  tutorial.SetConfirmed(true);
  tutorial.SetConfirmedValue(reply.stepStatus);
  // The step the reply answers is the one this message carried.
  tutorial.SetConfirmedStep(reply.step);
  const WalletAmounts current = AmountsOf(MainSceneController::GetWallet());
  const auto& got = reply.walletReturned;
  MainSceneController::SetResourcesKeepThird(got[0] ? reply.serverWallet1 : current[0],
                                             got[1] ? reply.serverWallet2 : current[1],
                                             got[3] ? reply.serverWallet4 : current[3]);
}

}  // namespace

void ServerApi::ReportTutorialStep(int32_t step) {
  ServerCall<"ReportTutorialStep", TutorialStepRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnTutorialStepConfirmed>>>::Send([step](TutorialStepRequest& m) { m.step = step; });
  DebugLog::TutorialStep("tutorial step " + std::to_string(step) + " reported");
}

}  // namespace game
