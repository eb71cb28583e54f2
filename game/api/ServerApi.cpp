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
#include "game/screens/entry_board/BoardTransitionWindow.h"
#include "game/screens/entry_board/EntryBoardWindow.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/profile/ClanProfileWindow.h"
#include "game/screens/features/CategoryTrackWindow.h"
#include "game/screens/features/RankWindow.h"
#include "game/screens/launcher/BattleModeLauncherWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/shared/DailyGiftPopup.h"
#include "game/screens/shared/GiftCodePopup.h"
#include "game/screens/shared/GiftCyclePopup.h"
#include "game/screens/menus/ModeFrameWindow.h"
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



// The challenge's reply: a value above 0 is shown by the open battle list.
void OnBattleLogEntry(BattleLogEntryRequest& message) {
  PlayerRowsWindow* window = WindowManager::Instance().Get<PlayerRowsWindow>();
  if (message.logResult > 0 && window != nullptr && window->IsOpen()) window->ShowChallengeResult(message.logResult);
}

// The restore payment's reply: result 1 leaves the result window.
void OnCountUpPanelPaid(CountUpPanelPaymentRequest& message) {
  if (CountUpRewardPanel* panel = WindowManager::Instance().Get<CountUpRewardPanel>()) panel->OnRestorePaid(message.result);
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
             call::Reply<call::Apply<&detail::OnRankStatus>>>::Send([](auto&) {});
}

void ServerApi::detail::OnRankStatus(RankStatusRequest& message) {
  PlayerData::ApplyRankState(message);
  if (RankWindow* window = WindowManager::Instance().Get<RankWindow>()) window->RefreshTimedButton();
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
             call::Reply<call::Apply<&detail::OnCouponRedeemed>>>::Send([&](auto& m) { m.code = code; });
}

void ServerApi::detail::OnCouponRedeemed(CodeRedeemRequest& message) {
  DebugLog::Error("ServerApi: code redeemed with result " + std::to_string(message.status));
  if (auto* popup = WindowManager::Instance().Get<GiftCodePopup>()) popup->ShowResult(message.status, message.granted);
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
  ServerCall<"RequestFreeUse", DailyActionRequest, CallTraits{.urgent = true}, call::Reply<call::Apply<&detail::OnFreeUse>>>::Send(
      [](auto&) {});
}

void ServerApi::detail::OnFreeUse(DailyActionRequest& message) {
  CountUpRewardPanel* panel = WindowManager::Instance().Get<CountUpRewardPanel>();
  if (message.result == 1) {
    DailyUsageModel::Instance().ApplyLootDouble();
    if (panel != nullptr) panel->OnVideoBonusGranted();
  } else if (panel != nullptr) {
    // A refused bonus still ends the video: the sound comes back.
    panel->RestoreVideoSound();
  }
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
             call::Reply<call::Apply<&detail::OnTimedRewardClaimed>>>::Send([](auto&) {});
}

void ServerApi::detail::OnTimedRewardClaimed(TimedRewardClaimRequest& message) {
  MainSceneController::SetPremiumResource(message.premium);
  PlayerData::SetCappedPoints(message.cappedPoints);
  TimedRewardModel::Instance().state = Code(TimedRewardState::Claimed);
  if (ModeFrameWindow* frame = WindowManager::Instance().Get<ModeFrameWindow>(); frame != nullptr && frame->IsOpen()) {
    frame->PlayClaimSounds();
  }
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

// ---- clan calls ---------------------------------------------------------------

namespace game {
namespace {

constexpr CallTraits kUrgentCall{.urgent = true};

// Analytics names of the clan events (ours to choose).
constexpr std::string_view kDisbandEvent = "clan_disband";
constexpr std::string_view kRenameEvent = "clan_rename";
constexpr std::string_view kDonationEvent = "clan_donation";
constexpr std::string_view kDonationCommander = "commander";
constexpr std::string_view kDonationUnit = "unit";

// A message box of the clan replies: an empty title and a text by id.
void ClanBox(MessageBoxStyle style, int32_t textId) {
  PopupManager::Instance().ShowMessageBox(style, "", LocalizedStringTable::Instance().GetText(textId));
}

// The clan request the screens began waits for this message: a drop
// abandons it.
void AbandonClanRequestOnDrop(ServerRequest& message) {
  ServerApi::AddFailureStep(message, [](ServerRequest& dropped) {
    ClanModel::Instance().AbandonRequest(dropped.resultCode);
  });
}

// The fill of a clan command whose reply settles the clan request: the
// call's own fields, then the drop that abandons the request.
template <class Fill>
auto Settled(Fill fill) {
  return [fill](auto& m) {
    fill(m);
    AbandonClanRequestOnDrop(m);
  };
}

// The member commands send the own clan's id and the member's user id.
auto MemberFill(const std::string& memberUserId) {
  return Settled([&memberUserId](auto& m) {
    m.clanId = ClanModel::Instance().GetClanId();
    m.memberId = memberUserId;
  });
}

// The calls that read the own clan's lists need a clan.
bool InClan() { return ClanModel::Instance().GetClanId() > 0; }

// The chat waits while a squad status or squad entry call is under way.
void MarkChatBusy() { ChatModel::Instance().busy = true; }
void ReleaseChatOnDrop(ServerRequest& message) {
  ServerApi::AddFailureStep(message, [](ServerRequest&) { ChatModel::Instance().busy = false; });
}

}  // namespace

// ---- membership and administration ----

void ServerApi::CreateClan(const std::string& name, int32_t emblemId, const std::string& description,
                           int32_t joinMode, int32_t option1, int32_t option2) {
  ServerCall<"CreateClan", ClanCreateRequest, kUrgentCall, call::Reply<call::Apply<&detail::OnClanCreated>>>::Send(
      Settled([&](auto& m) {
        m.name = name;
        m.emblemId = emblemId;
        m.joinMode = joinMode;
        m.option1 = option1;
        m.option2 = option2;
        m.description = description;
      }));
}

namespace {

// Being in a clan counts once the tutorial is over.
void ReportClanJoinAchievement() {
  if (TutorialManager::Instance().IsFinished()) AchievementService::Instance().ReportEvent(9, 0, 1);
}

}  // namespace

void ServerApi::detail::OnClanCreated(ClanCreateRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  std::optional<int32_t> clanId;
  if (message.resultCode == 0 && message.statusText == ClanStatusTexts::kA) {
    int32_t parsed = 0;
    if (message.clanIdText && engine::TryParseInt32(*message.clanIdText, parsed)) clanId = parsed;
    if (!clanId) {
      // A success without the new clan's id cannot be applied: the screens
      // see a refused reply instead of a clan that does not exist.
      DebugLog::Warning("ServerApi: a clan creation reply without its clan id");
      clan.CompleteRequest(NetworkManager::kCodeUnreadable);
      return;
    }
  }
  if (!clan.CompleteRequest(message.resultCode)) return;
  const std::string& status = message.statusText;
  if (status == ClanStatusTexts::kA) {
    clan.lastOutcome = 1;
    clan.inClan = true;
    clan.SetClanId(*clanId);
    ReportClanJoinAchievement();
    clan.SetRemainingTime(0, engine::SaturateToInt32(engine::Time::realtimeSinceStartup()));
  } else if (status == ClanStatusTexts::kB) {
    clan.lastOutcome = 2;
  } else if (status == ClanStatusTexts::kC) {
    clan.lastOutcome = 4;
  } else if (status == ClanStatusTexts::kD) {
    clan.lastOutcome = 5;
  } else if (status == ClanStatusTexts::kE) {
    ClanBox(MessageBoxStyle::Notice, 4657);
  } else if (status == ClanStatusTexts::kF) {
    ClanBox(MessageBoxStyle::Notice, 3253);
  }
}

void ServerApi::ApplyClanRemainingTime(const std::optional<int32_t>& seconds) {
  if (!seconds) return;
  ClanModel::Instance().SetRemainingTime(*seconds, engine::SaturateToInt32(engine::Time::realtimeSinceStartup()));
}

void ServerApi::EditClan(int32_t clanId, int32_t joinMode, int32_t option1, int32_t option2, int32_t emblemId,
                         const std::string& description, std::function<void()> onSuccess) {
  auto message = ServerCall<"EditClan", ClanEditRequest, kPlainCall,
                            call::Reply<call::Apply<&ApplyRemainingTimeOf<ClanEditRequest>>, call::WaitEnd,
                                        call::Apply<&detail::OnClanEdited>>>::Send(Settled([&](auto& m) {
    ApplyWhenRefused(m, &ApplyRemainingTimeOf<ClanEditRequest>);
    m.onSuccess = std::move(onSuccess);
    m.clanId = clanId;
    m.joinMode = joinMode;
    m.option1 = option1;
    m.option2 = option2;
    m.description = description;
    m.emblemId = emblemId;
  }));
  // The caller's wait indicator goes with a dropped command too.
  AddFailureStep(*message, [](ServerRequest&) { HideWaitIndicator(); });
}

void ServerApi::detail::OnClanEdited(ClanEditRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.CompleteRequest(message.resultCode)) return;
  if (message.statusText == ClanStatusTexts::kA) {
    clan.ownClan.emblem = message.emblemId;
    if (message.onSuccess) message.onSuccess();
  } else if (message.statusText == ClanStatusTexts::kD) {
    ClanBox(MessageBoxStyle::Notice, 4351);
  }
}

void ServerApi::LeaveClan(int32_t clanId) {
  ServerCall<"LeaveClan", ClanLeaveRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) { m.clanId = clanId; });
}

void ServerApi::DisbandClan(int32_t clanId) {
  ServerCall<"DisbandClan", ClanNamedNoteAltRequest, kPlainCall, call::Reply<call::Apply<&detail::OnClanDisbanded>>>::Send(
      [&](auto& m) {
        m.id = clanId;
        m.text = ClanModel::Instance().ownClan.name;
        m.nickname = AccountSession::Instance().GetNickname();
      });
}

void ServerApi::detail::OnClanDisbanded(ClanNamedNoteAltRequest& message) {
  switch (message.status) {
    case 1:
    case -3:
      // The clan is gone, and its war with it.
      ClanWarState::Instance().Reset();
      if (auto* hud = WindowManager::Instance().Get<MainHudWindow>(); hud != nullptr && hud->IsOpen()) {
        hud->RefreshClanWarTimer(-1);
      }
      if (auto* window = WindowManager::Instance().Get<ClanWindow>(); window != nullptr && window->IsOpen()) {
        window->ResetAfterClanChange();
      }
      AnalyticsBridge::TrackCustomEvent(kDisbandEvent, {{"name", message.text}, {"clan_id", std::to_string(message.id)}});
      break;
    case -5: ClanBox(MessageBoxStyle::Notice, 3253); break;
    case -4: ClanBox(MessageBoxStyle::Notice, 142); break;
    case -1:
    case -2: ClanBox(MessageBoxStyle::Notice, 4657); break;
    default: break;
  }
}

void ServerApi::RenameClan(const std::string& name) {
  ServerCall<"RenameClan", ClanTextPostRequest, kPlainCall, call::Reply<call::Apply<&detail::OnClanRenamed>>>::Send(
      [&](auto& m) {
        m.text = name;
        m.clanId = ClanModel::Instance().GetClanId();
      });
}

void ServerApi::detail::OnClanRenamed(ClanTextPostRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  switch (message.status) {
    case 1:
      AnalyticsBridge::TrackCustomEvent(kRenameEvent, {{"old_name", clan.ownClan.name}, {"new_name", message.text}});
      clan.ApplyRename();
      if (auto* window = WindowManager::Instance().Get<ClanWindow>()) window->ResetRenamePanel();
      break;
    case -2:
    case -3:
      ClanBox(MessageBoxStyle::Notice, message.status == -2 ? 123 : 4351);
      if (auto* window = WindowManager::Instance().Get<ClanWindow>()) window->ReopenRenameKeyboard();
      break;
    default: break;
  }
}

void ServerApi::JoinClan(int32_t clanId) {
  ServerCall<"JoinClan", ClanJoinRequest, kUrgentCall, call::Reply<call::Apply<&detail::OnClanJoined>>>::Send(
      Settled([&](auto& m) { m.id = clanId; }));
}

void ServerApi::detail::OnClanJoined(ClanJoinRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.CompleteRequest(message.resultCode)) return;
  clan.lastOutcome = message.status;
  if (message.status == 1) {
    clan.inClan = true;
    // The id that was sent: the reply carries none.
    clan.SetClanId(message.id);
    if (auto* profile = WindowManager::Instance().Get<ClanProfileWindow>()) profile->OnJoinReply();
    ReportClanJoinAchievement();
    ClanWarState::RequestStatus();
  }
  if (clan.lastOutcome == 2) ClanBox(MessageBoxStyle::Notice, 127);
  if (clan.lastOutcome == 4) ClanBox(MessageBoxStyle::Notice, 130);
}

void ServerApi::detail::SettleClanRequest(ServerRequest& message) { ClanModel::Instance().CompleteRequest(message.resultCode); }

void ServerApi::ApplyToClan(int32_t clanId) {
  ServerCall<"ApplyToClan", ClanNicknameRequest, kUrgentCall, call::Reply<call::Apply<&detail::SettleClanRequest>>>::Send(
      Settled([&](auto& m) {
        m.id = clanId;
        m.nickname = AccountSession::Instance().GetNickname();
      }));
}

void ServerApi::AcceptClanApplication(int32_t applicationId) {
  ServerCall<"AcceptClanApplication", ClanPlayerEntryAnswerRequest, kUrgentCall,
             call::Reply<call::Apply<&detail::OnClanApplicationAccepted>>>::Send(
      Settled([&](auto& m) { m.id = applicationId; }));
}

void ServerApi::detail::OnClanApplicationAccepted(ClanPlayerEntryAnswerRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (clan.CompleteRequest(message.resultCode)) clan.lastOutcome = message.status;
}

void ServerApi::RejectClanApplication(int32_t applicationId) {
  ServerCall<"RejectClanApplication", ClanPlayerEntryDropRequest, kUrgentCall,
             call::Reply<call::Apply<&detail::SettleClanRequest>>>::Send(Settled([&](auto& m) { m.id = applicationId; }));
}

void ServerApi::InviteToClan(int32_t clanId, const std::string& userId) {
  ServerCall<"InviteToClan", ClanNamedNoteRequest, kPlainCall, call::Reply<call::Apply<&detail::OnClanInviteSent>>>::Send(
      Settled([&](auto& m) {
        m.id = clanId;
        m.text = userId;
        m.nickname = AccountSession::Instance().GetNickname();
      }));
}

void ServerApi::detail::OnClanInviteSent(ClanNamedNoteRequest& message) {
  if (!ClanModel::Instance().CompleteRequest(message.resultCode)) return;
  if (message.status == 3) ClanBox(MessageBoxStyle::OneButton, 125);
}

void ServerApi::AnswerClanInvitation(int32_t invitationId, const std::string& nickname) {
  ServerCall<"AnswerClanInvitation", ClanPendingAnswerRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnClanInvitationAnswered>>>::Send(Settled([&](auto& m) {
    m.entryId = invitationId;
    m.nickname = nickname;
  }));
}

void ServerApi::detail::OnClanInvitationAnswered(ClanPendingAnswerRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.CompleteRequest(message.resultCode)) return;
  clan.lastOutcome = message.status;
  RequestOwnClan();
}

void ServerApi::DeclineClanInvitation(int32_t invitationId) {
  ServerCall<"DeclineClanInvitation", ClanPendingEntryRequest, kPlainCall, call::Reply<>>::Send(
      [&](auto& m) { m.entryId = invitationId; });
}

namespace {

bool IsStatus(const std::optional<std::string>& status, std::string_view text) { return status && *status == text; }

}  // namespace

void ServerApi::SendClanMemberAction(const std::string& memberUserId) {
  ServerCall<"SendClanMemberAction", ClanMemberActionRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnClanMemberAction>>>::Send(MemberFill(memberUserId));
}

void ServerApi::detail::OnClanMemberAction(ClanMemberActionRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (clan.CompleteRequest(message.resultCode)) clan.lastOutcome = 0;
  if (IsStatus(message.statusText, ClanStatusTexts::kE) || IsStatus(message.statusText, ClanStatusTexts::kF)) {
    clan.lastOutcome = -5;
    ClanBox(MessageBoxStyle::Notice, 3253);
  }
}

void ServerApi::SendClanMemberFlag(const std::string& memberUserId) {
  ServerCall<"SendClanMemberFlag", ClanMemberMarkRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnClanMemberFlag>>>::Send(MemberFill(memberUserId));
}

void ServerApi::detail::OnClanMemberFlag(ClanMemberActionRequest& message) {
  ClanModel::Instance().CompleteRequest(message.resultCode);
  // The promoted member is registered for the war: its row's markers follow.
  if (auto* window = WindowManager::Instance().Get<ClanWindow>()) {
    window->selectedMember.statusFlags[0] = true;
    window->UpdateSelectedRowWarMarkers();
  }
}

void ServerApi::SendClanMemberUpdate(const std::string& memberUserId) {
  ServerCall<"SendClanMemberUpdate", ClanMemberUpdateRequest, kPlainCall,
             call::Reply<call::Apply<&detail::SettleClanRequest>>>::Send(MemberFill(memberUserId));
}

void ServerApi::SendClanMemberRank(const std::string& memberUserId) {
  ServerCall<"SendClanMemberRank", ClanMemberChangeRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnClanMemberRank>>>::Send(MemberFill(memberUserId));
}

void ServerApi::detail::OnClanMemberRank(ClanMemberActionRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (clan.CompleteRequest(message.resultCode)) clan.lastOutcome = 0;
  if (IsStatus(message.statusText, ClanStatusTexts::kE)) {
    clan.lastOutcome = -5;
    ClanBox(MessageBoxStyle::Notice, 3250);
    return;
  }
  // The player handed the lead over and is a plain member now.
  clan.ownMember.rank = 3;
}

namespace {
void MarkCooldownRequested() { ClanModel::Instance().joinCooldownRequested = true; }
}  // namespace

void ServerApi::RequestClanJoinCooldown() {
  auto message = ServerCall<"RequestClanJoinCooldown", PlayerClanValueRequest, kPlainCall,
                            call::Reply<call::Apply<&detail::OnClanJoinCooldown>>, nullptr, &MarkCooldownRequested>::Send(
      [](auto& m) { m.userId = AccountSession::Instance().GetUserId(); });
  AddFailureStep(*message, [](ServerRequest&) { ClanModel::Instance().joinCooldownRequested = false; });
}

void ServerApi::detail::OnClanJoinCooldown(PlayerClanValueRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  clan.joinCooldownRequested = false;
  clan.joinCooldownSeconds = static_cast<float>(message.value);
  if (auto* window = WindowManager::Instance().Get<ClanWindow>()) window->UpdateJoinCooldown(false);
  if (auto* profile = WindowManager::Instance().Get<ClanProfileWindow>()) profile->UpdateJoinAvailability(false);
}

// ---- clan information ----

void ServerApi::RequestOwnClan() {
  ServerCall<"RequestOwnClan", ClanInfoRequest, kUrgentCall,
             call::Reply<call::Apply<&ApplyRemainingTimeOf<ClanInfoRequest>>, call::Apply<&detail::OnOwnClan>>>::Send(
      Settled([](auto& m) {
        ApplyWhenRefused(m, &ApplyRemainingTimeOf<ClanInfoRequest>);
        m.mode = ClanInfoRequest::kByUser;
        m.second = 2;
        m.userId = AccountSession::Instance().GetUserId();
      }));
}

void ServerApi::detail::OnOwnClan(ClanInfoRequest& message) {
  // Applied first, so the screens' success callback sees the filled model.
  ClanModel::Instance().ApplyOwnClan(message);
  ClanModel::Instance().CompleteRequest(message.resultCode);
}

namespace {
// The requested / ready marks of the lists the clan screens wait for. A
// viewed clan asked for by player keeps its ready mark.
void MarkViewedClanRequested() {
  ClanModel::Instance().viewedClanRequested = true;
  ClanModel::Instance().viewedClanReady = false;
}
void MarkViewedClanRequestedKeepReady() { ClanModel::Instance().viewedClanRequested = true; }
void MarkApplicationsRequested() {
  ClanModel::Instance().applicantsRequested = true;
  ClanModel::Instance().applicantsReady = false;
}
void MarkInvitationsRequested() {
  ClanModel::Instance().entriesRequested = true;
  ClanModel::Instance().entriesReady = false;
}
}  // namespace

void ServerApi::RequestClanById(int32_t clanId) {
  ServerCall<"RequestClanById", ClanInfoRequest, kUrgentCall,
             call::Reply<call::Apply<&ApplyRemainingTimeOf<ClanInfoRequest>>, call::Apply<&detail::OnViewedClan>>, nullptr,
             &MarkViewedClanRequested>::Send([&](auto& m) {
    ApplyWhenRefused(m, &ApplyRemainingTimeOf<ClanInfoRequest>);
    m.mode = ClanInfoRequest::kByClan;
    m.second = 2;
    m.clanId = clanId;
  });
}

void ServerApi::RequestClanOfPlayer(const std::string& playerKey) {
  ServerCall<"RequestClanOfPlayer", ClanInfoRequest, kUrgentCall,
             call::Reply<call::Apply<&ApplyRemainingTimeOf<ClanInfoRequest>>, call::Apply<&detail::OnViewedClan>>, nullptr,
             &MarkViewedClanRequestedKeepReady>::Send([&](auto& m) {
    ApplyWhenRefused(m, &ApplyRemainingTimeOf<ClanInfoRequest>);
    m.mode = ClanInfoRequest::kByUser;
    m.second = 2;
    m.userId = playerKey;
  });
}

void ServerApi::detail::OnViewedClan(ClanInfoRequest& message) {
  ClanModel::Instance().ApplyViewedClan(message);
  ClanModel::Instance().viewedClanReady = true;
  // Also for a reply without a clan: the profile takes its wait indicator down.
  if (auto* profile = WindowManager::Instance().Get<ClanProfileWindow>()) profile->OnClanReply();
  ClanModel::NotifyViewedClan();
}

namespace {
// The member details are loading until the reply.
void MarkDetailsRequested() {
  ClanModel::Instance().detailsRequested = true;
  ClanModel::Instance().detailsReady = false;
}
}  // namespace

void ServerApi::RequestClanDetailsOf(int32_t clanId) {
  ServerCall<"RequestClanDetailsOf", ClanMemberValuesRequest, kPlainCall, call::Reply<call::Apply<&detail::OnClanDetailsOf>>,
             nullptr, &MarkDetailsRequested>::Send([&](auto& m) { m.clanId = clanId; });
}

void ServerApi::RequestClanDetails() {
  ServerCall<"RequestClanDetails", ClanMemberValuesRequest, kPlainCall, call::Reply<call::Apply<&detail::OnClanDetails>>,
             &InClan, &MarkDetailsRequested>::Send([](auto& m) { m.clanId = ClanModel::Instance().GetClanId(); });
}

void ServerApi::detail::OnClanDetailsOf(ClanMemberValuesRequest& message) {
  ClanModel::Instance().ApplyMemberRequests(message);
  ClanModel::Instance().detailsReady = true;
}

void ServerApi::detail::OnClanDetails(ClanMemberValuesRequest& message) {
  ClanModel::Instance().ApplyMemberRequests(message);
  ClanModel::Instance().detailsRequested = false;
  ClanModel::Instance().detailsReady = true;
}

void ServerApi::SearchClans(const std::string& search) {
  ServerCall<"SearchClans", ClanSearchRequest, kUrgentCall, call::Reply<call::Apply<&detail::OnClanSearch>>>::Send(
      Settled([&](auto& m) { m.searchText = search; }));
}

void ServerApi::detail::OnClanSearch(ClanSearchRequest& message) {
  ClanModel::Instance().ApplyClanList(message);
  ClanModel::Instance().CompleteRequest(message.resultCode);
}

void ServerApi::RequestClanApplications() {
  ServerCall<"RequestClanApplications", ClanPlayerEntryListRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnClanApplications>>, nullptr, &MarkApplicationsRequested>::Send();
}

void ServerApi::detail::OnClanApplications(ClanPlayerEntryListRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  clan.ApplyApplicants(message);
  clan.applicantsReady = true;
}

void ServerApi::RequestClanInvitations() {
  ServerCall<"RequestClanInvitations", ClanPendingListRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnClanInvitations>>, nullptr, &MarkInvitationsRequested>::Send();
}

void ServerApi::detail::OnClanInvitations(ClanPendingListRequest& message) {
  ClanModel::Instance().ApplyEntryRecords(message);
  ClanModel::Instance().entriesReady = true;
}

void ServerApi::SendClanPageSeen() {
  ServerCall<"SendClanPageSeen", ClanPlainRequest, kUrgentCall, call::Reply<>>::Send([](auto&) {});
}

// ---- squads and donations ----

void ServerApi::SendClanPaidRequest(int32_t premiumCost, int32_t unitId, int32_t commanderId) {
  MainSceneController::SetPremiumResource(Difference(MainSceneController::GetWallet().GetPremium(), premiumCost));
  auto message = ServerCall<"SendClanPaidRequest", ClanPaidActionRequest, kUrgentCall,
                            call::Reply<call::Apply<&detail::OnClanPaidRequest>>>::Send([&](auto& m) {
    m.price = premiumCost;
    m.unitId = unitId;
    m.commanderId = commanderId;
  });
  // The charge was made before sending: a command that gets no reply has
  // the wallet read again rather than leave it short.
  AddFailureStep(*message, [](ServerRequest&) { PlayerData::RequestData(); });
}

void ServerApi::detail::OnClanPaidRequest(ClanPaidActionRequest& message) {
  if (message.resultCode != 0) {
    // A refusal the clan base handled: the local charge may be wrong.
    PlayerData::RequestData();
    return;
  }
  switch (message.resultKind) {
    case 1: {
      Squad& own = SquadSet::Instance().ownSquad;
      own.requestTime = message.squad.requestTime;
      own.unitSpaceCapacity = message.squad.unitSpaceCapacity;
      own.commanderCapacity = message.squad.commanderCapacity;
      ClanModel& clan = ClanModel::Instance();
      clan.requestCooldownStart = message.squad.requestTime;
      clan.requestCooldownKnown = true;
      PopupManager::Instance().ShowNotice(LocalizedStringTable::Instance().GetText(1232));
      // Only a premium the reply carries corrects the wallet.
      if (message.premiumSent) {
        MainSceneController::ReconcilePremium(MainSceneController::GetWallet().GetPremium(), message.premium);
      }
      break;
    }
    case 2:
    case 3:
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, LocalizedStringTable::Instance().GetText(2),
                                              LocalizedStringTable::Instance().GetText(message.resultKind == 2 ? 154
                                                                                                               : 590));
      MainSceneController::SetPremiumResource(static_cast<int32_t>(
          static_cast<uint32_t>(MainSceneController::GetWallet().GetPremium()) + static_cast<uint32_t>(message.price)));
      break;
    case 4: PopupManager::Instance().ShowErrorCode(1008130); break;
    default: break;
  }
}

void ServerApi::RequestSquadStatus(const std::string& userId) {
  auto message = ServerCall<"RequestSquadStatus", SquadStateRequest, kPlainCall,
                            call::Reply<call::Apply<&detail::OnSquadStatus>>, nullptr, &MarkChatBusy>::Send(
      Settled([&](auto& m) { m.userId = userId; }));
  ReleaseChatOnDrop(*message);
}

void ServerApi::detail::OnSquadStatus(SquadStateRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (clan.CompleteRequest(message.resultCode)) clan.ApplyMemberSquadState(message);
  ChatModel::Instance().busy = false;
}

void ServerApi::RequestOwnSquadStatus() {
  ServerCall<"RequestOwnSquadStatus", SquadStateRequest, kPlainCall, call::Reply<call::Apply<&detail::OnOwnSquadStatus>>>::Send(
      Settled([](auto& m) { m.userId = AccountSession::Instance().GetUserId(); }));
}

void ServerApi::detail::OnOwnSquadStatus(SquadStateRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.CompleteRequest(message.resultCode)) return;
  clan.requestCooldownKnown = true;
  clan.requestCooldownStart = message.squad.requestTime;
}

void ServerApi::DonateToSquad(const std::string& memberUserId, bool byCommander, int32_t id) {
  ServerCall<"DonateToSquad", SquadContributionRequest, kUrgentCall, call::Reply<call::Apply<&detail::OnSquadDonation>>>::Send(
      Settled([&](auto& m) {
        m.userId = memberUserId;
        m.byCommander = byCommander;
        if (byCommander) {
          m.commanderId = id;
        } else {
          m.unitId = id;
        }
      }));
}

void ServerApi::detail::OnSquadDonation(SquadContributionRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.CompleteRequest(message.resultCode)) return;
  Squad& target = clan.donationTarget;
  target.unitSpaceUsed = message.squad.unitSpaceUsed;
  target.unitSpaceCapacity = message.squad.unitSpaceCapacity;
  target.commandersUsed = message.squad.commandersUsed;
  target.commanderCapacity = message.squad.commanderCapacity;
  // The status, a second value the reply does not carry (cleared, so it
  // never shows an earlier donation's), the clan experience and the member
  // donations gained.
  clan.donationResult = {message.resultKind, 0, message.extra1, message.extra2};
  AnalyticsBridge::TrackCustomEvent(
      kDonationEvent, {{"kind", std::string(message.byCommander ? kDonationCommander : kDonationUnit)},
                       {"id", std::to_string(message.byCommander ? message.commanderId : message.unitId)},
                       {"member", message.userId},
                       {"status", std::string(ClanStatusTexts::kA)}});
}

namespace {
void MarkClanSquadsRequested() {
  ClanModel::Instance().memberSquadsRequested = true;
  ClanModel::Instance().memberSquadsReady = false;
}
}  // namespace

void ServerApi::RequestClanSquads(bool refresh) {
  ServerCall<"RequestClanSquads", ClanSquadListRequest, kPlainCall, call::Reply<call::Apply<&detail::OnClanSquads>>, &InClan,
             &MarkClanSquadsRequested>::Send(Settled([&](auto& m) {
    m.clanId = ClanModel::Instance().GetClanId();
    m.caller = refresh ? 1 : 0;
  }));
}

void ServerApi::detail::OnClanSquads(ClanSquadListRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.CompleteRequest(message.resultCode)) return;
  clan.ApplyMemberSquads(message);
  clan.memberSquadsRequested = false;
  clan.memberSquadsReady = true;
  if (message.caller != 0) {
    if (auto* window = WindowManager::Instance().Get<ClanWindow>()) window->RefreshSquadBoard();
  }
}

void ServerApi::SendSquadEntryAction(const std::string& entryKey, const std::string& kindText) {
  auto message = ServerCall<"SendSquadEntryAction", ClanChatPostRequest, kPlainCall,
                            call::Reply<call::Apply<&detail::ClearClanPostMark>, call::Apply<&detail::OnSquadEntryAction>>, nullptr,
                            &MarkChatBusy>::Send([&](auto& m) {
    m.text = entryKey;
    m.value = kindText;
    // A post the transport gives up on must not leave the mark set.
    AddFailureStep(m, &detail::ClearClanPostMark);
  });
  ReleaseChatOnDrop(*message);
}

void ServerApi::detail::ClearClanPostMark(ServerRequest&) { ClanModel::Instance().waitingForPost = false; }

void ServerApi::detail::OnSquadEntryAction(ClanChatPostRequest&) {
  ChatModel::Instance().busy = false;
  // The action changed the own squad: read it again.
  RequestSquadData(AccountSession::Instance().GetUserId());
}

// ---- timed entries ----

void ServerApi::CreateTimedEntry(int32_t x, int32_t y) {
  ServerCall<"CreateTimedEntry", TimedEntryCreateRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnTimedEntryCreated>>>::Send([&](auto& m) { m.SetValues(y, x); });
}

void ServerApi::detail::OnTimedEntryCreated(TimedEntryCreateRequest& message) {
  // A reply without its entry (the reader accepts one) adds nothing.
  if (message.entry.id == 0) return;
  const TimedEntryRecord& entry = message.entry;
  const int32_t kind = entry.kind == ProtocolKeys::kTimedEntryKind ? 1 : 0;
  TimedEntryRegistry::Instance().AddEntry(kind, entry.id, entry.value1, entry.value2, entry.value3,
                                          message.resultFirst);
}

// ---- unit production, unit levels and the commander roster ----

namespace {

constexpr CallTraits kRosterWalletCall{.wallet = WalletRecord::All};
constexpr CallTraits kRosterUrgentCall{.urgent = true};

// The value of a name the reader required; 0 when it is not there.
int32_t NamedValue(const NamedValuesRequest& message, std::string_view name) {
  if (!message.values) return 0;
  const int32_t* value = message.values->find(std::string(name));
  return value ? *value : 0;
}

}  // namespace

void ServerApi::SendProductionQueue(const engine::Ref<Building>& building, int32_t value,
                                    const engine::OrderedMap<int32_t, UnitProductionOrder>& units) {
  if (!building) return;
  const ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*building);
  ServerCall<"SendProductionQueue", UnitProductionRequest, kRosterWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.buildingId = building->GetDataId();
        m.extraValue2 = value;
        m.queueSeconds = UnitProductionRequest::QueueSecondsOf(queue.startTimeMs);
        for (const auto& [id, order] : units) m.unitCounts.push_back({order.unitType, order.count});
      });
}

void ServerApi::StartUnitLevel(int32_t unitType) {
  ServerCall<"StartUnitLevel", UnitLevelStartRequest, kRosterWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.unitType = unitType;
        m.lane = UnitStatsModel::GetLaneOfType(unitType);
      });
}

void ServerApi::ReportUnitLevelDone(int32_t unitType) {
  ServerCall<"ReportUnitLevelDone", UnitLevelDoneRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.unitType = unitType;
    m.lane = UnitStatsModel::GetLaneOfType(unitType);
  });
}

void ServerApi::FinishUnitLevelNow(int32_t unitType, int32_t premiumAmount) {
  ServerCall<"FinishUnitLevelNow", UnitLevelFinishNowRequest, kRosterWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.unitType = unitType;
        m.lane = UnitStatsModel::GetLaneOfType(unitType);
        m.premiumAmount = premiumAmount;
      });
}

void ServerApi::BuyUnitLevelNow(int32_t unitType, int32_t premiumAmount) {
  ServerCall<"BuyUnitLevelNow", UnitLevelInstantRequest, kRosterWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.unitType = unitType;
        m.premiumAmount = premiumAmount;
      });
}

void ServerApi::ReportCommanderAdded(int32_t commanderId) {
  ServerCall<"ReportCommanderAdded", CommanderAddRequest, kPlainCall, call::Reply<>>::Send(
      [&](auto& m) { m.commanderId = commanderId; });
}

void ServerApi::CommanderPaidAction(int32_t commanderId, int32_t value) {
  ServerCall<"CommanderPaidAction", CommanderPaidActionRequest, CallTraits{.wallet = WalletRecord::WithoutThird},
             call::Reply<call::Apply<&detail::OnCommanderPaidAction>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.value1 = value;
  });
}

void ServerApi::detail::OnCommanderPaidAction(CommanderPaidActionRequest& message) {
  std::optional<ReturnedAmounts> returned = ParseReturned(message);
  if (!returned) return;
  // Resource 3 was not recorded: the server's is neither compared nor taken.
  (*returned)[2].reset();
  ApplyWallet(WalletRule::CheckKeepThird, Expected(message), *returned);
}

void ServerApi::SendCountUpPanelPayment(int32_t amount) {
  ServerCall<"SendCountUpPanelPayment", CountUpPanelPaymentRequest, kPlainCall,
             call::Reply<call::Apply<&OnCountUpPanelPaid>>>::Send([&](auto& m) { m.amount = amount; });
}

void ServerApi::UnlockCommander(int32_t commanderId, int32_t kind) {
  ServerCall<"UnlockCommander", CommanderCounterPaymentRequest, CallTraits{.waiting = true},
             call::Reply<call::Apply<&detail::OnCommanderUnlocked>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.kind = kind;
  });
}

void ServerApi::detail::OnCommanderUnlocked(CommanderCounterPaymentRequest& message) {
  // Only what the reply carries corrects the client: a value it left out
  // reads as 0 and would wipe the player's points or premium.
  const bool pointsDiffer = message.counterPointsSent && message.counterPoints != PlayerData::GetCounterPoints();
  const bool premiumDiffer =
      message.premiumSent && message.replyWallet4Value != MainSceneController::GetWallet().GetPremium();
  if (pointsDiffer || premiumDiffer) {
    DebugLog::Info("ServerApi: commander unlock corrected counter points to " + std::to_string(message.counterPoints) +
                   " and premium to " + std::to_string(message.replyWallet4Value));
    if (pointsDiffer) PlayerData::SetCounterPoints(message.counterPoints);
    if (premiumDiffer) MainSceneController::SetPremiumResource(message.replyWallet4Value);
  }
  if (const std::shared_ptr<ProgressRecord> record = ProgressRecordManager::Instance().FindRecord(message.commanderId)) {
    record->state = ProgressRecord::kStateAvailable;
  } else {
    DebugLog::Warning("ServerApi: an unlock reply for commander " + std::to_string(message.commanderId) +
                      ", which the roster does not hold");
  }
  // The wait indicator goes with the callback, whatever happened above.
  RedrawCommanderWindowAfterUnlock(message.commanderId);
}

void ServerApi::UpdateCommanderSlots(int32_t commanderId, int32_t slot1, int32_t slot2, int32_t slot3,
                                     int32_t previousHolder) {
  ServerCall<"UpdateCommanderSlots", CommanderSlotUpdateRequest, kRosterWalletCall,
             call::Reply<call::WalletCheck>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.slot1Value = slot1;
    m.slot2Value = slot2;
    m.slot3Value = slot3;
    m.value1 = previousHolder;
  });
}

// ---- commander points in battle ----

namespace {
bool ReportsAllowed() { return !GameFlowController::Instance().AreSkillReportsBlocked(); }
void MarkCommanderSkillUsed() { GameFlowController::Instance().NoteCommanderSkillUsed(); }
}  // namespace

void ServerApi::ReportCommanderPoints(int64_t battleId, int32_t commanderId, int32_t slotValue, int32_t useKind,
                                      int32_t useCount, int32_t pointsSpent, int32_t campaignFlag) {
  ServerCall<"ReportCommanderPoints", CommanderPointsRequest, kPlainCall, call::Reply<call::Apply<&detail::OnCommanderPoints>>,
             &ReportsAllowed, &MarkCommanderSkillUsed>::Send([&](auto& m) {
    m.battleId = battleId;
    m.commanderId = commanderId;
    m.slotValue = slotValue;
    m.useKind = useKind;
    m.useCount = useCount;
    m.points = pointsSpent;
    m.campaignFlag = campaignFlag;
  });
}

// A reply read as nothing leaves the capped points as they are rather than
// set them to 0.
void ServerApi::detail::OnCommanderPoints(CommanderPointsRequest& message) {
  if (message.pointsRead) PlayerData::SetCappedPoints(message.newCappedPoints);
}

void ServerApi::ReportLobbyCommanderPoints(int32_t commanderId, int32_t slotValue, int32_t useKind,
                                           int32_t useCount, int32_t pointsSpent) {
  ServerCall<"ReportLobbyCommanderPoints", LobbyCommanderPointsRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnLobbyCommanderPoints>>, nullptr, &MarkCommanderSkillUsed>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.slotValue = slotValue;
    m.useKind = useKind;
    m.useCount = useCount;
    m.pointsSpent = pointsSpent;
  });
}

void ServerApi::detail::OnLobbyCommanderPoints(LobbyCommanderPointsRequest& message) {
  if (message.pointsRead) PlayerData::SetCappedPoints(message.cappedPoints);
}

void ServerApi::SendCommanderPaidUpdate(int32_t commanderId, int32_t value1, int32_t premiumAmount, int32_t value2) {
  ServerCall<"SendCommanderPaidUpdate", CommanderPaidUpdateRequest, kRosterWalletCall,
             call::Reply<call::Apply<&detail::OnCommanderPaidUpdate>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.value1 = value1;
    m.premiumAmount = premiumAmount;
    m.value2 = value2;
  });
}

void ServerApi::detail::OnCommanderPaidUpdate(CommanderPaidUpdateRequest& message) {
  const GameFlowController& flow = GameFlowController::Instance();
  if (flow.IsCampaignMode() || flow.IsAttackMode()) return;
  ReconcileWallet(message);
}

// ---- named values and the battle log ----

void ServerApi::RequestBattleStatFlags() {
  auto message = ServerCall<"RequestBattleStatFlags", NamedValuesRequest, kRosterUrgentCall,
                            call::Reply<call::Apply<&detail::OnBattleStatFlags>>>::Send([](auto& m) {
    m.valueNames = {std::string(NamedValueNames::kBattlesFought), std::string(NamedValueNames::kBattlesWon)};
  });
  // The opponent search waits for these counters: a drop counts as their
  // answer (with the flags as they stand), so the search is not held.
  AddFailureStep(*message, [](ServerRequest&) { BattleStatsModel::Instance().attackStatsReady = true; });
}

void ServerApi::detail::OnBattleStatFlags(NamedValuesRequest& message) {
  BattleStatsModel& stats = BattleStatsModel::Instance();
  stats.firstAttackBonus = NamedValue(message, NamedValueNames::kBattlesFought) <= 0;
  stats.hasWon = NamedValue(message, NamedValueNames::kBattlesWon) > 0;
  stats.attackStatsReady = true;
}

void ServerApi::RequestClanIdValue() {
  ServerCall<"RequestClanIdValue", NamedValuesRequest, kRosterUrgentCall,
             call::Reply<call::Apply<&detail::OnClanIdValue>>>::Send([](auto& m) {
    m.valueNames = {std::string(NamedValueNames::kClanId)};
  });
}

void ServerApi::detail::OnClanIdValue(NamedValuesRequest& message) {
  const int32_t clanId = NamedValue(message, NamedValueNames::kClanId);
  ClanModel::Instance().SetClanId(clanId);
  ClanModel::Instance().inClan = clanId > 0;
}

void ServerApi::SendBattleLogEntry(int64_t battleId, const std::string& name1, const std::string& name2,
                                   int32_t kind) {
  ServerCall<"SendBattleLogEntry", BattleLogEntryRequest, kPlainCall,
             call::Reply<call::Apply<&OnBattleLogEntry>>>::Send([&](auto& m) {
    m.userId = AccountSession::Instance().GetUserId();
    m.clientVersion = BattleCommandLog::GetClientVersion();
    m.battleId = battleId;
    m.playerName1 = name1;
    m.playerName2 = name2;
    m.kind = kind;
  });
}

// ---- squad data ----

namespace {
// A squad's ready mark is clear until the reply of its request.
void ClearOwnSquadReady() {
  SquadSet::Instance().ownSquadLoaded = false;
  SquadSet::Instance().ownSquadChanged = false;
}
void ClearViewedSquadReady() { SquadSet::Instance().secondSquadLoaded = false; }
// The battle loading waits for the squad marks: a dropped request counts as
// answered (the squads stay as they are), so the loading is not held.
void SetOwnSquadReadyOnDrop(ServerRequest& message) {
  ServerApi::AddFailureStep(message, [](ServerRequest&) { SquadSet::Instance().ownSquadLoaded = true; });
}
void SetViewedSquadReadyOnDrop(ServerRequest& message) {
  ServerApi::AddFailureStep(message, [](ServerRequest&) { SquadSet::Instance().secondSquadLoaded = true; });
}
// Whoever's squad a reply carries, its second value is the own squad's count
// 2, also for a reply refused after its values.
void TakeOwnSquadCount(SquadDataRequest& reply) {
  if (reply.valuesRead) SquadSet::Instance().ownSquad.unitSpaceCapacity = reply.values[1];
}
}  // namespace

void ServerApi::RequestSquadData(const std::string& userId) {
  auto message =
      ServerCall<"RequestSquadData", SquadDataRequest, kRosterUrgentCall, call::Reply<call::Apply<&detail::OnOwnSquadData>>,
                 nullptr, &ClearOwnSquadReady>::Send([&](auto& m) { m.userId = userId; });
  ApplyWhenRefused(*message, &TakeOwnSquadCount);
  SetOwnSquadReadyOnDrop(*message);
}

void ServerApi::detail::OnOwnSquadData(SquadDataRequest& message) {
  TakeOwnSquadCount(message);
  SquadSet& squads = SquadSet::Instance();
  squads.ApplySquadReply(message, true, false);
  squads.ownSquadLoaded = true;
  if (auto* window = WindowManager::Instance().Get<ClanWindow>()) window->FillSquadPanel();
}

void ServerApi::RequestViewedSquadData(const std::string& userId) {
  auto message =
      ServerCall<"RequestViewedSquadData", SquadDataRequest, kRosterUrgentCall,
                 call::Reply<call::Apply<&detail::OnViewedSquadData>>, nullptr, &ClearViewedSquadReady>::Send([&](auto& m) {
        m.userId = userId;
      });
  ApplyWhenRefused(*message, &TakeOwnSquadCount);
  SetViewedSquadReadyOnDrop(*message);
}

void ServerApi::detail::OnViewedSquadData(SquadDataRequest& message) {
  TakeOwnSquadCount(message);
  SquadSet& squads = SquadSet::Instance();
  squads.ApplySquadReply(message, false, false);
  squads.secondSquadLoaded = true;
}

void ServerApi::RequestSquadDataWithCopy(const std::string& userId) {
  auto message =
      ServerCall<"RequestSquadDataWithCopy", SquadDataRequest, kRosterUrgentCall,
                 call::Reply<call::Apply<&detail::OnSquadDataWithCopy>>, nullptr, &ClearOwnSquadReady>::Send([&](auto& m) {
        m.userId = userId;
      });
  ApplyWhenRefused(*message, &TakeOwnSquadCount);
  SetOwnSquadReadyOnDrop(*message);
}

void ServerApi::detail::OnSquadDataWithCopy(SquadDataRequest& message) {
  TakeOwnSquadCount(message);
  SquadSet& squads = SquadSet::Instance();
  squads.ApplySquadReply(message, true, false);
  squads.ApplySquadReply(message, false, true);
  squads.ownSquadLoaded = true;
}

void ServerApi::RequestWarSquads(const std::string& userId) {
  auto message = ServerCall<"RequestWarSquads", ClanWarLineupRequest, kPlainCall,
                            call::Reply<call::Apply<&ApplyWarLineup>, call::Apply<&detail::OnWarSquads>>>::Send(
      [&](auto& m) { m.targetUserId = userId; });
  ApplyWhenRefused(*message, &ApplyWarLineup);
  SetViewedSquadReadyOnDrop(*message);
}

void ServerApi::ApplyWarLineup(ClanWarLineupRequest& message) {
  if (message.valuesRead) {
    if (std::shared_ptr<ClanWarParticipant> member = ClanWarModel::Instance().FindParticipant(message.targetUserId)) {
      member->lineupValue1 = message.lineupValue1;
      member->lineupValue2 = message.lineupValue2;
      member->lineupValue3 = message.lineupValue3;
      member->lineupValue4 = message.lineupValue4;
    }
  }
  if (message.lastCommanderId) ClanModel::Instance().selectedCommanderId = *message.lastCommanderId;
}

void ServerApi::detail::OnWarSquads(ClanWarLineupRequest& message) {
  SquadSet::Instance().ApplyClanWarSquad(message);
  SquadSet::Instance().secondSquadLoaded = true;
}

// ---- account web service ----

void ServerApi::ReportAccountLink(bool first, bool second) {
  ServerCall<"ReportAccountLink", AccountFlagsRequest, CallTraits{.urgent = true}>::Send([&](auto& m) {
    m.accountFlag1 = first;
    m.accountFlag2 = second;
  });
  PlayerDataLoader::Instance().RequestKeyedLists();
}

}  // namespace game

// ---- clan war status, updates and side lists ---------------------------------

#include "game/base/ClanWarPoller.h"
#include "game/base/ClanWarRequests.h"
#include "game/net/messages/ClanWarBattleLogRequest.h"
#include "game/net/messages/ClanWarEntryStatusRequest.h"
#include "game/net/messages/ClanWarFlagRequest.h"
#include "game/net/messages/ClanWarMemberStatsRequest.h"
#include "game/net/messages/ClanWarOptionRequest.h"
#include "game/net/messages/ClanWarProgressRequest.h"
#include "game/net/messages/ClanWarSearchCancelRequest.h"
#include "game/net/messages/ClanWarSearchRequest.h"
#include "game/net/messages/ClanWarSideStatsRequest.h"
#include "game/net/messages/ClanWarSidesRequest.h"
#include "game/net/messages/ClanWarStatusRequest.h"
#include "game/screens/clanwar/MatchResultWindow.h"

namespace game {
namespace {


void OnClanWarStatus(ClanWarStatusRequest& m) {
  auto timing = std::make_shared<ClanWarTiming>();
  timing->participating = m.state;
  timing->finished = m.flag;
  timing->tier = m.value3;
  timing->searchSeconds = m.value4;
  timing->phase1Seconds = m.value5;
  timing->phase2Seconds = m.value6;
  timing->phase3Seconds = m.value7;
  timing->phase3Shown = m.value7Copy < 0 ? -1000 : m.value7Copy;
  timing->pollSeconds = m.value8;
  timing->extraValue = m.value9;
  ClanWarState& state = ClanWarState::Instance();
  state.ApplyTiming(timing);
  state.SetTierIndexOf(timing->tier);
}

void OnClanWarEntry(ClanWarSearchRequest& m) {
  auto status = std::make_shared<ClanWarSearchStatus>();
  ClanWarState& state = ClanWarState::Instance();
  if (m.searchState == 4) {
    // The search goes on without an opponent yet, at the tier asked for.
    status->code = -1;
    status->tier = m.warSize;
    state.MarkSearching();
  } else {
    status->code = m.searchState;
    status->tier = m.foundWarSize;
    status->retryAllowed = m.lowerSizeFlag == 1;
  }
  status->opponentName = m.opponentClanName;
  status->opponentEmblem = m.opponentEmblem;
  status->opponentClanId = m.opponentClanId;
  state.ApplySearchStatus(std::move(status));
  ClanWarState::RequestStatus();
}

void OnClanWarCancelled(ClanWarSearchCancelRequest&) {
  ClanWarState::RequestStatus();
  ClanWarState::Instance().ApplySearchCancelled();
}

void OnClanWarRoom(ClanWarEntryStatusRequest& m) {
  auto info = std::make_shared<ClanWarRoomInfo>();
  info->roomValue = m.entryCount;
  info->roomFlag = m.registered;
  ClanWarState::Instance().ApplyRoomInfo(std::move(info));
  if (auto* clan = WindowManager::Instance().Get<ClanWindow>(); clan != nullptr && clan->IsOpen()) {
    clan->ApplyWarRegistration(m.registered);
  }
}

void OnClanWarOverview(ClanWarSidesRequest& m) {
  // The player's clan's participants belong to the player's clan.
  if (m.ownParticipants) {
    const int32_t clanId = ClanModel::Instance().GetClanId();
    for (const auto& participant : *m.ownParticipants) participant->clanId = clanId;
  }
  if (m.warState <= 0) {
    // No war: the war overview leaves.
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) overview->ClearPendingFlag();
    return;
  }
  ClanWarModel& model = ClanWarModel::Instance();
  model.ApplyParticipants(m.ownParticipants.value_or(std::vector<std::shared_ptr<ClanWarOwnParticipant>>{}),
                          m.opponentParticipants.value_or(std::vector<std::shared_ptr<ClanWarOpponentParticipant>>{}));
  ClanWarModel::ShowSideOfPhase();
  model.ApplySummaries(m.ownSummary.get(), m.opponentSummary.get());
  model.SetWarRecord(m.rewards);
  model.SetSelectedValue(m.selectedOption);
  ClanWarModel::ShowWarValue(m.selectedOption);
  ClanWarModel::ShowWarLists(m.offeredOptions.value_or(std::vector<int32_t>{}),
                             m.markedOptions.value_or(std::vector<int32_t>{}));
}

void OnClanWarReward(ClanWarOptionRequest& m) {
  ClanWarModel::Instance().SetSelectedValue(m.selectedOption);
  ClanWarModel::ShowWarValue(m.selectedOption);
}

void OnClanWarUpdate(ClanWarProgressRequest& m) { ClanWarPoller::Instance().ApplyReply(m); }

// The members' values into their participant entries and the side values,
// member by member as the reply gave them.
void ApplyWarMemberValues(ClanWarMemberStatsRequest& m) {
  if (!m.members) return;
  ClanWarModel& model = ClanWarModel::Instance();
  for (const ClanWarMemberStatsEntry& e : *m.members) {
    std::shared_ptr<ClanWarParticipant> participant = model.FindParticipant(e.userId);
    if (!participant) continue;
    if (e.markerNumber) participant->markerNumber = *e.markerNumber;
    if (e.level) participant->level = *e.level;
    if (e.sideValueA) model.SetSideValueA(e.userId, *e.sideValueA);
    if (e.sideValueB) model.SetSideValueB(e.userId, *e.sideValueB);
    if (e.lineupValue1) participant->lineupValue1 = *e.lineupValue1;
    if (e.lineupValue2) participant->lineupValue2 = *e.lineupValue2;
  }
}

void OnWarLineups(ClanWarMemberStatsRequest& m) {
  ApplyWarMemberValues(m);
  ClanWarMemberStats stats;
  stats.ranking = m.ranking;
  if (m.members) {
    const ClanWarModel& model = ClanWarModel::Instance();
    stats.members.emplace();
    for (const ClanWarMemberStatsEntry& e : *m.members) {
      if (!e.complete) continue;
      if (std::shared_ptr<ClanWarParticipant> participant = model.FindParticipant(e.userId)) {
        stats.members->push_back(std::move(participant));
      }
    }
  }
  ClanWarRequests::Instance().ApplySideDetails(&stats, m.kind == 1);
}

void OnAttackList(ClanWarBattleLogRequest& m) {
  if (m.kind == 1) {
    ClanWarRequests::Instance().ApplyOwnBattles(m.entries);
  } else {
    ClanWarRequests::Instance().ApplyOpponentBattles(m.entries);
  }
}

void OnWarSummaryLists(ClanWarSideStatsRequest& m) { ClanWarRequests::Instance().ApplyStats(m.ownStats, m.opponentStats); }

void OnClanWarAvailability(ClanWarFlagRequest& m) { ClanWarState::Instance().ApplyFeatureState(m.value); }

}  // namespace


void ServerApi::detail::OnClanWarEntrySet(ServerRequest&) { ClanWarState::RequestRoomInfo(); }

void ServerApi::detail::ApplyClanWarRoom(ClanWarEntryStatusRequest& message) {
  OnClanWarRoom(message);
  // Only the heads-up display's clan war buttons open the launcher with the
  // room; the clan window's and the room's own requests change the models.
  BattleModeLauncherWindow::OpenLauncher();
}

void ServerApi::detail::ApplyClanWarOverview(ClanWarSidesRequest& message) { OnClanWarOverview(message); }

void ServerApi::RequestClanWarStatus() {
  ServerCall<"RequestClanWarStatus", ClanWarStatusRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarStatus>>>::Send(
      [](auto&) {});
}

void ServerApi::SetClanWarEntry(int32_t tier, int32_t option) {
  ServerCall<"SetClanWarEntry", ClanWarSearchRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarEntry>>>::Send(
      [&](auto& m) {
        m.warSize = tier;
        m.searchOption = option;
      });
}

void ServerApi::RefreshClanWar() {
  ServerCall<"RefreshClanWar", ClanWarSearchCancelRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarCancelled>>>::Send(
      [](auto&) {});
}

void ServerApi::RequestClanWarRoom() {
  ServerCall<"RequestClanWarRoom", ClanWarEntryStatusRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarRoom>>>::Send(
      [](auto&) {});
}

void ServerApi::RefreshClanWarOverview() {
  ServerCall<"RefreshClanWarOverview", ClanWarSidesRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarOverview>>>::Send(
      [](auto&) {});
}

void ServerApi::RequestClanWarReward(int32_t value) {
  ServerCall<"RequestClanWarReward", ClanWarOptionRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarReward>>>::Send([&](auto& m) { m.option = value; });
}

void ServerApi::RequestClanWarUpdate() {
  ServerCall<"RequestClanWarUpdate", ClanWarProgressRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarUpdate>>>::Send(
      [](auto&) {});
}

void ServerApi::RequestWarLineups(bool ownSide) {
  auto message =
      ServerCall<"RequestWarLineups", ClanWarMemberStatsRequest, CallTraits{}, call::Reply<call::Apply<&OnWarLineups>>>::Send(
          [&](auto& m) {
            m.kind = ownSide ? 1 : 2;
            m.participantIds = ClanWarModel::Instance().GetParticipantIds();
          });
  ApplyWhenRefused(*message, &ApplyWarMemberValues);
}

void ServerApi::RequestAttackList(bool ownSide) {
  ServerCall<"RequestAttackList", ClanWarBattleLogRequest, CallTraits{}, call::Reply<call::Apply<&OnAttackList>>>::Send(
      [&](auto& m) { m.kind = ownSide ? 1 : 2; });
}

void ServerApi::RequestWarSummaryLists() {
  ServerCall<"RequestWarSummaryLists", ClanWarSideStatsRequest, CallTraits{}, call::Reply<call::Apply<&OnWarSummaryLists>>>::Send(
      [](auto&) {});
}

void ServerApi::RequestClanWarAvailability() {
  ServerCall<"RequestClanWarAvailability", ClanWarFlagRequest, CallTraits{}, call::Reply<call::Apply<&OnClanWarAvailability>>>::Send(
      [](auto&) {});
}

// ---- the social network's friends ----

void ServerApi::RequestFriendGameData(const std::vector<PlayerSummary>* friends) {
  if (friends == nullptr || friends->empty()) {
    FacebookGameBridge::ApplyFriendGameData(nullptr);
    return;
  }
  ServerCall<"RequestFriendGameData", PublicProfilesRequest, CallTraits{},
             call::Reply<call::Apply<&detail::OnFriendGameData>>>::Send([&](auto& m) {
    for (const PlayerSummary& entry : *friends) m.userIds.push_back(entry.userId);
  });
}

void ServerApi::detail::OnFriendGameData(PublicProfilesRequest& message) {
  std::vector<PlayerSummary> players;
  players.reserve(message.profiles.size());
  for (const PublicProfile& profile : message.profiles) {
    PlayerSummary player;
    player.nickname = profile.nickname;
    player.userId = profile.userId;
    player.avatar = profile.avatarId;
    player.extraText = profile.profileText;
    player.level = profile.playerLevel;
    player.clanId = profile.clanId;
    player.inClan = profile.clanId != 0;
    if (!profile.clanName.empty()) player.clanName = profile.clanName;
    if (!profile.clanBadge.empty()) player.clanBadge = profile.clanBadge;
    players.push_back(std::move(player));
  }
  FacebookGameBridge::ApplyFriendGameData(&players);
}

// ---- main scene frame loop ----

void ServerApi::RequestBoardFlags() {
  ServerCall<"RequestBoardFlags", BoardOptionsRequest, kUrgentCall, call::Reply<call::Apply<&detail::OnPlayerState>>>::Send(
      [](auto&) {});
}

void ServerApi::detail::OnPlayerState(BoardOptionsRequest& message) {
  if (message.resultCode != 0) return;
  PlayerStateModel& state = PlayerStateModel::Instance();
  state.active = message.optionA == 2;
  state.stateFlagB = message.optionB == 1;
}

namespace {
void ClearEntryPrice() { BattleState::Instance().entryPriceReceived = false; }
}  // namespace

void ServerApi::RequestExtraBattlePrice() {
  auto message = ServerCall<"RequestExtraBattlePrice", HomeBattleRunPriceRequest, kUrgentCall,
                            call::Reply<call::Apply<&detail::OnExtraBattlePrice>>, nullptr, &ClearEntryPrice>::Send();
  if (message) AddFailureStep(*message, [](ServerRequest&) { BattleState::Instance().ladderReplyDropped = true; });
}

void ServerApi::detail::OnExtraBattlePrice(HomeBattleRunPriceRequest& message) {
  BattleState& state = BattleState::Instance();
  state.SetEntryPrice(message.price);
  state.entryPriceReceived = true;
}

// ---- unit levels and the army (unit stats models) ----
namespace {

constexpr CallTraits kUnitLevelFreeCall{.waiting = true};

}  // namespace

void ServerApi::FinishUnitLevelFree(int32_t unitType) {
  ServerCall<"FinishUnitLevelFree", UnitLaneActionRequest, kUnitLevelFreeCall,
             call::Reply<call::Apply<&detail::OnUnitLevelFreeFinished>>>::Send([&](auto& m) {
    m.unitType = unitType;
    m.lane = UnitStatsModel::GetLaneOfType(unitType);
  });
}

void ServerApi::detail::OnUnitLevelFreeFinished(UnitLaneActionRequest& /*message*/) {}

void ServerApi::FinishProductionForPremium(const engine::Ref<Building>& building) {
  if (!building) return;
  const ProductionQueue& queue = PlayerDataLoader::Instance().GetProductionQueue(*building);
  ServerCall<"FinishProductionForPremium", UnitProductionFinishNowRequest, kRosterWalletCall,
             call::Reply<call::WalletCheck>>::Send([&](auto& m) {
    m.buildingId = building->GetDataId();
    m.premiumAmount = BootstrapService::Instance().GetTimeSkipCost(queue.GetRemainingSeconds());
    for (const UnitCountEntry& item : queue.GetItems()) m.unitCounts.push_back({item.unitId, item.count});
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
#include "game/screens/base_layout/BaseLayoutWindow.h"
#include "game/screens/shared/SlotEntryModel.h"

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
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshSlotEntryBadge();
  if (BaseLayoutWindow* layout = BaseLayoutWindow::GetOpen()) layout->FillSceneryRows();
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
             call::Reply<call::Apply<&OnSlotCounters>,
                         call::RefreshIfOpen<BaseLayoutWindow, &BaseLayoutWindow::ApplySelectedScenery>>>::Send(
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

// ---- entry board ------------------------------------------------------------

#include "game/core/EnumCode.h"
#include "game/models/CommanderGrowthModel.h"
#include "game/net/messages/BoardEntryListsRequest.h"
#include "game/net/messages/BoardFlagRequest.h"
#include "game/net/messages/BoardIdListRequest.h"
#include "game/net/messages/BoardState.h"
#include "game/net/messages/BoardStateRequest.h"
#include "game/net/messages/BoardSyncMode.h"
#include "game/net/messages/BoardSyncRequest.h"
#include "game/net/messages/CommanderGrowthRequest.h"

namespace game {
namespace {

constexpr CallTraits kBoardCall{.urgent = true};
constexpr CallTraits kBoardWaitingCall{.urgent = true, .waiting = true};


PlayerStateModel& Board() { return PlayerStateModel::Instance(); }

void Stamp(PlayerStateModel::Countdown& countdown, int32_t seconds) {
  countdown.seconds = seconds;
  countdown.receivedAt = engine::Time::realtimeSinceStartup();
}

void ShowBoardFailure(int32_t titleId, int32_t textId) {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, titleId, textId);
}

// The content of one state (1 to 6) of a state reply.
void ApplyStateContent(PlayerStateModel& m, const BoardStateRequest& r, int32_t which) {
  const auto switches = [&] {
    m.stateFlags = {r.switch1, r.switch2, r.switch3, r.switch4};
  };
  const auto slots = [&] {
    m.ownSlot = r.ownSide;
    m.boardInstanceId = r.sideValue;
    for (size_t i = 0; i < PlayerStateModel::kSlotCount; ++i) {
      if (r.sideNames) m.slotDescriptors[i] = (*r.sideNames)[i];
      if (r.sideTexts) m.slotTexts[i] = (*r.sideTexts)[i];
      if (r.sideScores) m.slotScores[i] = (*r.sideScores)[i];
    }
  };
  switch (static_cast<BoardState>(which)) {
    case BoardState::Switches:
    case BoardState::SwitchesWithSide:
      Stamp(m.countdown1, r.secondsState1);
      switches();
      if (Is(which, BoardState::SwitchesWithSide)) m.ownSlot = r.ownSide;
      m.stateValueA = r.switchValue;
      m.stateFlagA = r.fromStateFive;
      break;
    case BoardState::Countdown2:
      Stamp(m.countdown2, r.secondsState2);
      break;
    case BoardState::Sides:
      Stamp(m.countdown3, r.secondsState3);
      slots();
      break;
    case BoardState::Battle:
      Stamp(m.countdown4, r.secondsState4);
      slots();
      break;
    case BoardState::Countdown6:
      Stamp(m.countdown6, r.secondsState6);
      break;
    default:
      break;
  }
}

void RefreshLauncherBoardTile() {
  if (BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen()) launcher->RefreshBoardTile();
}

void OnBoardState(BoardStateRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::ApplyBoardState(reply);
  RefreshLauncherBoardTile();
}

void OnBoardStateForLauncher(BoardStateRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::ApplyBoardState(reply);
  // A cleared alert leaves the flag for the launcher to play and clear.
  if (reply.noticeFlag) Board().replyFlag = true;
  BattleModeLauncherWindow* launcher = BattleModeLauncherWindow::GetOpen();
  if (launcher == nullptr) return;
  launcher->RefreshBoardTile();
  if (Board().replyFlag) {
    Board().replyFlag = false;
    launcher->ShowResultNotice();
  }
}

void OnBoardStateForWait(BoardStateRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::ApplyBoardState(reply);
  Board().restoreView = Is(Board().state, BoardState::Sides) || Is(Board().state, BoardState::Battle) ? 1 : 0;
}

void AssignCommander(int32_t commanderId, int32_t entryId) {
  if (auto record = ProgressRecordManager::Instance().FindRecord(commanderId)) record->SetAssignedEntry(entryId);
}

// Reason 3: every owner, occupant and assignment is cleared, then set again
// from the reply's records of each slot.
void ApplyBoardDetail(PlayerStateModel& m, BoardSyncRequest& r) {
  for (const auto& record : ProgressRecordManager::Instance().GetAllRecords()) {
    if (record) record->SetAssignedEntry(-1);
  }
  for (auto& [entryId, entry] : m.entries) {
    entry.ownerSlot = -1;
    entry.commanders.clear();
    entry.bonusActive = false;
  }
  const std::string& userId = AccountSession::Instance().GetUserId();
  const float now = engine::Time::realtimeSinceStartup();
  if (r.sideEntries) {
    for (int32_t side = 0; side < PlayerStateModel::kSlotCount; ++side) {
      const auto& list = (*r.sideEntries)[static_cast<size_t>(side)];
      if (!list) continue;
      for (const auto& source : *list) {
        if (!source) continue;
        BoardEntry* entry = m.FindEntry(source->entryId);
        if (entry == nullptr) continue;  // an entry the header did not list
        entry->ownerSlot = side;
        entry->ownerUserId = source->ownerUserId;
        entry->ownerName = source->ownerName;
        entry->remainingSeconds = source->remainingSeconds;
        entry->fillReceivedAt = now;
        entry->elapsedSeconds = source->elapsedSeconds;
        entry->timerReceivedAt = now;
        entry->commanders = source->commanders;
        entry->guest = source->guest;
        entry->guestName = source->guestName;
        entry->guestTime = source->guestTime;
        entry->active = source->active;
        if (!userId.empty() && entry->ownerUserId == userId) {
          for (const auto& commander : entry->commanders) AssignCommander(commander[0], entry->entryId);
        }
        if (entry->guest && !userId.empty() && std::to_string((*entry->guest)[0]) == userId) {
          AssignCommander((*entry->guest)[1], entry->entryId);
        }
      }
    }
  }
  m.groupItems = std::move(r.posts);
  m.groupBonuses = std::move(r.sideTimers);
}

// The battle map of an entry kind, from the kind table; 0 for a kind
// without a row.
int32_t BoardKindMap(int32_t kind) {
  const auto row = GameDataRegistry::Instance().GetBoardKindRow(kind);
  return row != nullptr ? row->mapId : 0;
}

// Reason 1: the board header; the entries are rebuilt from the reply's list.
void ApplyBoardHeader(PlayerStateModel& m, BoardSyncRequest& r) {
  m.commitEntryId = Is(m.state, BoardState::Battle) ? r.currentEntryId : -1;
  m.singleEntryId = Is(m.state, BoardState::Battle) ? r.secondEntryId : -1;
  m.stageId = r.stageId;
  m.boardTier = r.stageKind;
  m.tierConstant = PlayerStateModel::TierConstantFor(m.boardTier, m.tierConstant);
  for (size_t i = 0; i < PlayerStateModel::kSlotCount; ++i) {
    if (r.sideNames) m.slotDescriptors[i] = (*r.sideNames)[i];
    if (r.sideTexts) m.slotTexts[i] = (*r.sideTexts)[i];
  }
  m.entries.clear();
  if (r.stagePairs) {
    for (const auto& [entryId, kind] : *r.stagePairs) {
      BoardEntry entry;
      entry.entryId = entryId;
      entry.kind = kind;
      entry.kindValue = BoardKindMap(kind);
      BoardEntry& stored = m.entries.insert_or_assign(entryId, std::move(entry)).first->second;
      if (const auto row = m.GetEntryRow(entryId)) {
        stored.name = row->text1;
        stored.icon = row->column3;
      }
    }
  }
  for (const StageTripleRecord& triple : r.stageTriples) {
    BoardEntry* entry = m.FindEntry(triple.key);
    if (entry == nullptr) continue;
    entry->rowId = triple.first;
    entry->kind = triple.second;
    entry->kindValue = BoardKindMap(triple.second);
  }
  m.boardId = r.boardRowId;
  m.entryKinds = std::move(r.stageValues);
  ServerApi::SyncEntryBoard(Code(BoardSyncMode::Detail));
  m.chatRoomKnown = m.boardChatRoomId > 0;
  if (!m.chatRoomKnown) ChatModel::Instance().RequestBoardLatestId();
}

// The entry board window when it is open, else null.
EntryBoardWindow* OpenEntryBoard() {
  EntryBoardWindow* board = WindowManager::Instance().Get<EntryBoardWindow>();
  return board != nullptr && board->IsOpen() ? board : nullptr;
}

// After the entries' owners arrived: an open board is redrawn; otherwise,
// unless a server wait answered (restoreView 0 or more), the board opens on
// its ended or its running view.
void ShowBoardAfterDetail(const PlayerStateModel& m) {
  WindowManager& windows = WindowManager::Instance();
  if (EntryBoardWindow* open = OpenEntryBoard()) {
    open->RefreshBoard();
    return;
  }
  if (m.restoreView >= 0) return;
  const bool ended = Is(m.state, BoardState::Sides) || Is(m.state, BoardState::SwitchesWithSide);
  if (!ended && !Is(m.state, BoardState::Battle)) return;
  EntryBoardWindow* board = windows.GetOrCreate<EntryBoardWindow>();
  if (board == nullptr) return;
  board->Open();
  if (ended) {
    board->RefreshBoardEnded();
  } else {
    board->RefreshBoardRunning();
  }
}

void OnBoardSync(BoardSyncRequest& reply) {
  PopupManager::Instance().HideWaitIndicator();
  if (reply.resultCode != 0) return;
  // The entries' answer is in: the entry banner leaves, whatever its status.
  if (auto* banner = WindowManager::Instance().Get<BoardTransitionWindow>();
      Is(reply.mode, BoardSyncMode::Detail) && banner != nullptr && banner->IsOpen()) {
    banner->PlayExit();
  }
  switch (reply.status) {
    case -99: ShowBoardFailure(3221, 3225); return;
    case -3: ShowBoardFailure(3221, 3240); return;
    case -2:
    case -1: ShowBoardFailure(3221, 3239); return;
    default: break;  // any other status is applied like a success
  }
  PlayerStateModel& m = Board();
  if (reply.sideScores) m.slotScores = *reply.sideScores;
  Stamp(m.countdown4, reply.timeSeconds);
  if (Is(reply.mode, BoardSyncMode::Detail)) {
    ApplyBoardDetail(m, reply);
    ShowBoardAfterDetail(m);
  } else if (Is(reply.mode, BoardSyncMode::Ownership)) {
    if (!reply.sideEntryIds) return;
    for (int32_t side = 0; side < PlayerStateModel::kSlotCount; ++side) {
      for (int32_t entryId : (*reply.sideEntryIds)[static_cast<size_t>(side)]) {
        if (BoardEntry* entry = m.FindEntry(entryId)) entry->ownerSlot = side;
      }
    }
    if (EntryBoardWindow* board = OpenEntryBoard()) board->RefreshBoard();
  } else if (Is(reply.mode, BoardSyncMode::Full)) {
    ApplyBoardHeader(m, reply);
  }
}

void OnMarkedEntries(BoardIdListRequest& reply) {
  PopupManager::Instance().HideWaitIndicator();
  if (reply.resultCode != 0) return;
  if (reply.status > 0) ServerApi::SyncEntryBoard(Code(BoardSyncMode::Detail));
  if (EntryBoardWindow* board = OpenEntryBoard()) board->ApplyAlertList(reply.ids);
}

void OnBoardLists(BoardEntryListsRequest& reply) {
  if (reply.resultCode != 0) return;
  Board().logA = std::move(reply.firstList);
  Board().logB = std::move(reply.secondList);
  if (EntryBoardWindow* board = OpenEntryBoard()) board->FillLogList(board->logFilter);
}

void OnBoardSwitch(BoardFlagRequest& reply) {
  if (reply.resultCode != 0) return;
  // A refused change leaves the stored option, which the tile shows again.
  switch (reply.status) {
    case -99: ShowBoardFailure(3221, 3225); break;
    case -3:
    case -2: ShowBoardFailure(3221, 3224); break;
    case -1: ShowBoardFailure(3221, 3223); break;
    default: Board().stateFlags[2] = reply.flag == 1;
  }
  RefreshLauncherBoardTile();
}

// The growth reply of either caller; false for a failure, whose box is shown.
bool ApplyEntryGrowth(CommanderGrowthRequest& reply, int32_t textForMinusOne) {
  PopupManager::Instance().HideWaitIndicator();
  if (reply.resultCode != 0) return false;
  if (reply.status > 0) {
    std::vector<GrowthEntry> entries;
    entries.reserve(reply.growth.size());
    for (const auto& [commanderId, points, trackId] : reply.growth) entries.push_back({commanderId, points, trackId});
    const GrowthBonus sum = CommanderGrowthModel::Instance().LoadAndSumBonuses(entries);
    Board().growthTotal = sum.first;
    Board().growthSum = sum.second;
    return true;
  }
  int32_t title = 3221;
  int32_t text = 0;
  switch (reply.status) {
    case -1: text = textForMinusOne; break;
    case -2: title = 1511; text = 2630; break;
    case -3: text = 3271; break;
    case -4: text = 3268; break;
    case -5: text = 3269; break;
    case -6:
    case -7: text = 3243; break;
    default: break;  // 0 and below -7 show nothing
  }
  if (text != 0) ShowBoardFailure(title, text);
  return false;
}

void OnEntryGrowth(CommanderGrowthRequest& reply) {
  if (ApplyEntryGrowth(reply, 2632)) {
    // The board gives the base its camera back and starts the battle.
    if (EntryBoardWindow* board = OpenEntryBoard()) {
      board->RestoreBaseCamera();
      board->BeginEntryBattle();
    }
    return;
  }
  if (reply.resultCode != 0) return;
  // The board battle's choice is undone.
  PlayerStateModel& m = Board();
  m.battleEntryId = -1;
  m.growthSum = 0.0f;
  m.growthTotal = 0.0f;
  m.pendingIds.clear();
}

void OnEntryGrowthForHub(CommanderGrowthRequest& reply) {
  if (!ApplyEntryGrowth(reply, 3243)) return;
  if (HomeHubWindow* hub = HomeHubWindow::GetOpen()) hub->OnBoardBattleStarted();
}

}  // namespace

void ServerApi::RequestBoardState() {
  ServerCall<"RequestBoardState", BoardStateRequest, kBoardCall, call::Reply<call::Apply<&OnBoardState>>>::Send([](auto&) {});
}

void ServerApi::RequestBoardStateForLauncher() {
  ServerCall<"RequestBoardStateForLauncher", BoardStateRequest, kBoardCall,
             call::Reply<call::Apply<&OnBoardStateForLauncher>>>::Send([](auto&) {});
}

std::shared_ptr<ServerRequest> ServerApi::RequestBoardStateForWait() {
  return ServerCall<"RequestBoardStateForWait", BoardStateRequest, kBoardCall, call::Reply<call::Apply<&OnBoardStateForWait>>>::Send(
      [](auto&) {});
}

void ServerApi::ApplyBoardState(const BoardStateRequest& r) {
  PlayerStateModel& m = Board();
  m.state = r.state;
  m.percentA = static_cast<float>(int64_t{100} + r.bonusA);
  m.percentB = static_cast<float>(int64_t{100} + r.bonusB);
  m.active = r.overrideOn;
  m.durationOverride = r.overrideValue;
  m.enteredThroughState7 = false;
  if (!Is(r.state, BoardState::Chained)) {
    ApplyStateContent(m, r, r.state);
    return;
  }
  m.enteredThroughState7 = true;
  m.state = r.subState;
  if (Is(r.subState, BoardState::Countdown2)) {
    Stamp(m.countdown6, r.secondsState6);
    m.state = Code(BoardState::Chained);
    m.enteredThroughState7 = false;
    return;
  }
  if (r.subState >= Code(BoardState::Switches) && r.subState <= Code(BoardState::SwitchesWithSide)) {
    ApplyStateContent(m, r, r.subState);
  }
}

std::shared_ptr<ServerRequest> ServerApi::SyncEntryBoard(int32_t reason) {
  return ServerCall<"SyncEntryBoard", BoardSyncRequest, kBoardWaitingCall, call::Reply<call::Apply<&OnBoardSync>>>::Send(
      [reason](BoardSyncRequest& m) { m.mode = reason; });
}

void ServerApi::RequestMarkedEntries() {
  ServerCall<"RequestMarkedEntries", BoardIdListRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnMarkedEntries>>>::Send();
}

void ServerApi::RequestBoardLists() {
  ServerCall<"RequestBoardLists", BoardEntryListsRequest, kBoardCall, call::Reply<call::Apply<&OnBoardLists>>>::Send([](auto&) {});
}

void ServerApi::SetBoardSwitch(bool on) {
  ServerCall<"SetBoardSwitch", BoardFlagRequest, kBoardCall, call::Reply<call::Apply<&OnBoardSwitch>>>::Send(
      [on](BoardFlagRequest& m) { m.flag = on ? 1 : 0; });
}

void ServerApi::RequestEntryGrowth(int32_t entryId) {
  // The entry chosen for the board battle: its set-up and reports read it.
  Board().battleEntryId = entryId;
  auto message =
      ServerCall<"RequestEntryGrowth", CommanderGrowthRequest, kBoardCall, call::Reply<call::Apply<&OnEntryGrowth>>>::Send(
          [entryId](CommanderGrowthRequest& m) { m.entryId = entryId; });
  detail::HideWaitOnDrop(*message);
}

void ServerApi::RequestEntryGrowthForHub(int32_t entryId) {
  auto message = ServerCall<"RequestEntryGrowthForHub", CommanderGrowthRequest, kBoardCall,
                            call::Reply<call::Apply<&OnEntryGrowthForHub>>>::Send(
      [entryId](CommanderGrowthRequest& m) { m.entryId = entryId; });
  detail::HideWaitOnDrop(*message);
}

// ---- game flow: friendly-battle states and the board value ----

namespace {

void ClearFriendBattleStates() { FriendBattleList::Instance().statesLoaded = false; }

void OnFriendBattleStates(BattleEntryStatesRequest& reply) {
  FriendBattleList& list = FriendBattleList::Instance();
  list.ApplyStates(reply);
  list.statesLoaded = true;
}

void OnBoardValue(BoardValueRequest& reply) {
  PlayerData::SetBoardValue(reply.boardValue);
  if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) {
    hud->RefreshRankTimer(reply.boardValue, reply.flag != 0);
  }
}

// The clan switch and the flow value beside the statistics, each as the
// reply gave it; every statistics reply runs it first, also a refused one.
constexpr int32_t kFirstStatisticEvent = 54;

void ApplyStatSwitches(BattleStatsRequest& reply) {
  if (reply.clanSwitch) ModeSlotModel::Instance().clanSwitch = *reply.clanSwitch;
  if (reply.flowValue) GameFlowController::Instance().KeepStatsValue(*reply.flowValue);
}

// The player's own statistics also count for the achievements: the first
// one as event 54, also from a reply refused after it. Another player's
// statistics count for nothing of the player's.
void ApplyOwnStatSwitches(BattleStatsRequest& reply) {
  ApplyStatSwitches(reply);
  if (reply.firstStatistic) {
    AchievementService::Instance().ReportEvent(kFirstStatisticEvent, 0, *reply.firstStatistic);
  }
}

void ClearOwnBattleStats() { BattleStatsModel::Instance().loaded = false; }
void ClearProfileBattleStats() { BattleStatsModel::Instance().otherLoaded = false; }

// Merged, not replaced: a reply without a statistic the client counted
// (a campaign battle's, after its result asked for them again) keeps it.
void ApplyOwnBattleStats(BattleStatsRequest& reply) { BattleStatsModel::Instance().MergeLoaded(reply.statValues); }

// The statistics button's own request: its reply opens the window when the
// heads-up display is open (the model is loaded by then).
void OpenBattleStatsFromHud(BattleStatsRequest&) {
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->OpenBattleStatsWindow();
}

void ApplyProfileBattleStats(BattleStatsRequest& reply) {
  BattleStatsModel& stats = BattleStatsModel::Instance();
  stats.otherValues = reply.statValues;
  stats.otherLoaded = true;
}

}  // namespace

void ServerApi::RequestFriendBattleStates() {
  ServerCall<"RequestFriendBattleStates", BattleEntryStatesRequest, CallTraits{},
             call::Reply<call::Apply<&OnFriendBattleStates>>, nullptr, &ClearFriendBattleStates>::Send();
}

void ServerApi::RequestBoardValue(int32_t flag) {
  ServerCall<"RequestBoardValue", BoardValueRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnBoardValue>>>::Send([flag](BoardValueRequest& m) { m.flag = flag; });
}

void ServerApi::RequestBattleStats() {
  auto message = ServerCall<"RequestBattleStats", BattleStatsRequest, CallTraits{},
                            call::Reply<call::Apply<&ApplyOwnStatSwitches>, call::Apply<&ApplyOwnBattleStats>,
                                        call::Apply<&OpenBattleStatsFromHud>>,
                            nullptr, &ClearOwnBattleStats>::Send(
      [](BattleStatsRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
  ApplyWhenRefused(*message, &ApplyOwnStatSwitches);
}

void ServerApi::RefreshBattleStats() {
  auto message = ServerCall<"RefreshBattleStats", BattleStatsRequest, CallTraits{},
                            call::Reply<call::Apply<&ApplyOwnStatSwitches>, call::Apply<&ApplyOwnBattleStats>>, nullptr,
                            &ClearOwnBattleStats>::Send(
      [](BattleStatsRequest& m) { m.userId = AccountSession::Instance().GetUserId(); });
  ApplyWhenRefused(*message, &ApplyOwnStatSwitches);
}

void ServerApi::RequestProfileBattleStats() {
  auto message = ServerCall<"RequestProfileBattleStats", BattleStatsRequest, CallTraits{},
                            call::Reply<call::Apply<&ApplyStatSwitches>, call::Apply<&ApplyProfileBattleStats>>,
                            nullptr, &ClearProfileBattleStats>::Send([](BattleStatsRequest& m) {
    const PlayerSummary* profile = FriendListService::Instance().GetTargetProfile();
    m.userId = profile != nullptr ? profile->userId : std::string();
  });
  ApplyWhenRefused(*message, &ApplyStatSwitches);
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
  if (message.caller != 0) {
    if (auto* editor = WindowManager::Instance().GetOrCreate<BaseLayoutWindow>()) editor->Open();
  }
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
