// The lobby of the level-gated battle feature, the clan entries, event times
// and feature switch, the clan badge and member offers, and the inbox.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerCall.h"
#include "game/models/ClanModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/platform/PlayLink.h"
#include "game/models/BattleState.h"
#include "game/core/AnalyticsBridge.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/platform/ClientSettings.h"
#include "game/core/DebugLog.h"
#include "game/models/InboxModel.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceBundle.h"
#include "game/models/FlowLink.h"
#include "game/models/ExchangeModel.h"
#include "game/net/messages/lobby/BattleFactorTableRequest.h"
#include "game/net/messages/clan/ClanDailyActionRequest.h"
#include "game/net/messages/clan/ClanMemberDirectoryRequest.h"
#include "game/net/messages/clan/ClanResourceRequest.h"
#include "game/net/messages/lobby/ClientSwitchRequest.h"
#include "game/net/messages/lobby/EffectEndTimesRequest.h"
#include "game/net/messages/inbox/InboxClaimAllRequest.h"
#include "game/net/messages/inbox/InboxClaimRequest.h"
#include "game/net/messages/inbox/InboxCountsRequest.h"
#include "game/net/messages/inbox/InboxEntryClaimRequest.h"
#include "game/net/messages/inbox/InboxExpiryRequest.h"
#include "game/net/messages/inbox/InboxListRequest.h"
#include "game/net/messages/inbox/InboxMarkRequest.h"
#include "game/net/messages/inbox/InboxSendTextRequest.h"
#include "game/net/messages/lobby/LobbyEntryCheckRequest.h"
#include "game/net/messages/lobby/LobbyEntryDetailRequest.h"
#include "game/net/messages/lobby/LobbyFlagRequest.h"
#include "game/net/messages/lobby/LobbyFullStateRequest.h"
#include "game/net/messages/lobby/LobbyKindEntriesRequest.h"
#include "game/net/messages/lobby/LobbyKindListRequest.h"
#include "game/net/messages/lobby/LobbyOfferListRequest.h"
#include "game/net/messages/lobby/LobbyRewardClaimRequest.h"
#include "game/net/messages/lobby/LobbySelectionRequest.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"
#include "game/net/messages/lobby/LobbyStateRequest.h"
#include "game/net/messages/lobby/LobbySummaryRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AchievementService.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {

namespace {

constexpr CallTraits kLobbyCall{.urgent = true};
constexpr CallTraits kLobbyWaitingCall{.urgent = true, .waiting = true};

// The message boxes of the lobby, the clan offer and the inbox replies.
constexpr call::ResultBoxes<4> kCodeBoxes{{
    {-1, 3370, 3371},
    {-2, 3370, 3372},
    {-4, 3370, 3406},
    {-5, 3370, 3406},
}};
constexpr call::ResultBoxes<1> kInboxDeleteBoxes{{{-1, -1, 2490, MessageBoxStyle::Notice}}};
constexpr call::ResultBoxes<2> kClanOfferBoxes{
    {{-5, -1, 3288, MessageBoxStyle::Notice}, {-2, -1, 3285, MessageBoxStyle::Notice}}};

constexpr int32_t kBadgeWaitSeconds = 86400;

bool IsTroopPoolKind(std::string_view kind) { return kind == ProtocolKeys::kYesText; }
bool IsCommanderEntryKind(std::string_view kind) { return kind == ProtocolKeys::kLobbyCommanderKind; }

// The battle hub redraws its lobby pages in its steps of the lobby replies.

// A confirm the server did not take: touches come back, and the hub takes
// taps on its confirm button again (its step).
void LineupConfirmRefused(ServerRequest& message) {
  VeskerUI::SetTouchEnabled(true);
  ServerApi::RunScreenSteps("ConfirmLobbyLineup.Refused", message);
}

// A pick or an update reply: the picked list and the pool of the kind the
// request named, whatever lists the reply filled.
void TakeKindLists(const LobbySelectionUpdateRequest& reply) {
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  if (IsCommanderEntryKind(reply.kind)) {
    lobby.commanderList = reply.lists.commanderEntries;
    lobby.commanderPool = reply.lists.commanderPicks;
  } else {
    lobby.troopList = reply.lists.unitEntries;
    lobby.troopPool = reply.lists.unitPicks;
  }
}

// The analytics of one claimed lobby reward: an exchange catalogue item
// marks the exchange's new-reward notice; a currency key reports its gain.
void TrackLobbyReward(const LobbyDetailRecord& reward) {
  int32_t itemId = 0;
  int32_t amount = 0;
  const bool amountRead = engine::TryParseInt32(reward.text, amount);
  if (engine::TryParseInt32(reward.id, itemId)) {
    if (const auto row = GameDataRegistry::Instance().GetExchangeCatalogueRow(itemId)) {
      ExchangeModel::Instance().NoticeFlag = true;
      static constexpr std::string_view kLabels[] = {"lobby_item", "lobby_item_a", "lobby_item_b", "lobby_item_c"};
      const std::string_view label = row->type >= 1 && row->type <= 3 ? kLabels[row->type] : kLabels[0];
      AnalyticsBridge::TrackEvent("lobby_reward", label, "lobby", amount, std::string(label) + "_" + reward.id);
    }
  }
  static constexpr std::string_view kCurrencies[] = {ProtocolKeys::kWallet1, ProtocolKeys::kWallet2,
                                                     ProtocolKeys::kWallet3, ProtocolKeys::kPremium};
  for (std::string_view currency : kCurrencies) {
    if (reward.id != currency) continue;
    if (amountRead && amount > 0) AnalyticsBridge::TrackEvent("lobby_reward", currency, currency, amount, {});
    return;
  }
}

}  // namespace

// ---- the feature lobby ----

void ServerApi::RequestLobbySchedule() {
  ServerCall<"RequestLobbySchedule", LobbySummaryRequest, kLobbyCall,
             call::Reply<call::Apply<&detail::OnLobbySchedule>>>::Send();
}

void ServerApi::detail::OnLobbySchedule(LobbySummaryRequest& message) {
  FeatureLobbyModel::Instance().ApplySummary(message);
  RunScreenSteps("RequestLobbySchedule", message);
}

void ServerApi::RequestLobbyState(int32_t detail) {
  ServerCall<"RequestLobbyState", LobbyFullStateRequest, kLobbyWaitingCall,
             call::Reply<call::Apply<&detail::OnLobbyState>>>::Send([&](auto& m) { m.mode = detail; });
}

void ServerApi::detail::OnLobbyState(LobbyFullStateRequest& message) {
  // The picks go first, also when the lobby turns out to be closed.
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  lobby.ClearEntryLists();
  lobby.ApplyFullState(message);
}

void ServerApi::RerollLobbyPool(std::string_view kind) {
  ServerCall<"RerollLobbyPool", LobbyKindListRequest, kLobbyWaitingCall,
             call::Reply<call::Apply<&detail::OnLobbyRerolled>>>::Send(
      [&](auto& m) { m.kindText = std::string(kind); });
}

void ServerApi::detail::OnLobbyRerolled(LobbyKindListRequest& message) {
  // The pool of the kind asked for: a reply without troops leaves the
  // commander pool alone when troops were asked for.
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  const bool troops = IsTroopPoolKind(message.kindText);
  if (troops) {
    lobby.troopPool = std::move(message.troopOffers);
  } else {
    lobby.commanderPool = std::move(message.commanderOffers);
  }
  ResourceOps::SpendPremium(message.premiumSpent);
  lobby.SetChoice(message.kindText, message.kindCounter);
  RunScreenSteps("RerollLobbyPool", message);
  AnalyticsBridge::TrackEvent("lobby_reroll", troops ? "troops" : "commanders", "premium", message.premiumSpent,
                              troops ? "lobby_reroll_troops" : "lobby_reroll_commanders");
}

void ServerApi::PickLobbyEntry(std::string_view kind, int32_t entryId) {
  ServerCall<"PickLobbyEntry", LobbyKindEntriesRequest, kLobbyWaitingCall,
             call::Reply<call::Apply<&detail::OnLobbyPicked>>>::Send([&](auto& m) {
    m.kind = std::string(kind);
    m.selectText = std::to_string(entryId);
  });
}

void ServerApi::detail::OnLobbyPicked(LobbyKindEntriesRequest& message) {
  TakeKindLists(message);
  if (message.number != 1) return;
  RunScreenSteps("PickLobbyEntry", message);
}

void ServerApi::UpdateLobbyEntry(std::string_view kind, const std::string& entryText) {
  ServerCall<"UpdateLobbyEntry", LobbySelectionUpdateRequest, kLobbyWaitingCall,
             call::Reply<call::Apply<&detail::OnLobbyUpdated>>>::Send([&](auto& m) {
    m.kind = std::string(kind);
    m.entryId = entryText;
  });
}

void ServerApi::detail::OnLobbyUpdated(LobbySelectionUpdateRequest& message) {
  TakeKindLists(message);
  RunScreenSteps("UpdateLobbyEntry", message);
}

void ServerApi::ConfirmLobbyLineup() {
  auto message = ServerCall<"ConfirmLobbyLineup", LobbyFlagRequest, kLobbyWaitingCall,
                            call::Reply<call::Apply<&detail::OnLobbyLineupConfirmed>>>::Send();
  // The confirm click switched the touch routing off: a dropped reply
  // (error or timeout) must give it back as a refusal does.
  if (message) AddFailureStep(*message, &LineupConfirmRefused);
}

void ServerApi::detail::OnLobbyLineupConfirmed(LobbyFlagRequest& message) {
  if (message.resultValue != 1) {
    LineupConfirmRefused(message);
    return;
  }
  RunScreenSteps("ConfirmLobbyLineup", message);
}

void ServerApi::ClaimLobbyReward(int32_t rewardId) {
  ServerCall<"ClaimLobbyReward", LobbyEntryDetailRequest, kLobbyWaitingCall,
             call::Reply<call::Apply<&detail::OnLobbyRewardClaimed>>>::Send([&](auto& m) { m.id = rewardId; });
}

void ServerApi::detail::OnLobbyRewardClaimed(LobbyEntryDetailRequest& message) {
  PlayLink::RequestKeyedLists();
  if (message.details.empty()) return;
  std::vector<std::string> keys;
  std::vector<std::string> amounts;
  for (const LobbyDetailRecord& reward : message.details) {
    keys.push_back(reward.id);
    amounts.push_back(reward.text);
    TrackLobbyReward(reward);
  }
  RunScreenSteps("ClaimLobbyReward", message);
}

void ServerApi::ResetLobby() {
  ServerCall<"ResetLobby", LobbyStateRequest, kLobbyWaitingCall,
             call::Reply<call::Apply<&detail::OnLobbyReset>>>::Send();
}

void ServerApi::detail::OnLobbyReset(LobbyStateRequest& message) { FeatureLobbyModel::Instance().ApplyState(message); }

void ServerApi::RequestLobbyJoinState() {
  ServerCall<"RequestLobbyJoinState", LobbyEntryCheckRequest, kLobbyCall,
             call::Reply<call::WaitEnd, call::Apply<&detail::OnLobbyJoinState>>>::Send();
}

void ServerApi::detail::OnLobbyJoinState(LobbyEntryCheckRequest& message) {
  FeatureLobbyModel::Instance().OnStatusResult(message.resultValue);
}

void ServerApi::StartLobbyStage() {
  ServerCall<"StartLobbyStage", LobbySelectionRequest, kLobbyWaitingCall,
             call::Reply<call::Apply<&detail::OnLobbyStageStarted>>>::Send();
}

void ServerApi::detail::OnLobbyStageStarted(LobbySelectionRequest& message) {
  FeatureLobbyModel::Instance().ApplySelection(message);
  RunScreenSteps("StartLobbyStage", message);
}

// ---- event times, clan entries, the server feature switch, placements ----

namespace {

// An end time the reply left out keeps the flow's value; a refused reply
// still sets those it read before it went wrong.
void OnEventTimes(EffectEndTimesRequest& reply) {
  FlowLink& flow = FlowLink::Get();
  if (reply.effectEnd1) flow.SetPointsEventEnd(*reply.effectEnd1);
  if (reply.effectEnd2) flow.SetEventEnd2(*reply.effectEnd2);
  if (reply.effectEnd3) flow.SetEventEnd3(*reply.effectEnd3);
}

}  // namespace

void ServerApi::RequestEventTimes() {
  auto message =
      ServerCall<"RequestEventTimes", EffectEndTimesRequest, kLobbyCall, call::Reply<call::Apply<&OnEventTimes>>>::Send();
  ApplyWhenRefused(*message, &OnEventTimes);
}

namespace {

// The reply's offers become the clan model's timed entries; an offer not
// seen before is marked in the preferences, and the entry ids start again.
// A reply refused part-way leaves the offers it read before it went wrong.
void OnClanEntries(LobbyOfferListRequest& reply) {
  if (!reply.offers) return;
  ClanModel& clan = ClanModel::Instance();
  clan.timedEntries.clear();
  for (const LobbyOffer& offer : *reply.offers) {
    clan.timedEntries.push_back(
        {offer.id, offer.offerId, offer.nickname, offer.endTime, offer.premiumPrice, offer.ratio});
    const std::string seenKey = std::string(ProtocolKeys::kLobbyOffer) + std::to_string(offer.offerId);
    if (!engine::PlayerPrefs::HasKey(seenKey)) {
      engine::PlayerPrefs::SetString(seenKey, ProtocolKeys::kLobbyUnitKind);
      clan.timedEntryIds.clear();
    }
  }
}

// The reply's reward (empty unless granted, and for a reply refused after its
// reading began) is the clan's current reward.
void TakeClanEntryReward(LobbyRewardClaimRequest& reply) {
  if (!reply.rewardRead) return;
  RewardBundle reward;
  std::copy(reply.rewardAmounts.begin(), reply.rewardAmounts.end(), reward.amounts);
  for (const LobbyRewardItem& item : reply.rewardItems) reward.items.push_back({item.itemId, item.amount});
  ClanModel::Instance().clanExtraRecord = std::move(reward);
}

}  // namespace

void ServerApi::RequestClanGifts() {
  auto message = ServerCall<"RequestClanGifts", LobbyOfferListRequest, kLobbyCall,
                            call::Reply<call::Apply<&OnClanEntries>,
                                        call::ScreenSteps<"RequestClanGifts">>>::Send();
  ApplyWhenRefused(*message, &OnClanEntries);
}

void ServerApi::ClaimClanGift(int32_t entryId, int32_t value, int32_t flag) {
  auto message = ServerCall<"ClaimClanGift", LobbyRewardClaimRequest, kLobbyCall,
                            call::Reply<call::Apply<&detail::OnClanEntryAnswered>>>::Send([&](auto& m) {
    m.entryId = entryId;
    m.entryValue = value;
    m.answerFlag = flag;
  });
  ApplyWhenRefused(*message, &TakeClanEntryReward);
}

void ServerApi::detail::OnClanEntryAnswered(LobbyRewardClaimRequest& message) {
  TakeClanEntryReward(message);
  // A discard took its gift off the list when it was sent, and brings no
  // reward: only a claim's reply is presented, with the wallet it read.
  if (message.result != 0 || message.answerFlag != 0 || !message.rewardRead) return;
  RunScreenSteps("ClaimClanGift", message);
}

void ServerApi::RequestFeatureSwitch() {
  ServerCall<"RequestFeatureSwitch", ClientSwitchRequest, kLobbyCall,
             call::Reply<call::Apply<&detail::OnFeatureSwitch>>>::Send();
}

void ServerApi::detail::OnFeatureSwitch(ClientSwitchRequest& message) {
  int32_t value = 0;
  ClientSettings::Instance().serverFeatureEnabled =
      message.switchText && engine::TryParseInt32(*message.switchText, value) && value == 1;
}

namespace {

// The factor table merged into the battle's: a reply that did not read
// wholly, or one naming an id the table holds, leaves it empty, so the
// battle asks again rather than keep part of it.
void ApplyFactorTable(BattleFactorTableRequest& message) {
  auto& table = BattleState::Instance().FactorTable;
  if (message.refused) {
    table.clear();
    return;
  }
  if (!message.entries) return;
  for (const auto& [id, entry] : *message.entries) {
    if (!table.try_emplace(id, entry).second) {
      table.clear();
      return;
    }
  }
}

}  // namespace

void ServerApi::RequestPlacementValues() {
  auto message = ServerCall<"RequestPlacementValues", BattleFactorTableRequest, kLobbyCall,
                            call::Reply<call::Apply<&ApplyFactorTable>>>::Send();
  ApplyWhenRefused(*message, &ApplyFactorTable);
}

// ---- clan badge and member offers ----

void ServerApi::SetClanBadge(int32_t badge) {
  ServerCall<"SetClanBadge", ClanDailyActionRequest, kLobbyCall, call::Reply<call::Apply<&detail::OnClanBadgeSet>>>::Send(
      [&](auto& m) { m.choice = badge; });
}

void ServerApi::detail::OnClanBadgeSet(ClanDailyActionRequest& message) {
  if (message.result != 1) {
    DebugLog::Warning("ServerApi: the clan badge was not accepted (" + std::to_string(message.result) + ")");
    return;
  }
  ClanModel& clan = ClanModel::Instance();
  clan.dailyCooldownSeconds = kBadgeWaitSeconds;
  clan.dailyCooldownStamp = engine::Time::realtimeSinceStartup();
}

void ServerApi::SendClanMemberData(const std::string& key) {
  auto message = ServerCall<"SendClanMemberData", ClanMemberDirectoryRequest, kLobbyCall,
                            call::Reply<call::Apply<&detail::ApplyClanMemberDirectory>, call::Apply<&detail::OnClanMemberData>>>::Send(
      [&](auto& m) {
        m.text = key;
        m.ownUserId = AccountSession::Instance().GetUserId();
      });
  ApplyWhenRefused(*message, &detail::ApplyClanMemberDirectory);
}

void ServerApi::detail::ApplyClanMemberDirectory(ClanMemberDirectoryRequest& message) {
  if (!message.directoryNumber) return;
  ClanModel& clan = ClanModel::Instance();
  clan.SetDirectoryNumber(*message.directoryNumber);
  clan.ClearMemberDirectory();
  for (const auto& [memberId, text] : message.members) clan.AddMemberDirectoryEntry(memberId, text);
}

void ServerApi::detail::OnClanMemberData(ClanMemberDirectoryRequest& message) {
  // The member rows were refilled first when the result is 1.
  // Without a text the clan window's squad board redraws; with one, the
  // resource request window opens on it (their steps).
  if (message.result != 1) return;
  RunScreenSteps("SendClanMemberData", message);
}

void ServerApi::BuyClanOffer(const std::string& memberKey, const std::string& resourceKind) {
  ServerCall<"BuyClanOffer", ClanResourceRequest, kLobbyCall,
             call::Reply<call::Apply<&detail::OnClanOfferBought>,
                         call::MessageBox<kClanOfferBoxes, &ClanResourceRequest::resourceStatus>>>::Send([&](auto& m) {
    m.userId = memberKey;
    m.resourceTypeText = resourceKind;
  });
}

void ServerApi::detail::OnClanOfferBought(ClanResourceRequest& message) {
  if (message.resourceStatus != 1) return;
  // The wallet's own amount stands for one the reply left out, so a server
  // amount is never replaced by a local one; a reply without any, or with
  // one that is not a number, keeps the wallet.
  const std::optional<std::string>* texts[3] = {&message.resourceText1, &message.resourceText2,
                                                &message.resourceText3};
  const ResourceBundle& wallet = PlayerWallet::GetWallet();
  const int32_t own[3] = {wallet.GetResource1(), wallet.GetResource2(), wallet.GetResource3()};
  int32_t amounts[3] = {};
  bool read = message.resourceText1 || message.resourceText2 || message.resourceText3;
  for (int i = 0; i < 3; ++i) {
    if (!*texts[i]) {
      amounts[i] = own[i];
    } else if (!engine::TryParseInt32(**texts[i], amounts[i])) {
      read = false;
    }
  }
  if (read) {
    PlayerWallet::SetResources(amounts[0], amounts[1], amounts[2], wallet.GetPremium());
  } else if (message.resourceText1 || message.resourceText2 || message.resourceText3) {
    DebugLog::Warning("ServerApi: a clan offer reply's amounts are not numbers");
  }
  SendClanMemberData(std::string());
  int32_t kind = 0;
  if (!engine::TryParseInt32(message.resourceTypeText, kind) || kind < 1 || kind > 3) return;
  static constexpr int32_t kAchievementOfKind[] = {0, 51, 52, 53};
  AchievementService::Instance().ReportEvent(kAchievementOfKind[kind], 0, 1);
}

// ---- the inbox ----

namespace {

// The reply's entries replace both lists; a reply refused part-way leaves
// those it read before it went wrong.
void TakeInboxEntries(InboxListRequest& reply) {
  if (!reply.entries) return;
  InboxModel& inbox = InboxModel::Instance();
  inbox.CurrentMessages.clear();
  inbox.AllMessages = *reply.entries;
}

}  // namespace

ServerApi::LobbyCallState& ServerApi::LobbyCalls() {
  static LobbyCallState state;
  return state;
}

void ServerApi::RequestInbox() {
  LobbyCalls().inboxPurgeSent = false;
  detail::SendInboxRequest();
}

void ServerApi::detail::SendInboxRequest() {
  auto message = ServerCall<"RequestInbox", InboxListRequest, kLobbyCall, call::Reply<call::Apply<&detail::OnInbox>>>::Send();
  ApplyWhenRefused(*message, &TakeInboxEntries);
}

void ServerApi::detail::OnInbox(InboxListRequest& message) {
  TakeInboxEntries(message);
  // One purge per opening: a server whose clock runs ahead would otherwise
  // report the same entries expired after every purge.
  if (message.expired && !LobbyCalls().inboxPurgeSent) {
    LobbyCalls().inboxPurgeSent = true;
    PurgeExpiredInbox();
    return;
  }
  // The inbox opens on the list (its step).
  RunScreenSteps("RequestInbox", message);
}

void ServerApi::PurgeExpiredInbox() {
  ServerCall<"PurgeExpiredInbox", InboxExpiryRequest, kLobbyCall,
             call::Reply<call::Chain<&detail::SendInboxRequest>>>::Send();
}

void ServerApi::MarkInboxEntryRead(int32_t entryId) {
  ServerCall<"MarkInboxEntryRead", InboxMarkRequest, kLobbyCall,
             call::Reply<call::ScreenSteps<"MarkInboxEntryRead">>>::Send(
      [&](auto& m) { m.inboxEntryId = entryId; });
}

void ServerApi::DeleteInboxEntry(int32_t entryId) {
  ServerCall<"DeleteInboxEntry", InboxEntryClaimRequest, kLobbyWaitingCall,
             call::Reply<call::MessageBox<kInboxDeleteBoxes, &InboxEntryClaimRequest::result>,
                         call::ScreenSteps<"DeleteInboxEntry">>>::Send([&](auto& m) { m.entryId = entryId; });
}

void ServerApi::RequestInboxCounts() {
  ServerCall<"RequestInboxCounts", InboxCountsRequest, kLobbyCall,
             call::Reply<call::Apply<&detail::OnInboxCounts>>>::Send();
}

void ServerApi::detail::OnInboxCounts(InboxCountsRequest& message) {
  InboxModel& inbox = InboxModel::Instance();
  inbox.NewCount = message.newCount;
  inbox.SecondCount = message.secondCount;
}

void ServerApi::ClaimInboxEntry(int32_t entryId) {
  ServerCall<"ClaimInboxEntry", InboxClaimRequest, kLobbyWaitingCall,
             call::Reply<call::ScreenSteps<"ClaimInboxEntry">, call::Chain<&PlayerData::RequestData>>>::Send(
      [&](auto& m) { m.entryId = entryId; });
}

void ServerApi::ClaimAllInbox() {
  ServerCall<"ClaimAllInbox", InboxClaimAllRequest, kLobbyWaitingCall,
             call::Reply<call::ScreenSteps<"ClaimAllInbox">,
                         call::Chain<&PlayerData::RequestData>>>::Send();
}

void ServerApi::SubmitCode(const JsonData& target, const std::string& text) {
  ServerCall<"SubmitCode", InboxSendTextRequest, kLobbyWaitingCall,
             call::Reply<call::MessageBox<kCodeBoxes, &InboxSendTextRequest::status>>>::Send(
      [&](auto& m) {
        m.target = target;
        m.text = text;
      });
}

}  // namespace game
