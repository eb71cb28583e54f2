// The battle calls: a battle run by the battle runner from its start data to
// its close report, the replays, the two limited battle runs and the chat
// challenges.

#include <memory>
#include <string>
#include <utility>

#include "engine/runtime/Time.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBattle.h"
#include "game/api/ServerCall.h"
#include "game/models/BattleState.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DebugLog.h"
#include "game/core/EnumCode.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/models/FlowLink.h"
#include "game/json/JsonData.h"
#include "game/models/DailyUsageModel.h"
#include "game/models/PickupRegistry.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/battle_log/BattleLogNoticeRequest.h"
#include "game/net/messages/battle_log/BattleLogPostRequest.h"
#include "game/net/messages/battle_log/BattleLogReplayRequest.h"
#include "game/net/messages/battle_log/BattleLogReportRequest.h"
#include "game/net/messages/battles/BattleReplayRequest.h"
#include "game/net/messages/battles/BattleReportRequest.h"
#include "game/net/messages/home_battle/BattleResultChoiceRequest.h"
#include "game/net/messages/battle_log/ChallengePostRequest.h"
#include "game/net/messages/battle_log/ChatCountersRequest.h"
#include "game/net/messages/clan_war/ClanWarBattleReportRequest.h"
#include "game/net/messages/clan_war/ClanWarReplayRequest.h"
#include "game/net/messages/battles/DailyRewardClaimRequest.h"
#include "game/net/messages/battles/DailyRewardStateRequest.h"
#include "game/net/messages/home_battle/HomeBattleAbilityItemRequest.h"
#include "game/net/messages/home_battle/HomeBattleAbilityUseRequest.h"
#include "game/net/messages/home_battle/HomeBattleEntryRequest.h"
#include "game/net/messages/home_battle/HomeBattleItemUseRequest.h"
#include "game/net/messages/home_battle/HomeBattleLevelItemRequest.h"
#include "game/net/messages/home_battle/HomeBattlePremiumCheckRequest.h"
#include "game/net/messages/home_battle/HomeBattleResultRequest.h"
#include "game/net/messages/home_battle/HomeBattleSelectRequest.h"
#include "game/net/messages/home_battle/HomeBattleSelectionRequest.h"
#include "game/net/messages/home_battle/HomeBattleStartRequest.h"
#include "game/net/messages/home_battle/HomeBattleUsedIdsRequest.h"
#include "game/net/messages/home_battle/HomeBattleWalletRequest.h"
#include "game/net/messages/ParamWriter.h"
#include "game/net/messages/battle_log/RevengeBattleRequest.h"
#include "game/net/messages/SelectionUseMode.h"
#include "game/net/messages/home_battle/TimedEventStateRequest.h"
#include "game/net/messages/home_battle/TimedEventTickRequest.h"
#include "game/platform/AccountSession.h"
#include "game/models/ChatModel.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {

namespace {

// Declares each battle call as a ServerCall whose type carries its message, its send traits and
// its reply handlers; a small filler copies the arguments into the message. Replies write into
// shared singletons (BattleState, PlayerWallet, PlayerData, BattleCommandLog, FlowLink,
// ChatModel), and screens then react through named screen steps. A battle runs in order: start
// data, setup, result, close, and the token stored by the setup reply goes back with the last two.
// Recorded battles leave through BattleCommandLog as reports and come back through it as replays.
constexpr CallTraits kBattleCall{.urgent = true};
constexpr CallTraits kBattleWaitingCall{.urgent = true, .waiting = true};
// Recording the wallet with the message is what lets CheckBattleWallet compare the server's
// amounts with those held at sending, not with whatever the wallet has become since.
constexpr CallTraits kBattleWalletCall{.urgent = true, .wallet = WalletRecord::All};
constexpr CallTraits kBatchedCall{};

constexpr int32_t kKind2ScreenCode = 137;
// What the challenge accept reply shows for a refusal: -99, and any other.
constexpr int32_t kChallengeRefusedResult = -99;
constexpr int32_t kChallengeRefusedTextId = 3291;
constexpr int32_t kChallengeUnavailableTextId = 3290;

// The three flags below are lowered for a new request, because a value left true by an earlier
// battle would look like the new reply having arrived.
void ClearStartData() { BattleState::Instance().runStartReceived = false; }
void ClearSetup() { BattleState::Instance().stageDataReceived = false; }
void ClearResult() { BattleState::Instance().resultReceived = false; }
// Shared by the three replay loaders, so a replay is never loaded on top of commands left from
// another battle.
void ResetCommandLog() { BattleCommandLog::Instance().Reset(); }


// Counts from program start, so a stamp only has meaning against another reading in the same run
// and must not be mixed with GameClock's server seconds.
float RealTime() { return engine::Time::realtimeSinceStartup(); }

// Each unit type as its decimal key, with its count.
JsonObject CountsObject(const engine::OrderedMap<int32_t, int32_t>& counts) {
  // Counts of {3: 2, 7: 1} become {"3": 2, "7": 1}; the keys are text because JSON object keys
  // have to be.
  ParamWriter writer;
  for (const auto& [unitType, count] : counts) writer.Int(std::to_string(unitType), count);
  std::optional<JsonData> object = writer.Done();
  // When the writer yields nothing, or something other than an object, the caller still gets an
  // empty object, so the message field holds an object in every case.
  return object && object->IsObject() ? object->Get<JsonObject>() : JsonObject();
}

}  // namespace

// ---- a battle run by the battle runner ----

std::shared_ptr<ServerRequest> ServerApi::RequestBattleStartData() {
  // The trailing arguments are the reply steps, an unused slot and the step that lowers
  // runStartReceived. The returned message lets the caller attach steps of its own.
  return ServerCall<"RequestBattleStartData", HomeBattleEntryRequest, kBattleCall,
             call::Reply<call::Apply<&detail::OnBattleStartData>>, nullptr, &ClearStartData>::Send();
}

void ServerApi::detail::OnBattleStartData(HomeBattleEntryRequest& message) {
  // The reply brings totals for resources 1 and 2 only, so the third resource and premium are
  // passed without a value.
  PlayerWallet::SetAmounts({message.resource1, message.resource2, std::nullopt, std::nullopt});
  PlayerData::SetCounterPoints(message.counterPoints);
  PlayerData::SetCappedPoints(message.cappedPoints);
  BattleState& state = BattleState::Instance();
  // These are the battle's own amounts, kept apart from the wallet totals set above.
  state.battleAmounts = {message.resource1Gain, message.resource2Gain, message.counterGain, message.gain4};
  // Raised after all the data is stored, so whoever waits on the flag finds the amounts in place.
  state.runStartReceived = true;
}

std::shared_ptr<ServerRequest> ServerApi::RequestBattleSetup(int32_t level) {
  // The filler captures the parameters by reference, here and in the calls below, so it must run
  // before Send returns and must not be kept for later.
  return ServerCall<"RequestBattleSetup", HomeBattleStartRequest, kBattleCall, call::Reply<call::Apply<&detail::OnBattleSetup>>,
             nullptr, &ClearSetup>::Send([&](auto& m) { m.level = level; });
}

void ServerApi::detail::OnBattleSetup(HomeBattleStartRequest& message) {
  PickupRegistry& pickups = PickupRegistry::Instance();
  // The kind numbers follow the wallet's positions: 1 and 2 are the resources and 4 is premium.
  // The setup reply has no list for kind 3.
  for (int32_t id : message.idsKind1) pickups.Add(PickupType::Resource1, id);
  for (int32_t id : message.idsKind2) pickups.Add(PickupType::Resource2, id);
  for (int32_t id : message.idsKind4) pickups.Add(PickupType::Premium, id);
  for (const KindRecord& record : message.rewards) {
    // An item has no single id like the pickups above; its kind stands in that place, followed by
    // its three values.
    pickups.Add(PickupType::Item, record.kind, record.value1, record.value2, record.value3);
  }
  BattleState& state = BattleState::Instance();
  state.stageDataReceived = true;
  // ReportBattleResult and ReportBattleClosed send this token back, so both depend on a setup
  // reply having been handled first.
  state.attemptId = message.battleId;
}

void ServerApi::ReportBattleResult(int32_t resultFlag, int32_t value1, int32_t value2, int32_t value3,
                                   int32_t value5) {
  ServerCall<"ReportBattleResult", HomeBattleResultRequest, kBattleCall, call::Reply<call::Apply<&detail::OnBattleResult>>,
             nullptr, &ClearResult>::Send([&](auto& m) {
    m.won = resultFlag;
    m.percent = value1;
    m.level = value2;
    m.defeated = value3;
    m.wave = value5;
    // Read from BattleState while the message is filled, so the result belongs to the battle of
    // the latest setup reply.
    m.battleId = BattleState::Instance().attemptId;
  });
}

// The gains first, then the server's amounts where they differ from the
// wallet after the gains: a reply that repeats gains the client counted
// already still ends with the server's amounts.
void ServerApi::detail::OnBattleResult(HomeBattleResultRequest& message) {
  // With 100 held, a gain of 50 and a server amount of 150, both sides agree and nothing is
  // corrected. If the client had already counted the gain, 150 plus 50 makes 200 and the server's
  // 150 replaces it. The third gain is 0 because the result carries none, and walletReturned tells
  // which server amounts the reply really held.
  const auto correction = PlayerWallet::ReconcileAfterGains(
      message.resource1Gain, message.resource2Gain, 0,
      Returned({message.serverWallet1, message.serverWallet2, message.serverWallet3, message.serverWallet4},
               message.walletReturned));
  if (correction) {
    DebugLog::Info("ServerApi: wallet corrected to the server's " + AmountsText(correction->server) + " (expected " +
                   AmountsText(correction->client) + ")");
  }
  // The gain is added and clamped before the comparison below, so the server's total is checked
  // against what the player would really hold. With 40 held and a gain of 5, a server total of 45
  // passes without a correction, provided the clamp leaves the 45 alone.
  PlayerData::SetCounterPoints(PlayerData::GetCounterPoints() + message.counterGain);
  PlayerWallet::ClampCounterPoints();
  PlayerData::SetCappedPoints(PlayerData::GetCappedPoints() + message.cappedGain);
  if (message.counterPoints != PlayerData::GetCounterPoints()) {
    DebugLog::Info("ServerApi: counter points corrected to the server's " + std::to_string(message.counterPoints));
    PlayerData::SetCounterPoints(message.counterPoints);
    // The server's total is clamped as well, so the correction cannot leave more points than the
    // clamp allows.
    PlayerWallet::ClampCounterPoints();
  }
  BattleState& state = BattleState::Instance();
  // The per-kind results are optional, and null stands for a reply without them. The pointer leads
  // into the message, so it is good only as long as the message lives.
  state.SetStageRewards(message.resource1Gain, message.resource2Gain, message.counterGain, message.cappedGain,
                        message.kindResults ? &*message.kindResults : nullptr);
  // Comes last, so a waiter that sees the flag also sees the corrected wallet and the finished
  // rewards.
  state.resultReceived = true;
}

// Serves the three battle starts and the collected ids, whose messages must therefore all be
// usable as a HomeBattleWalletRequest. The first set of amounts is what the client held at
// sending, the second what the server answered.
void ServerApi::detail::CheckBattleWallet(HomeBattleWalletRequest& message) {
  ApplyWallet(WalletRule::CheckSilent,
              {message.sentWallet1, message.sentWallet2, message.sentWallet3, message.sentWallet4},
              {message.serverWallet1, message.serverWallet2, message.serverWallet3, message.serverWallet4});
}

void ServerApi::StartBattleOfKind1(int32_t value) {
  ServerCall<"StartBattleOfKind1", HomeBattleItemUseRequest, kBattleWalletCall,
             call::Reply<call::Apply<&detail::CheckBattleWallet>>>::Send([&](auto& m) {
    m.level = BattleState::Instance().battleLevel;
    m.targetId = value;
  });
}

void ServerApi::StartBattleOfKind2(int32_t value) {
  // The reply steps run in the order listed: the wallet is checked first, then the screen code is
  // shown and cleared.
  ServerCall<"StartBattleOfKind2", HomeBattleAbilityItemRequest, kBattleWalletCall,
             call::Reply<call::Apply<&detail::CheckBattleWallet>, call::Apply<&detail::ShowBattleScreenCode>>>::Send([&](auto& m) {
    m.level = BattleState::Instance().battleLevel;
    m.targetId = value;
  });
  // Set as soon as the call is made, without waiting for the reply, so the code is already there
  // when ShowBattleScreenCode runs.
  BattleState::Instance().screenCode = kKind2ScreenCode;
}

// The step name here is the handler's own, not "StartBattleOfKind2", so a battle screen has to
// register under exactly this text to be called.
void ServerApi::detail::ShowBattleScreenCode(ServerRequest& message) {
  BattleState& state = BattleState::Instance();
  // The battle screen shows the code in its step, before it is spent.
  RunScreenSteps("ShowBattleScreenCode", message);
  state.screenCode = 0;
}

void ServerApi::StartBattleOfKind3() {
  ServerCall<"StartBattleOfKind3", HomeBattleLevelItemRequest, kBattleWalletCall,
             call::Reply<call::Apply<&detail::CheckBattleWallet>>>::Send(
      [](auto& m) { m.level = BattleState::Instance().battleLevel; });
}

void ServerApi::ReportBattleIds(const std::vector<int32_t>& ids1, const std::vector<int32_t>& ids2,
                                const std::vector<int32_t>& ids4) {
  // The lists cover the same kinds 1, 2 and 4 that OnBattleSetup registers as pickups; items are
  // not part of this call.
  ServerCall<"ReportBattleIds", HomeBattleUsedIdsRequest, kBattleWalletCall,
             call::Reply<call::Apply<&detail::CheckBattleWallet>>>::Send([&](auto& m) {
    m.idsKind1 = ids1;
    m.idsKind2 = ids2;
    m.idsKind4 = ids4;
  });
}

void ServerApi::RequestBattleSelections() {
  // The model is filled before the screen steps run, so a window redrawn by its step reads the new
  // selections.
  ServerCall<"RequestBattleSelections", HomeBattleSelectionRequest, kBattleWaitingCall,
             call::Reply<call::Apply<&detail::OnBattleSelections>,
                         call::ScreenSteps<"RequestBattleSelections">>>::Send();
}

void ServerApi::detail::OnBattleSelections(HomeBattleSelectionRequest& message) {
  BattleState& state = BattleState::Instance();
  // Both lists are replaced, not merged, so an ability missing from the reply is gone from the
  // state too.
  state.ownedAbilities = message.availableIds;
  state.selectedAbilities = message.selectedIds;
  state.loadoutEndTime = message.selectionValue;
}

void ServerApi::BuySelection(int32_t selectionId, int32_t premiumCost) {
  ServerCall<"BuySelection", BattleResultChoiceRequest, kBattleWaitingCall,
             call::Reply<call::Apply<&detail::OnSelectionBought>>>::Send([&](auto& m) {
    // The message's field names are general: firstValue carries the selection and kind carries its
    // price, which OnSelectionBought reads back from the same message.
    m.firstValue = selectionId;
    m.kind = premiumCost;
  });
}

void ServerApi::detail::OnSelectionBought(BattleResultChoiceRequest& message) {
  // The premium leaves the wallet only here, when the reply is handled, and not at sending. It
  // goes before the screen step, so the window redraws with the lowered amount.
  ResourceOps::SpendPremium(message.kind);
  RunScreenSteps("BuySelection", message);
  AnalyticsBridge::TrackEvent("premium_spend", "battle_selection", "premium", message.kind, "");
}

void ServerApi::UseSelection(int32_t selectionId, int32_t mode) {
  // The wait ends before the handler runs, so the indicator is already gone when the screen step
  // takes over. This call's traits do not raise the indicator themselves.
  ServerCall<"UseSelection", HomeBattleSelectRequest, kBattleCall,
             call::Reply<call::WaitEnd, call::Apply<&detail::OnSelectionUsed>>>::Send([&](auto& m) {
    m.itemId = selectionId;
    m.mode = mode;
  });
}

void ServerApi::detail::OnSelectionUsed(HomeBattleSelectRequest& message) {
  // Updated before the step, because the screen may read the list from BattleState instead of the
  // message.
  BattleState::Instance().selectedAbilities = message.selectedIds;
  RunScreenSteps("UseSelection", message);
}

void ServerApi::ReportBattleClosed() {
  // Nothing in the models changes on this reply; it only ends the wait.
  ServerCall<"ReportBattleClosed", HomeBattleAbilityUseRequest, kBattleCall, call::Reply<call::WaitEnd>>::Send(
      [](auto& m) { m.battleId = BattleState::Instance().attemptId; });
}

// ---- the report of the battle just recorded ----

namespace {

// The three report messages hold the same three values; each goes out at
// once, outside the command queue, and its reply is not read.
template <class M>
void SendReport(int64_t battleId) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  auto message = std::make_shared<M>(nullptr);
  message->clientVersion = BattleCommandLog::kClientVersion;
  message->battleId = battleId;
  // The report is built from the log's current commands, so this must happen before the reset
  // below.
  message->reportText = log.BuildReport().Serialize();
  NetworkManager::Instance().SendNow(message);
  // The log is emptied without waiting for an answer, so one recorded battle can be reported only
  // once; a second call would build its report from a log already reset.
  log.Reset();
}

}  // namespace

void ServerApi::SendBattleReport(int64_t battleId) { SendReport<BattleReportRequest>(battleId); }
void ServerApi::SendClanWarReport(int64_t battleId) { SendReport<ClanWarBattleReportRequest>(battleId); }
void ServerApi::SendChallengeReport(int64_t id) { SendReport<BattleLogReportRequest>(id); }

// ---- replays ----

std::shared_ptr<ServerRequest> ServerApi::LoadReplay(const std::string& userId) {
  return ServerCall<"LoadReplay", BattleReplayRequest, kBatchedCall, call::Reply<call::Apply<&detail::OnReplay>>, nullptr,
             &ResetCommandLog>::Send([&](auto& m) {
    // The battle id is not a parameter: the caller has to put it into the log's RequestedBattleId
    // before calling. ApplyReplay later compares the answer with the same field.
    m.battleId = BattleCommandLog::Instance().RequestedBattleId;
    // An empty user id means the player's own replay, so the signed-in account's id is sent in its
    // place.
    m.ownerUserId = userId.empty() ? AccountSession::Instance().GetUserId() : userId;
    m.clientVersion = BattleCommandLog::GetClientVersion();
  });
}

std::shared_ptr<ServerRequest> ServerApi::LoadClanWarReplay(const std::string& replayKey) {
  return ServerCall<"LoadClanWarReplay", ClanWarReplayRequest, kBatchedCall, call::Reply<call::Apply<&detail::OnReplay>>, nullptr,
             &ResetCommandLog>::Send([&](auto& m) {
    m.battleId = BattleCommandLog::Instance().RequestedBattleId;
    // The clan war key travels in the field that LoadReplay uses for a user id; both replies then
    // share OnReplay.
    m.ownerUserId = replayKey;
    m.clientVersion = BattleCommandLog::GetClientVersion();
  });
}

std::shared_ptr<ServerRequest> ServerApi::LoadChallengeReplay(int32_t battleId) {
  return ServerCall<"LoadChallengeReplay", BattleLogReplayRequest, kBatchedCall,
             call::Reply<call::Apply<&detail::OnChallengeReplay>>, nullptr, &ResetCommandLog>::Send([&](auto& m) {
    // Unlike the two loaders above, this one stores the id itself, so that ApplyReplay has the
    // right battle to compare with.
    BattleCommandLog::Instance().RequestedBattleId = battleId;
    m.battleId = battleId;
    m.clientVersion = BattleCommandLog::GetClientVersion();
  });
}

void ServerApi::detail::OnReplay(ClanWarReplayRequest& message) { detail::ApplyReplay(message, false); }
void ServerApi::detail::OnChallengeReplay(ClanWarReplayRequest& message) { detail::ApplyReplay(message, true); }

// Ends in one of two marks, unavailable or ready. Version and battle id are checked before the
// report is loaded, and each failed check leaves at once, so a rejected reply changes neither
// ReplaySource nor the recorded commands.
void ServerApi::detail::ApplyReplay(const ClanWarReplayRequest& message, bool challenge) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  // The versions must be equal, not merely close: a recording of version 7 is refused by a client
  // of version 8, and the other way round.
  if (message.replyVersion != BattleCommandLog::GetClientVersion()) {
    DebugLog::Info("ServerApi: the replay was recorded by client version " + std::to_string(message.replyVersion));
    log.SetReplayUnavailable(true);
    return;
  }
  if (message.replyBattleId == 0) {
    DebugLog::Info("ServerApi: the server has no battle to replay");
    log.SetReplayUnavailable(true);
    return;
  }
  // A different battle is only logged, and loading goes on with what the server sent.
  if (message.replyBattleId != log.RequestedBattleId) {
    DebugLog::Info("ServerApi: the replay is of battle " + std::to_string(message.replyBattleId) + ", not of " +
                   std::to_string(log.RequestedBattleId));
  }
  // Set before the replay is marked ready, so whoever starts it already knows whether it belongs
  // to a challenge.
  log.ReplaySource = challenge ? 1 : 0;
  // A recorded battle the log refuses is no replay to start.
  if (!log.LoadReplay(message.reportText)) {
    log.SetReplayUnavailable(true);
    return;
  }
  // Reached only after the log has accepted the report, so ready means there are commands to play.
  log.SetReplayReady(true);
}

// ---- the two limited battle runs ----

void ServerApi::RequestDailyRun() {
  ServerCall<"RequestDailyRun", DailyRewardStateRequest, kBatchedCall,
             call::Reply<call::Apply<&detail::OnDailyRun>,
                         call::ScreenSteps<"RequestDailyRun">>>::Send();
}

void ServerApi::detail::OnDailyRun(DailyRewardStateRequest& message) {
  // The seconds left are stored with their time of arrival, so the rest can be worked out at any
  // later moment: 600 seconds received at 50 leave 570 at 80.
  FlowLink::Get().ReplaceDailyRun(message.rewardState, message.rewardValue, message.secondsLeft, RealTime());
  DailyUsageModel::Instance().ApplyDoublingCounts(message.usageLimit, message.usedCount);
}

void ServerApi::FinishDailyRun() {
  ServerCall<"FinishDailyRun", DailyRewardClaimRequest, kBatchedCall,
             call::Reply<call::Apply<&detail::OnDailyRunFinished>, call::ScreenSteps<"FinishDailyRun">>>::Send();
}

// Without a run record (a finish the screens never send without one) the
// wallet is still set and the event still reported.
void ServerApi::detail::OnDailyRunFinished(DailyRewardClaimRequest& message) {
  // Read before anything is set, because these amounts fill in for those the reply left out.
  const WalletAmounts current = AmountsOf(PlayerWallet::GetWallet());
  const auto& got = message.walletReturned;
  // Each amount falls back on its own: if only the first was returned, resource 2 and premium are
  // set to what they already were. Position 2, the third resource, is passed over because this
  // setter keeps it.
  PlayerWallet::SetResourcesKeepThird(got[0] ? message.wallet1 : current[0], got[1] ? message.wallet2 : current[1],
                                      got[3] ? message.walletPremium : current[3]);
  FlowLink::Get().FinishDailyRun(message.secondsLeft, RealTime());
  AnalyticsBridge::TrackEvent("battle_run_finished", "daily", "battle_run", 0, "");
}

void ServerApi::RequestTimedRun() {
  ServerCall<"RequestTimedRun", TimedEventStateRequest, kBatchedCall,
             call::Reply<call::Apply<&detail::OnTimedRun>,
                         call::ScreenSteps<"RequestTimedRun">>>::Send();
}

void ServerApi::detail::OnTimedRun(TimedEventStateRequest& message) {
  // A fresh record is filled completely and then swapped in, so BattleState never shows a
  // half-filled run, and anyone still sharing the old record keeps its old values.
  auto run = std::make_shared<TimedRunRecord>();
  run->state = message.status;
  // The count comes from the field named cappedPoints; OnTimedRunFinished reports it to analytics
  // when the run ends.
  run->count = message.cappedPoints;
  // Two separate times are kept, and their names cross: `seconds` takes the message's
  // remainingSeconds and belongs to receivedAt, while the record's own remainingSeconds is
  // computed from `ratio` and belongs to countdownStart.
  run->seconds = message.remainingSeconds;
  run->receivedAt = RealTime();
  // A missing end time is 0: minus the server time now, kept as computed.
  // The difference is taken in double, as float cannot hold today's Unix
  // seconds to the second.
  run->remainingSeconds =
      static_cast<float>(static_cast<double>(message.ratio) - static_cast<double>(GameClock::NowSeconds()));
  // An end of 1700000600 at server time 1700000000 gives 600 seconds. Floats of that size lie 128
  // apart, so the same subtraction in float would give 640. The small difference fits a float
  // without trouble, which is why only the result is narrowed.
  run->countdownStart = RealTime();
  run->flag1 = message.flag1;
  run->flag2 = message.flag2;
  run->flag3 = message.flag3;
  run->flag4 = message.flag4;
  BattleState::Instance().timedRun = std::move(run);
}

void ServerApi::FinishTimedRun() {
  ServerCall<"FinishTimedRun", TimedEventTickRequest, kBatchedCall,
             call::Reply<call::Apply<&detail::OnTimedRunFinished>>>::Send();
}

// Without a run record the capped points are still set; there is no count
// to report.
void ServerApi::detail::OnTimedRunFinished(TimedEventTickRequest& message) {
  // The points are touched only when the reply really carried them; otherwise the field's value
  // would overwrite the player's with something the server never sent.
  if (message.cappedPointsSent) PlayerData::SetCappedPoints(message.cappedPoints);
  TimedRunRecord* run = BattleState::Instance().timedRun.get();
  if (run == nullptr) return;
  // The existing record is changed in place, unlike in OnTimedRun, so its count and flags survive
  // and every holder of it sees the finish.
  run->state = RunState::Finished;
  run->seconds = message.remainingSeconds;
  run->receivedAt = RealTime();
  run->askedAgain = false;
  AnalyticsBridge::TrackEvent("battle_run_finished", "timed", "battle_run", run->count, "");
}

void ServerApi::ReportExtraBattlePurchase() {
  ServerCall<"ReportExtraBattlePurchase", HomeBattlePremiumCheckRequest, kBattleCall,
             call::Reply<call::Apply<&detail::OnExtraBattlePurchase>>>::Send();
}

// Against the wallet as it is now: the caller spent the price before sending.
void ServerApi::detail::OnExtraBattlePurchase(HomeBattlePremiumCheckRequest& message) {
  // Kept in a local because the reconcile below may change the wallet, and the log line needs the
  // amount from before.
  const int32_t held = PlayerWallet::GetWallet().GetPremium();
  // False means the wallet already agreed with the server, so there is nothing to log.
  if (!PlayerWallet::ReconcilePremium(held, message.premium)) return;
  DebugLog::Info("ServerApi: premium corrected to the server's " + std::to_string(message.premium) + " (held " +
                 std::to_string(held) + ")");
}

// ---- chat challenges ----

namespace {

// The challenge marks replace the chat's tables, each stamped with the real
// time of its arrival; a reply that did not read leaves them empty.
void ApplyChallengeMarks(ChatCountersRequest& message) {
  // A reply without this mark leaves the present tables alone; only one that carries it may empty
  // and refill them.
  if (!message.clearsMarks) return;
  ChatModel& chat = ChatModel::Instance();
  chat.challengeMarks.clear();
  chat.challengeMarkTimes.clear();
  // Read once, so all marks of one reply share the same arrival time.
  const float now = engine::Time::realtimeSinceStartup();
  for (const auto& [id, mark] : message.marks) {
    chat.challengeMarks.insert_or_assign(id, mark);
    // Both tables are cleared together and filled under the same ids, so every mark has its time.
    chat.challengeMarkTimes.insert_or_assign(id, now);
  }
}

}  // namespace

void ServerApi::RequestChallengeMarks() {
  auto message = ServerCall<"RequestChallengeMarks", ChatCountersRequest, kBattleCall,
                            call::Reply<call::Apply<&ApplyChallengeMarks>, call::ScreenSteps<"RequestChallengeMarks">>>::Send();
  // The same handler also runs for a refused reply, so the chat tables follow the message's
  // clearing mark in that case too.
  ApplyWhenRefused(*message, &ApplyChallengeMarks);
}

void ServerApi::PostChallenge(const std::string& text, int32_t value) {
  ServerCall<"PostChallenge", ChallengePostRequest, kBattleCall, call::Reply<call::Apply<&detail::OnChallengePosted>>>::Send(
      [&](auto& m) {
        m.postText = text;
        m.postKind = value;
      });
}

void ServerApi::detail::OnChallengePosted(ChallengePostRequest& message) {
  // Only status 1 counts as posted; for any other value no wait begins, and the player can post
  // again at once.
  if (message.postStatus != 1) return;
  const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants();
  ChatModel& chat = ChatModel::Instance();
  // Without loaded constants the wait falls back to the default of a freshly made GameConstants,
  // so it still has a defined length.
  chat.challengeWaitSeconds =
      constants != nullptr ? constants->ChallengePostWaitSeconds : GameConstants().ChallengePostWaitSeconds;
  // Start and length are stored apart: a wait of 60 seconds begun at 100 is over at 160 on the
  // same clock.
  chat.challengeWaitStart = RealTime();
}

void ServerApi::AcceptChallenge(int32_t challengerId, int32_t value1, int32_t value2, int32_t value3) {
  ServerCall<"AcceptChallenge", RevengeBattleRequest, kBattleCall,
             call::Reply<call::Apply<&detail::OnChallengeAccepted>>>::Send([&](auto& m) {
    m.opponentId = challengerId;
    m.second = value1;
    m.third = value2;
    m.fourth = value3;
  });
}

void ServerApi::detail::OnChallengeAccepted(RevengeBattleRequest& message) {
  if (message.result != 1) {
    // A result of -99 shows text 3291; every other result but 1, such as 0 or -1, shows 3290.
    const int32_t textId =
        message.result == kChallengeRefusedResult ? kChallengeRefusedTextId : kChallengeUnavailableTextId;
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(),
                                            LocalizedStringTable::Instance().GetText(textId));
    return;
  }
  // The side menu's frame closes and the war overview forgets its pending
  // challenge before the battle starts.
  RunScreenSteps("AcceptChallenge", message);
  // The battle starts from the values held in the message, so it fits the challenge this reply
  // answers even if another has been accepted since. The id becomes text because the battle start
  // takes user ids that way.
  FlowLink::Get().StartPlayerBattle(std::to_string(message.opponentId), message.second, message.third, message.fourth);
}

void ServerApi::RequestChallenge(int32_t opponentId, int32_t value) {
  // The reply list is empty, so no model or screen changes when the answer comes.
  ServerCall<"RequestChallenge", BattleLogNoticeRequest, kBattleCall, call::Reply<>>::Send([&](auto& m) {
    m.opponentId = opponentId;
    m.second = value;
  });
}

void ServerApi::SendChallengeResult(int32_t messageId, int32_t score, int32_t battleCounter, int32_t value2,
                                    const engine::OrderedMap<int32_t, int32_t>& deployments,
                                    const std::vector<int32_t>& commanderIds) {
  ServerCall<"SendChallengeResult", BattleLogPostRequest, kBattleCall,
             call::Reply<call::Apply<&detail::OnChallengeResult>>>::Send([&](auto& m) {
    m.logValue = messageId;
    m.counterSum = score;
    m.battleValue = battleCounter;
    // This id comes back to OnChallengeResult in the message and names the battle the report is
    // filed under.
    m.battleId = value2;
    m.object = CountsObject(deployments);
    m.list = ParamWriter::IntList(commanderIds);
  });
}

void ServerApi::detail::OnChallengeResult(BattleLogPostRequest& message) {
  // A result that was not taken keeps both the chat message and the command log as they are.
  if (message.result != 1) return;
  ChatModel::Instance().RemoveMessage(std::to_string(message.logValue));
  // The report is built only now, when the reply arrives, so the command log must still hold the
  // challenge's battle; a reset between sending and reply would leave nothing of it to report.
  SendChallengeReport(message.battleId);
}

}  // namespace game
