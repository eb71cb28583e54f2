// The store's server calls: purchases and other wallet-settled actions, unit
// production and storage, the store bonus and timed rewards, and the timed
// bonus with its reward track. Each is one declaration (see ServerCall.h);
// a reply step with logic of its own is a small function below.

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApi.h"
#include "game/platform/PlayLink.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerCall.h"
#include "game/models/ClanModel.h"
#include "game/models/SceneLink.h"
#include "game/models/StoreBonusModel.h"
#include "game/models/StageRankingModel.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/EnumCode.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/TroopType.h"
#include "game/models/BuffModel.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/TrackPurchaseState.h"
#include "game/models/UnitProductionModel.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/rewards/BonusClaimRequest.h"
#include "game/net/messages/buffs/BuffListRequest.h"
#include "game/net/messages/buffs/BuffStatusRequest.h"
#include "game/net/messages/buffs/BuffUseRequest.h"
#include "game/net/messages/base/CatalogueObjectPlaceRequest.h"
#include "game/net/messages/home_battle/HomeBattleOwnRankRequest.h"
#include "game/net/messages/home_battle/HomeBattlePremiumRequest.h"
#include "game/net/messages/home_battle/HomeBattleRankingRequest.h"
#include "game/net/messages/player/HudNoticeRequest.h"
#include "game/net/messages/battles/IdListSubmitRequest.h"
#include "game/net/messages/buffs/MilestoneChestClaimRequest.h"
#include "game/net/messages/buffs/MilestoneChestOpenRequest.h"
#include "game/net/messages/player/PremiumBalanceRequest.h"
#include "game/net/messages/player/PremiumPackPurchaseRequest.h"
#include "game/net/messages/base/PremiumPaymentRequest.h"
#include "game/net/messages/production/ProductionCountsRequest.h"
#include "game/net/messages/production/ProductionOrderRequest.h"
#include "game/net/messages/production/ProductionPremiumPaymentRequest.h"
#include "game/net/messages/production/ProductionPremiumRequest.h"
#include "game/net/messages/production/ProductionTextTableRequest.h"
#include "game/net/messages/player/ResourcePurchaseRequest.h"
#include "game/net/messages/player/ResourceTradeRequest.h"
#include "game/net/messages/service/ServiceRewardClaimRequest.h"
#include "game/net/messages/rewards/StoreBonusClaimRequest.h"
#include "game/net/messages/store/StoreTimersRequest.h"
#include "game/net/messages/buffs/TimedBuffListRequest.h"
#include "game/net/messages/battles/TimedEffectBuyRequest.h"
#include "game/net/messages/production/UnitGrantRequest.h"
#include "game/net/messages/battles/UnitPremiumPayRequest.h"
#include "game/net/messages/player/WalletCheckedValueRequest.h"
#include "game/platform/AchievementService.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/data/rows/BuildingKind.h"
#include "game/core/EnumCode.h"

namespace game {
namespace {

// The shared trait sets of the calls below. A call whose reply is compared with expected wallet
// amounts needs a wallet record among its traits; the others leave it out.
constexpr CallTraits kPlain{};
constexpr CallTraits kUrgent{.urgent = true};
constexpr CallTraits kWallet{.wallet = WalletRecord::All};
constexpr CallTraits kUrgentWaiting{.urgent = true, .waiting = true};

// A missing text and an unreadable one both give the fallback, so callers pass the value that
// means "no change": the current counter points, or the capped points noted when the call was
// sent.
int32_t ParsedOr(const std::optional<std::string>& text, int32_t fallback) {
  int32_t value = 0;
  return text && engine::TryParseInt32(*text, value) ? value : fallback;
}

// ---- purchases and wallet-settled calls ----

// Work-slot counts 2 to 5 are achievements 26 to 29.
void ReportWorkSlotEvent(WalletCheckedValueRequest&) {
  // The count comes from the player data, not from the message. A count of 2 gives event 26 and a
  // count of 5 gives 29; 1 or 6 reports nothing.
  const int32_t count = PlayerData::GetInfo().workerCount;
  if (count < 2 || count > 5) return;
  AchievementService::Instance().ReportEvent(24 + count, 0, count);
}

// Gate of BuyMissingAmounts. It takes no arguments, so it reads the amounts that the call stored
// in StoreCalls() beforehand. One non-zero amount is enough to let the call through.
bool AnyAmountMissing() {
  const ServerApi::StoreCallState::MissingAmounts& a = ServerApi::StoreCalls().missingAmounts;
  return a.amount1 != 0 || a.amount2 != 0 || a.amount3 != 0 || a.cappedPoints != 0;
}

void RunCompletion(ResourcePurchaseRequest& message) {
  // The completion is optional, and calling an empty std::function throws. It runs after WalletSet
  // in the reply's step list, so it sees the settled wallet.
  if (message.onComplete) message.onComplete();
}

// A cheat path: refused, with a log line, unless the build switches it on.
bool ResourceGrantAllowed() {
  if (BuildConfig::ResourceGrantSwitch) return true;
  engine::Debug::LogWarning("ServerApi: the resource grant is switched off in this build; nothing is sent");
  return false;
}

void ApplyGrantedCounterPoints(ResourceTradeRequest& message) {
  // Without a readable amount in the reply the points are set to what they already are; the clamp
  // after it runs either way.
  PlayerData::SetCounterPoints(ParsedOr(message.replyExtra1, PlayerData::GetCounterPoints()));
  PlayerWallet::ClampCounterPoints();
}

// Premium spent on the client since the call stays spent: a higher server
// amount adds only its difference.
void ApplyPremiumRefresh(PremiumBalanceRequest& message) {
  // Example with 100 premium when the call was sent and 30 spent since, so 70 now: a reply of 120
  // adds 20 and gives 90, while a reply of 80 is below the amount sent and sets the wallet to 80.
  // An unreadable reply changes nothing.
  int32_t server = 0;
  if (!message.replyPremium || !engine::TryParseInt32(*message.replyPremium, server)) return;
  if (server < message.sentPremium) {
    PlayerWallet::SetPremiumResource(server);
  } else {
    // Adding the difference instead of setting the amount is what preserves the spending made
    // meanwhile. Equal amounts add 0. The subtraction is done unsigned so that it wraps instead of
    // overflowing.
    PlayerWallet::AddPremiumResource(
 static_cast<int32_t>(static_cast<uint32_t>(server) - static_cast<uint32_t>(message.sentPremium)));
  }
}

// Gate of BuyStoreOffer, which stores the value before sending because a gate gets no arguments.
bool OfferHasSecondValue() { return ServerApi::StoreCalls().offerValue2 != 0; }

// The four wallet amounts and the capped points (the fifth expected amount)
// are compared together; any difference sets all of them.
void CheckWalletAndCappedPoints(PremiumPackPurchaseRequest& message) {
  // Without parsed wallet amounts the capped points are left alone too, even if the reply carried
  // them.
  const std::optional<ReturnedAmounts> returned = ServerApi::ParseReturned(message);
  if (!returned) return;
  const WalletAmounts expected = ServerApi::Expected(message);
  bool differs = false;
  // An amount missing from the reply does not count as a difference. Once one amount has differed,
  // the flag stays set for the rest of the loop.
  for (size_t i = 0; i < expected.size(); ++i) differs = differs || ((*returned)[i] && *(*returned)[i] != expected[i]);
  // A missing or unreadable text falls back to the amount noted when the call was sent, so it
  // reads as "no difference" in the test below.
  const int32_t capped = ParsedOr(message.replyExtra2, message.sentWallet5);
  if (!differs && capped == message.sentWallet5) return;
  DebugLog::Info("ServerApi: store offer settled, capped points " + std::to_string(capped) + " (expected " +
                 std::to_string(message.sentWallet5) + ")");
  // Reached also when just the capped points differ: with four matching amounts and 40 returned
  // against 50 expected, the wallet amounts are set again and the capped points become 40.
  ServerApi::ApplyWallet(WalletRule::Set, expected, *returned);
  PlayerWallet::SetCappedPoints(capped);
}

// Second step of BuyTimedBoost, after the wallet check. The end time replaces the stored one; it
// is not added to it.
void StoreBoostExpiry(TimedEffectBuyRequest& message) { PlayerData::BoostEndTime = message.effectEndTime; }

// Resource 3 was not recorded, so it takes no part in the comparison.
void CheckWalletWithoutThird(UnitPremiumPayRequest& message) {
  // Clearing index 2 drops the third resource from the returned amounts. This pairs with
  // WalletRecord::WithoutThird in SubmitPaidAction: if that trait changes to record all amounts,
  // this step has to change with it.
  std::optional<ReturnedAmounts> returned = ServerApi::ParseReturned(message);
  if (!returned) return;
  (*returned)[2].reset();
  ServerApi::ApplyWallet(WalletRule::CheckKeepThird, ServerApi::Expected(message), *returned);
}

// Gate of SubmitIdList: an empty list is not sent.
bool AnyId() { return !ServerApi::StoreCalls().submittedIds.empty(); }

// The defense report's restore takes taps again once its ids were answered
// (its step), also when they were dropped.
void OnIdListAnswered(ServerRequest& message) { ServerApi::RunScreenSteps("SubmitIdList", message); }

void ApplyDailyReward(ServiceRewardClaimRequest& message) {
  // The call records no wallet, so there are no expected amounts and zeros stand in their place;
  // the rule is to set what the reply returned. This comes before the gains below, which are added
  // on top of the settled amounts.
  if (auto returned = ServerApi::ParseReturned(message.wallet.data(), message.command)) {
    ServerApi::ApplyWallet(WalletRule::Set, {0, 0, 0, 0}, *returned);
  }
  ClanModel& clans = ClanModel::Instance();
  // The clan's share is dropped for a player who is in no clan, since ownClan then has no clan to
  // stand for.
  if (clans.inClan && message.clanAmount > 0) {
    clans.ownClan.SetExperience(clans.ownClan.experience + message.clanAmount);
  }
  // The binding depends on the order of the four gains in the message; reordering them there would
  // credit the wrong amounts without a compile error here. A gain of zero or less is skipped.
  const auto& [experience, score, further, counterPoints] = message.gains;
  if (experience > 0) PlayerWallet::AddExperience(experience);
  if (score > 0) PlayerData::SetScore(PlayerData::GetScore() + score);
  if (further > 0) PlayerData::AddFifthAmount(further);
  if (counterPoints > 0) {
    // The sum may exceed the limit for a moment, so the clamp has to follow the set.
    PlayerData::SetCounterPoints(PlayerData::GetCounterPoints() + counterPoints);
    PlayerWallet::ClampCounterPoints();
  }
  // Capped by the main building's level, as every gain of them is.
  if (message.cappedPoints > 0) SceneLink::Get().AddCappedPoints(message.cappedPoints);
  PlayerData::TimedGift& gift = PlayerData::GetTimedGift();
  // The end time comes from the server, the start of the timer from the client's clock in
  // milliseconds.
  gift.endTime = message.endTime;
  gift.timerStart = GameClock::NowMilliseconds();
  // The claimed step becomes the count, and the next ClaimDailyReward sends one more: with a count
  // of 2 it sends step 3, and this reply then stores its step for the following claim.
  gift.claimedCount = message.step;
  gift.active = true;
}


// The model takes over the entries of RequestPremiumClaimEntries; the player's own position,
// reward and end time arrive separately through ApplyRankingStatus.
void ApplyStageRanking(HomeBattleRankingRequest& message) {
  StageRankingModel::Instance().OnListReceived(message.entries);
}

void ApplyRankingStatus(HomeBattleOwnRankRequest& message) {
  StageRankingModel::Instance().OnStatusReceived(message.position, message.rewardPremium, message.endTime);
}

// The wallet is set before the screen steps run, so a screen that redraws in its step finds the
// new premium. The amount is the balance, not the gain.
void ApplyClaimedPremium(HomeBattlePremiumRequest& message) {
  PlayerWallet::SetPremiumResource(message.premium);
  ServerApi::RunScreenSteps("ClaimPremium", message);
}

// ---- unit production and storage ----

void ApplyProductionState(ProductionOrderRequest& message) {
  // All four amounts are absolute values and overwrite the wallet, the fourth being the premium.
  // Nothing spent since the call is kept apart here, unlike in ApplyPremiumRefresh.
  PlayerWallet::SetResources(message.replyAmount1, message.replyAmount2, message.replyAmount3,
                             message.replyAmount4);
  DebugLog::Info("ServerApi: production state, premium " + std::to_string(message.replyAmount4));
}

// May be null, so each user tests the result before reading a field.
const GameConstants* Constants() { return GameDataRegistry::Instance().GetGameConstants(); }

void AddProductionQueue(ProductionPremiumRequest& message) {
  if (message.result != 1) return;
  UnitProductionModel& model = UnitProductionModel::Instance();
  // Counted before the new preset is added, because both the price and the new number derive from
  // the old count. With one preset held, ProductionSlotValue is spent and preset 2 is added; with
  // two, ProductionSlotPrice is spent and preset 3 is added.
  const int32_t count = static_cast<int32_t>(model.savedCompositions.size());
  // Without constants, or with any other count, nothing is spent on the client, yet the preset is
  // still added, because the server has already accepted the unlock.
  if (const GameConstants* constants = Constants()) {
    if (count == 1) ResourceOps::SpendPremium(constants->ProductionSlotValue);
    if (count == 2) ResourceOps::SpendPremium(constants->ProductionSlotPrice);
  }
  // The new key is the count plus one, which relies on the presets being numbered from 1 without
  // gaps. With a gap, the key could already exist and its preset would be overwritten by an empty
  // one.
  model.savedCompositions.insert_or_assign(count + 1, std::vector<std::string>{});
  // Written into the message so that the screen step can learn which preset is new.
  message.addedPreset = count + 1;
  // The open army window shows the new preset (its step).
  ServerApi::RunScreenSteps("UnlockProductionQueue", message);
}

void StoreProductionQueue(ProductionCountsRequest& message) {
  if (message.result != 1) return;
  UnitProductionModel& model = UnitProductionModel::Instance();
  // countValue holds the queue number that SaveProductionQueue was given, not an amount. A number
  // the model does not hold is ignored, and no screen step runs for it.
  std::vector<std::string>* queue = model.savedCompositions.find(message.countValue);
  if (queue == nullptr) return;
  std::vector<std::string> texts;
  for (const auto& [unitType, count] : message.counts) {
    // Each unit becomes one text of type, separator and count, so the model keeps the composition
    // in the text form used by ProductionTextTableRequest. The list is built apart and then moved
    // in whole, replacing the old one.
    texts.push_back(std::to_string(unitType) + std::string(ProductionTextTableRequest::kSeparator) +
                    std::to_string(count));
  }
  *queue = std::move(texts);
  ServerApi::RunScreenSteps("SaveProductionQueue", message);
}

void SettleFinish(PremiumPaymentRequest& message) {
  // The four replies are gathered into an array because ParseReturned reads the amounts from
  // consecutive texts.
  const std::optional<std::string> texts[4] = {message.replyWallet1, message.replyWallet2, message.replyWallet3,
                                               message.replyWallet4};
  if (auto returned = ServerApi::ParseReturned(texts, message.command)) {
    // No wallet was recorded for this call, so the expected amounts are zeros and the returned
    // ones are set.
    ServerApi::ApplyWallet(WalletRule::Set, {0, 0, 0, 0}, *returned);
  }
  // The timers are requested even when the wallet amounts could not be parsed, because the
  // finished building changes them in any case.
  PlayLink::RequestTimerSets();
}

void AddGrantedUnits(UnitGrantRequest& message) {
  UnitStatsModel& model = UnitStatsModel::Instance();
  // Goes by the units the reply granted, not by those requested, and adds them to the present
  // numbers.
  for (const UnitCountRecord& entry : message.granted) model.AddUnits(TroopTypeOf(entry.unitId), entry.count);
}

// ---- store bonus and timed rewards ----

// The HUD's store badges (its step of both timer calls); the timers' own
// call also redraws the store's badge and the catalogue's sale.
void ShowStoreBadges(StoreTimersRequest& message) { ServerApi::RunScreenSteps("RequestStoreBonuses", message); }

// The badges come first; the steps of this call follow. RequestStoreBonuses uses ShowStoreBadges
// alone, so a step that must run for both calls belongs under "RequestStoreBonuses".
void ShowStoreTimers(StoreTimersRequest& message) {
  ShowStoreBadges(message);
  ServerApi::RunScreenSteps("RequestStoreTimers", message);
}

// RefreshStoreBonusModel updates the factors in the model and runs no screen steps, so an open
// screen is not told of the change here.
void ApplyStorePercentages(StoreTimersRequest& message) {
  StoreBonusModel::Instance().SetFactors(message.SalePercents());
}

// The wallet and the closed state are stored before the screen steps, which can then draw the
// bonus as claimed.
void ApplyStoreBonusClaim(StoreBonusClaimRequest& message) {
  PlayerWallet::SetPremiumResource(message.walletPremium);
  StoreBonusModel::Instance().state = StoreBonusState::Closed;
  ServerApi::RunScreenSteps("ClaimStoreBonus", message);
}

void ApplyOneTimeReward(BonusClaimRequest& message) {
  PlayerWallet::SetPremiumResource(message.premium);
  // The flag is set from the accepted reply, so a refused claim leaves the reward open.
  PlayerData::OneTimeRewardClaimed = true;
  const GameConstants* constants = Constants();
  // The reported value comes from the constants, not from the reply; without constants it is 0 and
  // the event is still sent.
  AnalyticsBridge::TrackEvent("one_time_reward", "claim", "reward", constants ? constants->HudAmountA : 0, {});
}

// ---- timed bonus and reward track ----

void ResetBuffModel() { BuffModel::Instance().Reset(); }

// The buff list as far as it was read, also from a refused reply: the task
// list anew, the countdown and premium mode it carried, and each buff whose
// id the model does not hold yet.
void TakeTimedBuffs(TimedBuffListRequest& message) {
  // A reply that broke off before its settings were read changes nothing, which keeps the task
  // list from being emptied by a partial reply.
  if (!message.settingsReached) return;
  BuffModel& model = BuffModel::Instance();
  model.tasks = message.tasks;
  if (message.countdownSeconds) {
    model.countdownSeconds = *message.countdownSeconds;
    // The receipt time is stored together with the seconds, because the remaining time is the
    // countdown less what has passed since then. Updating one without the other would shift the
    // timer.
    model.countdownReceivedAt = engine::Time::realtimeSinceStartup();
  }
  // A value missing from the reply leaves the model's value standing, as with the countdown.
  if (message.premiumMode) model.premiumMode = *message.premiumMode;
  for (const TimedBuffEntry& buff : message.buffs) model.buffs.try_emplace(buff.id, buff);  // a held buff stays
}

// The buff windows redraw from the model in their steps: the detail while
// it exists, the list while it is open.
void ApplyTrackProgress(TimedBuffListRequest& message) {
  // The list is stored first, then the progress that refers to its buffs, and the screens redraw
  // last from the finished model.
  TakeTimedBuffs(message);
  BuffModel::Instance().SetProgressStates(message.firstNumber, message.buffIds);
  ServerApi::RunScreenSteps("RequestRewardTrack", message);
}

// The buff window's list and its state into BuffModel, as far as the reply
// was read.
void ApplyBuffList(BuffListRequest& message) {
  BuffModel& model = BuffModel::Instance();
  // Copied, not moved: BuyTrackItem runs TakeRefreshedTasks on the same message afterwards, and
  // that step needs the entries as well.
  if (message.entries) model.buffEntries = *message.entries;
  // The cast does no range check; a value that matches no named state is stored as it is and
  // simply matches no price in SpendTrackPrice.
  if (message.listState) model.listState = static_cast<TrackPurchaseState>(*message.listState);
}

// Has to run after ApplyBuffList, because the price is chosen by the list state that step has just
// stored. FirstPrice spends BuffShownValue, SecondPrice spends BuffPrice, and any other state
// spends nothing.
void SpendTrackPrice(BuffListRequest&) {
  const GameConstants* constants = Constants();
  if (constants == nullptr) return;
  const TrackPurchaseState state = BuffModel::Instance().listState;
  if (state == TrackPurchaseState::FirstPrice) ResourceOps::SpendPremium(constants->BuffShownValue);
  if (state == TrackPurchaseState::SecondPrice) ResourceOps::SpendPremium(constants->BuffPrice);
}

// A refreshed task list replaces the tasks (each entry's five values are a
// task's) and its state counts the refreshes used; the buff window redraws.
void TakeRefreshedTasks(BuffListRequest& message) {
  BuffModel& model = BuffModel::Instance();
  // An absent list keeps the old tasks, while a list that is present but empty clears them.
  if (message.entries) {
    model.tasks.clear();
    for (const BuffListEntry& e : *message.entries) {
      // The braces fill the task's values by position, so the order entryId, value1 to value4
      // matters.
      model.tasks.push_back(BuffModel::BuffTask{{e.entryId, e.value1, e.value2, e.value3, e.value4}});
    }
  }
  // The same number has already gone into listState through ApplyBuffList; here it is stored a
  // second time as the count kept in premiumMode.
  if (message.listState) model.premiumMode = *message.listState;
  ServerApi::RunScreenSteps("BuyTrackItem", message);
}

// Also the offset into kBuffItemLabels, so the first label must belong to this id.
constexpr int32_t kFirstTrackedBuffItem = 1000;
constexpr std::string_view kBuffItemEvent = "buff_item";
constexpr std::string_view kBuffItemCategory = "buff";
// The size of this table sets the upper end of the tracked range. A label appended for the next id
// extends the range with no change to the test; a gap in the ids would shift the labels.
constexpr std::string_view kBuffItemLabels[] = {"item_1000", "item_1001", "item_1002",
                                                "item_1003", "item_1004", "item_1005"};

// Each granted item amount as a reward text "id_count" of the buff model;
// items 1000 to 1005 are reported to analytics with their count.
void ApplyBuffRewards(BuffUseRequest& message) {
  BuffModel& model = BuffModel::Instance();
  for (const BuffReward& reward : message.rewards) {
    // An item 1002 with a count of 5 becomes "1002_5". The texts are appended, so those already in
    // the list stay.
    model.extraList.push_back(std::to_string(reward.id) + "_" + std::to_string(reward.count));
    // Both bounds guard the array access below: 1003 gives index 3 and "item_1003", while 999 and
    // 1006 are stored as rewards but not reported.
    if (reward.id >= kFirstTrackedBuffItem &&
        reward.id < kFirstTrackedBuffItem + static_cast<int32_t>(std::size(kBuffItemLabels))) {
      AnalyticsBridge::TrackEvent(kBuffItemEvent, kBuffItemLabels[reward.id - kFirstTrackedBuffItem],
                                  kBuffItemCategory, reward.count, {});
    }
  }
}

// The HUD, when it stands, marks the item lists as new (its step).
void AskForKeyedLists(BuffUseRequest& message) {
  // The keyed lists are requested before the screen steps run; the steps mark the lists as new and
  // do not wait for their answer.
  PlayLink::RequestKeyedLists();
  ServerApi::RunScreenSteps("ClaimBuffEntry", message);
}

void ApplyBuffState(BuffStatusRequest& message) {
  BuffModel& model = BuffModel::Instance();
  // A negative counter is stored as 0, while the two markers below are taken as they come.
  model.pendingCount = message.counter1 > 0 ? message.counter1 : 0;
  model.markerA = message.counter2;
  model.markerB = message.counter3;
  // further[0] is the entry board's news marker; the open board shows it.
  ServerApi::RunScreenSteps("RequestBuffState", message);
  model.timedBonusActive = message.further[1];
  model.timedBonusSeconds = message.further[2];
  model.timedBonusRowId = message.further[3];
  model.timedBonusCount = message.further[4];
  // Time of receipt on the engine's clock, kept with timedBonusSeconds so that the time passed can
  // be measured from it.
  model.timedBonusStamp = engine::Time::realtimeSinceStartup();
}

void ApplyAnnouncement(HudNoticeRequest& message) {
  // The announcement the notice box shows also scrolls along the HUD's
  // ticker while the server keeps it up; a reply without one takes it down.
  const bool up = message.result == HudNoticeRequest::kNoticeUp && !message.noticeText.empty();
  PlayerData::announcementOn = up;
  PlayerData::tickerOn = up;
  // When the notice is down the shown mark is cleared but the old text stays. If the same text
  // comes up again later, it therefore counts as not yet shown.
  if (message.result != HudNoticeRequest::kNoticeUp) {
    PlayerData::announcementShown = false;
    return;
  }
  // An announcement already shown is not shown again; a new text re-arms it.
  if (message.noticeText != PlayerData::announcementText) PlayerData::announcementShown = false;
  PlayerData::announcementText = message.noticeText;
  ServerApi::RunScreenSteps("RequestAnnouncement", message);
}

// The buff window waits suspended for the milestone's reward scene; a
// claim that brings no scene gives it back (its step).
void ResumeBuffWindow(ServerRequest& message) { ServerApi::RunScreenSteps("ClaimTrackTier.NoScene", message); }

void PresentTierRewards(MilestoneChestOpenRequest& message) {
  // Without rewards no reward scene opens, so nothing else would wake the suspended window; the
  // early return gives it back at once.
  if (message.rewards.empty()) {
    ResumeBuffWindow(message);
    return;
  }
  StateFlowMachine& machine = StateFlowMachine::Instance();
  // The batch and its tag are stored before ShowRewardSummary, which shows what is pending.
  machine.SetPendingRewards(RewardBatch{.batchCode = 0, .rewards = message.rewards, .batchMode = 1});
  machine.pendingRewardTag = message.step;
  // The tag keeps the step as claimed, while the summary gets one more: for step 4 the tag is 4
  // and the argument 5.
  machine.ShowRewardSummary(false, message.step + 1);
}

}  // namespace

ServerApi::StoreCallState& ServerApi::StoreCalls() {
  // One state for the whole program, built on first use. It carries arguments to the gates, which
  // take none, so a later call of the same kind overwrites the values of an earlier one; reply
  // steps should read their own message instead.
  static StoreCallState state;
  return state;
}

// ---- purchases and wallet-settled calls -------------------------------------

void ServerApi::BuyWorkSlot(int32_t count) {
  // The amounts in the wallet are recorded and checked against the reply with the third left out,
  // and the achievement is reported after that check.
  ServerCall<"BuyWorkSlot", WalletCheckedValueRequest, kWallet,
             call::Reply<call::WalletCheckKeepThird, call::Apply<&ReportWorkSlotEvent>>>::Send(
      [&](auto& m) { m.value = count; });
}

void ServerApi::BuyMissingAmounts(int32_t amount1, int32_t amount2, int32_t amount3, std::function<void()> completion,
                                  int32_t cappedPoints) {
  // Has to come before Send, because AnyAmountMissing reads these amounts to decide whether the
  // call goes out.
  StoreCalls().missingAmounts = {amount1, amount2, amount3, cappedPoints};
  ServerCall<"BuyMissingAmounts", ResourcePurchaseRequest, CallTraits{.waiting = true, .wallet = WalletRecord::All},
             call::Reply<call::WalletSet, call::Apply<&RunCompletion>>, &AnyAmountMissing>::Send(
      [&](auto& m) {
        m.amount1 = amount1;
        m.amount2 = amount2;
        m.amount3 = amount3;
        m.fourthAmount = cappedPoints;
        // The message takes over the callback and holds it until RunCompletion, so the parameter
        // must not be used after this point.
        m.onComplete = std::move(completion);
      });
}

// ResourceGrantAllowed decides by the build switch, not by the amount, so an amount of 0 is not
// held back here.
void ServerApi::RequestResourceGrant(int32_t amount) {
  ServerCall<"RequestResourceGrant", ResourceTradeRequest, kUrgent,
             call::Reply<call::WalletSetKeepThird, call::Apply<&ApplyGrantedCounterPoints>>,
             &ResourceGrantAllowed>::Send([&](auto& m) { m.SetAmount(amount); });
}

void ServerApi::RequestPremiumRefresh(int32_t value) {
  ServerCall<"RequestPremiumRefresh", PremiumBalanceRequest, kUrgent,
             call::Reply<call::Apply<&ApplyPremiumRefresh>>>::Send([&](auto& m) {
    m.value = value;
    // Taken when the message is filled, as the base for telling spending made during the call from
    // a change on the server; see ApplyPremiumRefresh.
    m.sentPremium = PlayerWallet::GetWallet().GetPremium();
  });
}

void ServerApi::BuyStoreOffer(int32_t value1, int32_t value2, int32_t value3, int32_t value4, const std::string& key) {
  // Stored before Send for the gate: an offer whose second value is 0 does not go out.
  StoreCalls().offerValue2 = value2;
  ServerCall<"BuyStoreOffer", PremiumPackPurchaseRequest, kWallet, call::Reply<call::Apply<&CheckWalletAndCappedPoints>>,
             &OfferHasSecondValue>::Send([&](auto& m) {
    m.packValue1 = value1;
    m.packValue2 = value2;
    m.packValue3 = value3;
    m.packValue4 = value4;
    m.packName = key;
    // The wallet record covers four amounts, so the capped points are noted in the message by hand
    // for CheckWalletAndCappedPoints.
    m.sentWallet5 = PlayerData::GetCappedPoints();
  });
}

// The boost's end time is not worked out on the client; StoreBoostExpiry takes it from the reply.
void ServerApi::BuyTimedBoost(int32_t boostId) {
  ServerCall<"BuyTimedBoost", TimedEffectBuyRequest, kWallet,
             call::Reply<call::WalletCheckKeepThird, call::Apply<&StoreBoostExpiry>>>::Send(
      [&](auto& m) { m.effectId = boostId; });
}

void ServerApi::SubmitPaidAction(int32_t value, int64_t id) {
  // The third resource is left out of the record, and CheckWalletWithoutThird clears it from the
  // reply to match.
  ServerCall<"SubmitPaidAction", UnitPremiumPayRequest, CallTraits{.wallet = WalletRecord::WithoutThird},
             call::Reply<call::Apply<&CheckWalletWithoutThird>>>::Send([&](auto& m) {
    m.premiumAmount = value;
    m.paidId = id;
  });
}

void ServerApi::SubmitIdList(const std::vector<int32_t>& ids) {
  // Kept for the AnyId gate, which has to see this list and not that of an earlier call.
  StoreCalls().submittedIds = ids;
  auto message =
      ServerCall<"SubmitIdList", IdListSubmitRequest, kWallet, call::Reply<call::WalletCheck, call::Apply<&OnIdListAnswered>>,
                 &AnyId>::Send([&](auto& m) { m.ids = ids; });
  // The same step is attached to success and failure, so the report accepts taps again however the
  // call ends. The message may be empty and is tested first.
  if (message) AddFailureStep(*message, &OnIdListAnswered);
}

void ServerApi::ClaimDailyReward() {
  // Asks for the step after the last one claimed. The stored count itself changes in
  // ApplyDailyReward, so a failed claim asks for the same step again.
  const int32_t step = PlayerData::GetTimedGift().claimedCount + 1;
  // The reward is applied first and the screen steps follow, so they find the new amounts and the
  // new timer.
  ServerCall<"ClaimDailyReward", ServiceRewardClaimRequest, kUrgentWaiting,
             call::Reply<call::Apply<&ApplyDailyReward>, call::ScreenSteps<"ClaimDailyReward">>>::Send(
      [&](auto& m) { m.step = step; });
}

void ServerApi::RequestPremiumClaimEntries() {
  ServerCall<"RequestPremiumClaimEntries", HomeBattleRankingRequest, kUrgent,
             call::Reply<call::Apply<&ApplyStageRanking>>>::Send();
}

void ServerApi::RequestPremiumClaimState() {
  ServerCall<"RequestPremiumClaimState", HomeBattleOwnRankRequest, kUrgent,
             call::Reply<call::Apply<&ApplyRankingStatus>>>::Send();
}

void ServerApi::ClaimPremium() {
  // Sends no arguments; the new balance comes back in the reply and is stored by
  // ApplyClaimedPremium.
  ServerCall<"ClaimPremium", HomeBattlePremiumRequest, kUrgent, call::Reply<call::Apply<&ApplyClaimedPremium>>>::Send();
}

// ---- unit production and storage --------------------------------------------

void ServerApi::RequestProductionState() {
  ServerCall<"RequestProductionState", ProductionOrderRequest, kPlain,
             call::Reply<call::Apply<&ApplyProductionState>>>::Send([](ProductionOrderRequest& m) {
    const UnitProductionModel& model = UnitProductionModel::Instance();
    // The costs and the open orders are read from the model as they stand when the message is
    // filled, so the caller has to update the model before this call.
    m.cost1 = model.costBundle.GetResource1();
    m.cost2 = model.costBundle.GetResource2();
    m.cost3 = model.costBundle.GetResource3();
    // The order's own id is not sent. Two orders of the same unit type go out as two entries and
    // are not summed.
    for (const auto& [id, order] : model.productionOrders) m.orders.push_back({TroopIndex(order.unitType), order.count});
  });
}

void ServerApi::UnlockProductionQueue() {
  // The request names no queue. The number of the new one is worked out in AddProductionQueue from
  // the presets held when the reply arrives.
  ServerCall<"UnlockProductionQueue", ProductionPremiumRequest, kPlain,
             call::Reply<call::Apply<&AddProductionQueue>>>::Send();
}

void ServerApi::SaveProductionQueue(int32_t queue, const engine::OrderedMap<TroopType, int32_t>& composition) {
  ServerCall<"SaveProductionQueue", ProductionCountsRequest, kPlain,
             call::Reply<call::Apply<&StoreProductionQueue>>>::Send([&](auto& m) {
    m.countValue = queue;
    // Keyed by troop index; the reply step reads these same counts from the message to store the
    // queue, so the model changes only once the server has accepted it.
    for (const auto& [type, count] : composition) m.counts.insert_or_assign(TroopIndex(type), count);
  });
}

void ServerApi::detail::CreateFinishMessage(int32_t buildingId, int32_t premiumCost, int32_t mode) {
  // Written against PremiumPaymentRequest so that it can fill both messages below; the production
  // variant is passed through the same reference type.
  const auto fill = [&](PremiumPaymentRequest& m) {
    m.itemId = buildingId;
    m.premium = premiumCost;
    m.mode = mode;
  };
  using Finish = call::Reply<call::Apply<&SettleFinish>>;
  // Empty when the base does not hold the building. The comparison below is then false, so an
  // unknown building takes the production path.
  const std::optional<BuildingKind> kind = PlayLink::BuildingKindOf(buildingId);
  if (kind == BuildingKind::Resource) {
    ServerCall<"CreateFinishMessage", PremiumPaymentRequest, kPlain, Finish>::Send(fill);
    // Without this return a resource building would be finished a second time through the
    // production call.
    return;
  }
  // The premium is spent already: a building the base no longer holds still
  // goes out (as any kind but 3), so that its reply settles the wallet.
  if (!kind) {
    engine::Debug::LogWarning("ServerApi: finishing building " + std::to_string(buildingId) +
                              ", which the base does not hold");
  }
  ServerCall<"CreateProductionFinishMessage", ProductionPremiumPaymentRequest, kPlain, Finish>::Send(fill);
}

void ServerApi::FinishWithPremium(int32_t buildingId, int32_t premiumCost) {
  // Mode 1 finishes with premium for one item and mode 2, in FinishAllWithPremium, for all;
  // everything else is shared.
  detail::CreateFinishMessage(buildingId, premiumCost, 1);
}

void ServerApi::FinishAllWithPremium(int32_t buildingId, int32_t premiumCost) {
  detail::CreateFinishMessage(buildingId, premiumCost, 2);
}

void ServerApi::GrantUnits(int32_t unitType, int32_t count) {
  ServerCall<"GrantUnits", UnitGrantRequest, kUrgent, call::Reply<call::Apply<&AddGrantedUnits>>>::Send(
      [&](auto& m) { m.requested = {UnitCountRecord{unitType, count}}; });
}

// ---- store bonus and timed rewards --------------------------------------------

void ServerApi::RequestStoreBonuses() {
  // Uses the same message as RequestStoreTimers and RefreshStoreBonusModel; the three calls differ
  // in what they do with the reply.
  ServerCall<"RequestStoreBonuses", StoreTimersRequest, kUrgent, call::Reply<call::Apply<&ShowStoreBadges>>>::Send();
}

void ServerApi::RequestStoreTimers() {
  ServerCall<"RequestStoreTimers", StoreTimersRequest, kUrgent, call::Reply<call::Apply<&ShowStoreTimers>>>::Send();
}

void ServerApi::RefreshStoreBonusModel() {
  ServerCall<"RefreshStoreBonusModel", StoreTimersRequest, kUrgent,
             call::Reply<call::Apply<&ApplyStorePercentages>>>::Send();
}

void ServerApi::ClaimStoreBonus() {
  // The claim carries no arguments; the bonus is closed by the reply step, so a refused claim
  // leaves its state unchanged.
  ServerCall<"ClaimStoreBonus", StoreBonusClaimRequest, kUrgent,
             call::Reply<call::Apply<&ApplyStoreBonusClaim>>>::Send();
}

void ServerApi::ClaimOneTimeReward(int32_t value) {
  ServerCall<"ClaimOneTimeReward", BonusClaimRequest, kUrgent, call::Reply<call::Apply<&ApplyOneTimeReward>>>::Send(
      [&](auto& m) { m.bonusId = value; });
}

// ---- timed bonus and reward track ----------------------------------------------

void ServerApi::RequestRewardTrack() {
  // Null stands for "no gate", and ResetBuffModel is passed as the step that empties the model for
  // this call. This matters because TakeTimedBuffs does not overwrite a held buff.
  auto message = ServerCall<"RequestRewardTrack", TimedBuffListRequest, kUrgentWaiting,
                            call::Reply<call::Apply<&ApplyTrackProgress>>, nullptr, &ResetBuffModel>::Send(
      [](TimedBuffListRequest& m) { m.displayHours = BuffModel::displayHours; });
  // A refused reply still delivers the list as far as it was read, but not the progress and no
  // screen steps.
  ApplyWhenRefused(*message, &TakeTimedBuffs);
}

void ServerApi::RequestBuffList() {
  // No reset is passed here, so buffs already held stay as they are and new ids are added, while
  // the tasks are replaced.
  auto message = ServerCall<"RequestBuffList", TimedBuffListRequest, CallTraits{},
                            call::Reply<call::Apply<&TakeTimedBuffs>>>::Send(
      [](TimedBuffListRequest& m) { m.displayHours = BuffModel::displayHours; });
  ApplyWhenRefused(*message, &TakeTimedBuffs);
}

void ServerApi::BuyTrackItem(int32_t entryId, int32_t index) {
  // The order of the three steps is fixed: the first stores the list state, the second picks the
  // price by it, and the third replaces the tasks and redraws with the premium already spent.
  auto message = ServerCall<"BuyTrackItem", BuffListRequest, kUrgentWaiting,
                            call::Reply<call::Apply<&ApplyBuffList>, call::Apply<&SpendTrackPrice>,
                                        call::Apply<&TakeRefreshedTasks>>>::Send(
      [&](auto& m) {
        m.entryId = entryId;
        m.entryIndex = index;
      });
  // After a refusal the entries and the state are stored, but no premium is spent and the tasks
  // stay.
  ApplyWhenRefused(*message, &ApplyBuffList);
}

void ServerApi::ClaimBuffEntry(int32_t entryId, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
  auto message = ServerCall<"ClaimBuffEntry", BuffUseRequest, kUrgent,
                            call::Reply<call::Apply<&ApplyBuffRewards>, call::Chain<&AskForKeyedLists>>>::Send(
      [&](auto& m) {
        // The five arguments are passed through unchanged under the message's own field names;
        // their meaning depends on the entry being claimed.
        m.category = entryId;
        m.effectKind = value1;
        m.value = value2;
        m.buildingType = value3;
        m.fifth = value4;
      });
  // Rewards read before a refusal are recorded and reported too, but the keyed lists are not
  // requested then.
  ApplyWhenRefused(*message, &ApplyBuffRewards);
}

void ServerApi::RequestBuffState(int64_t value, int32_t number) {
  // The announcement is requested in a chain after the state was applied, so each answered state
  // call also refreshes the notice and the ticker.
  ServerCall<"RequestBuffState", BuffStatusRequest, kUrgent,
             call::Reply<call::Apply<&ApplyBuffState>, call::Chain<&RequestAnnouncement>>>::Send([&](auto& m) {
    m.since = value;
    m.windowValue = number;
  });
}

void ServerApi::RequestAnnouncement() {
  ServerCall<"RequestAnnouncement", HudNoticeRequest, kUrgent, call::Reply<call::Apply<&ApplyAnnouncement>>>::Send();
}

// Claiming opens the reward scene from the reply; ConfirmTrackTier sends the same step number in a
// message of its own.
void ServerApi::ClaimTrackTier(int32_t tier) {
  auto message = ServerCall<"ClaimTrackTier", MilestoneChestOpenRequest, kUrgentWaiting,
                            call::Reply<call::Apply<&PresentTierRewards>>>::Send([&](auto& m) { m.step = tier; });
  // A failed claim brings no scene either, so the suspended window is resumed here just as for a
  // reply without rewards.
  AddFailureStep(*message, &ResumeBuffWindow);
}

void ServerApi::ConfirmTrackTier(int32_t tier) {
  // The empty reply list means that no step of this file runs on the answer; the model and the
  // wallet stay as they are.
  ServerCall<"ConfirmTrackTier", MilestoneChestClaimRequest, kUrgent, call::Reply<>>::Send(
      [&](auto& m) { m.step = tier; });
}

}  // namespace game
