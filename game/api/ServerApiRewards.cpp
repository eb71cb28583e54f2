// The calls of the rank and its rewards, the state flow, the category
// track, the coupon code, the daily-limited offers, the timed reward, the
// reward grants and item use, and the tutorial's steps.

#include "game/api/ServerApi.h"

#include <algorithm>
#include <string>

#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerCall.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/models/CategoryTrackModel.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/DataItem.h"
#include "game/models/GameItem.h"
#include "game/models/RankModel.h"
#include "game/models/SceneStateController.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/TimedRewardModel.h"
#include "game/net/messages/rewards/CodeRedeemRequest.h"
#include "game/net/messages/state_flow/DailyActionRequest.h"
#include "game/net/messages/rewards/DailyUsageRequest.h"
#include "game/net/messages/rewards/DailyUsageSpendRequest.h"
#include "game/net/messages/items/ItemUseRequest.h"
#include "game/net/messages/items/KeyedItemUseRequest.h"
#include "game/net/messages/rank/RankRewardClaimRequest.h"
#include "game/net/messages/rank/RankStatusRequest.h"
#include "game/net/messages/rank/RankSyncRequest.h"
#include "game/net/messages/rank/RankingListRequest.h"
#include "game/net/messages/items/RewardCollectRequest.h"
#include "game/net/messages/items/SceneStateRequest.h"
#include "game/net/messages/state_flow/StateFlowBonusRequest.h"
#include "game/net/messages/state_flow/StateFlowPollRequest.h"
#include "game/net/messages/state_flow/StateFlowRewardRequest.h"
#include "game/net/messages/state_flow/StateFlowStatusRequest.h"
#include "game/net/messages/rewards/TimedRewardClaimRequest.h"
#include "game/net/messages/rewards/TimedRewardStartRequest.h"
#include "game/net/messages/rewards/TimedRewardStateRequest.h"
#include "game/net/messages/player/TutorialStepRequest.h"
#include "game/platform/AccountSession.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"
#include "game/models/FlowLink.h"

namespace game {

namespace {

constexpr CallTraits kPlainCall{};

// a - b as the 32-bit wrap the original arithmetic gave.
int32_t Difference(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

// ---- the rank ----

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
  if (PlayerWallet::ReconcileAfterGains(0, 0, 0,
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

// ---- the state flow ----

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

// ---- the category track ----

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
  ServerApi::RunScreenSteps("SetCategoryTrackMode", reply);
}

}  // namespace

void ServerApi::SelectCategoryTrack(RankingCategory category) {
  auto message = ServerCall<"SelectCategoryTrack", RankingListRequest, CallTraits{},
                            call::Reply<call::Apply<&OnCategoryTrack>>>::Send([&](auto& m) {
    m.category = Code(category);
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

// ---- the coupon code ----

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
  RunScreenSteps("RedeemCouponCode.Granted", message);
  if (message.value2 > 0) PlayerData::BoostEndTime = message.value2;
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
  if (message.premiumSent) PlayerWallet::SetPremiumResource(message.premium);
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
  model.state = TimedRewardState::Running;
}

void ServerApi::ClaimTimedReward() {
  ServerCall<"ClaimTimedReward", TimedRewardClaimRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&detail::OnTimedRewardClaimed>, call::ScreenSteps<"ClaimTimedReward">>>::Send(
      [](auto&) {});
}

void ServerApi::detail::OnTimedRewardClaimed(TimedRewardClaimRequest& message) {
  PlayerWallet::SetPremiumResource(message.premium);
  PlayerData::SetCappedPoints(message.cappedPoints);
  TimedRewardModel::Instance().state = TimedRewardState::Claimed;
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

void ServerApi::ReportItemCount(const std::string& itemKey, int32_t count) {
  ServerCall<"ReportItemCount", KeyedItemUseRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.userId = AccountSession::Instance().GetUserId();
    m.keyedItemKey = itemKey;
    m.keyedCount = count;
  });
}

// ---- item use ---------------------------------------------------------------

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
  const int32_t premiumGain = Difference(message.scenePremium, PlayerWallet::GetWallet().GetPremium());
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

// ---- the tutorial ----------------------------------------------------------

namespace {

// The three confirmed values, then resources 1 and 2 and premium as the
// server has them (resource 3 kept), without comparing.
void OnTutorialStepConfirmed(TutorialStepRequest& reply) {
  // The step the reply answers is the one this message carried.
  FlowLink::Get().ConfirmTutorialStep(reply.step, reply.stepStatus);
  const WalletAmounts current = AmountsOf(PlayerWallet::GetWallet());
  const auto& got = reply.walletReturned;
  PlayerWallet::SetResourcesKeepThird(got[0] ? reply.serverWallet1 : current[0],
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
