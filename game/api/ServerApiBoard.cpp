// The server calls of the entry board's actions, of the clan war's claims,
// lineup and attack, and of the rank's timed pass; their siblings of the same
// groups stand in ServerApi.cpp. Every one is a declaration on the call
// pattern; a reply step with logic of its own is a small function beside it.
//
// A reply changes the models; the open window it concerns takes the change
// through the screen step it registered, and a closed one reads the models
// when it opens.

#include <algorithm>
#include <array>
#include <map>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/api/ServerApi.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerCall.h"
#include "game/models/ClanWarModel.h"
#include "game/platform/PlayLink.h"
#include "game/core/EnumCode.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/rows/EntryLevelRow.h"
#include "game/models/FlowLink.h"
#include "game/models/PlayerStateModel.h"
#include "game/net/messages/board/BoardState.h"
#include "game/net/messages/board/BoardBattleEndRequest.h"
#include "game/net/messages/board/BoardMemberListRequest.h"
#include "game/net/messages/board/BoardSidesRequest.h"
#include "game/net/messages/board/ChallengeCommanderRequest.h"
#include "game/net/messages/clan_war/ClanWarAttackCheckRequest.h"
#include "game/net/messages/clan_war/ClanWarBoostPurchaseRequest.h"
#include "game/net/messages/clan_war/ClanWarBoostStatusRequest.h"
#include "game/net/messages/clan_war/ClanWarEntryStatusRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupChangeRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupEntryRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupValuesRequest.h"
#include "game/net/messages/clan_war/ClanWarRewardClaimRequest.h"
#include "game/net/messages/clan_war/ClanWarSidesRequest.h"
#include "game/net/messages/board/EntryAssignRequest.h"
#include "game/net/messages/board/EntryChallengeRequest.h"
#include "game/net/messages/rank/RankTimedEffectBuyRequest.h"
#include "game/platform/AchievementService.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

constexpr CallTraits kBoardCall{.urgent = true};
constexpr CallTraits kBoardWaitingCall{.urgent = true, .waiting = true};

PlayerStateModel& Board() { return PlayerStateModel::Instance(); }

// The box of a refusal the call's table lists, its button running `closed`
// where the call has a step for it; false for any other result.
template <size_t N>
bool ShowRefusal(const call::ResultBoxes<N>& table, int32_t result, const UiEventHandler& closed = {}) {
  for (const call::ResultBox& line : table) {
    if (line.result != result) continue;
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, line.titleId, line.textId, closed);
    return true;
  }
  return false;
}

// ---- entry board actions ----

void OnBoardBattleEnded(ServerRequest&) { FlowLink::Get().EndBattleEarly(); }

// The board's detail view is not shown without the board window, so a
// refused commit only drops the choice outside the battle phase.
void OnCommitRefusedClosed() {
  if (Board().state != BoardState::Battle) Board().commitEntryId = -1;
}

void OnSingleCommitRefusedClosed() {
  if (Board().state != BoardState::Battle) Board().singleEntryId = -1;
}

constexpr call::ResultBoxes<8> kCommitRefusals{{{-1, 3221, 3231},
                                                {-2, 3221, 3227},
                                                {-3, 3221, 3228},
                                                {-4, 3221, 3231},
                                                {-5, 3221, 3232},
                                                {-6, 3221, 3233},
                                                {-7, 3221, 3236},
                                                {-8, 3221, 3233}}};

void OnEntryCommandersCommitted(EntryAssignRequest& reply) {
  ServerApi::HideWaitIndicator();
  if (reply.resultCode != 0) return;
  // A commit taken is finished by the board window, which asks for the
  // slot contents again.
  if (ShowRefusal(kCommitRefusals, reply.status, [](const UiEvent&) { OnCommitRefusedClosed(); })) return;
  ServerApi::RunScreenSteps("CommitEntryCommanders", reply);
}

constexpr call::ResultBoxes<12> kOpenRefusals{{{-1, 3221, 3239},
                                               {-2, 3221, 3265},
                                               {-3, 3221, 3226},
                                               {-4, 3221, 3241},
                                               {-5, 3221, 3264},
                                               {-6, 3221, 3264},
                                               {-7, 3221, 3232},
                                               {-8, 3221, 592},
                                               {-9, 3221, 3267},
                                               {-10, 3221, 3262},
                                               {-11, 3221, 3266},
                                               {-12, 3221, 3242}}};
// Status 2: the entry was opened free of charge.
constexpr int32_t kOpenedFree = 2;
constexpr int32_t kSingleEntryEvent = 50;

void OnSingleEntryOpened(EntryChallengeRequest& reply) {
  if (reply.resultCode != 0) return;
  if (ShowRefusal(kOpenRefusals, reply.status)) return;
  PlayerStateModel& m = Board();
  m.singleEntryId = reply.entryId;
  ServerApi::RunScreenSteps("OpenSingleEntry", reply);
  if (reply.status == kOpenedFree) return;
  // An entry the board does not hold has no price to take.
  if (m.FindEntry(reply.entryId) != nullptr) {
    if (const auto row = m.GetEntryRow(reply.entryId)) ResourceOps::SpendPremium(row->column14);
  }
  AchievementService& achievements = AchievementService::Instance();
  achievements.MapEvent(kSingleEntryEvent, 0, 1);
  achievements.Flush();
}

constexpr call::ResultBoxes<6> kSingleCommitRefusals{
    {{-1, 3221, 3265}, {-2, 3221, 3264}, {-3, 3221, 3247}, {-4, 3221, 3247}, {-5, 3221, 3267}, {-6, 3221, 3241}}};

void OnSingleCommanderCommitted(ChallengeCommanderRequest& reply) {
  ServerApi::HideWaitIndicator();
  if (reply.resultCode != 0) return;
  if (ShowRefusal(kSingleCommitRefusals, reply.status, [](const UiEvent&) { OnSingleCommitRefusedClosed(); })) return;
  if (Board().state == BoardState::Battle) ServerApi::RunScreenSteps("CommitSingleCommander", reply);
}

constexpr call::ResultBoxes<2> kResultsRefusals{{{-2, 3221, 3251}, {-1, 3221, 2568}}};
constexpr int32_t kResultsShown = 1;

void OnBoardResults(BoardMemberListRequest& reply) {
  if (reply.resultCode != 0) return;
  if (ShowRefusal(kResultsRefusals, reply.status) || reply.status != kResultsShown) return;
  // The standings window takes the screen with the results.
  ServerApi::RunScreenSteps("RequestBoardResults", reply);
}

// The standings window opens on the sides' scores, names, counts and
// icons, their members and their items.
void OnBoardStandings(BoardSidesRequest& reply) {
  if (reply.resultCode != 0) return;
  ServerApi::RunScreenSteps("RequestBoardStandings", reply);
}

// ---- clan war ----

void OnClanWarClaim(ClanWarBoostPurchaseRequest& m) {
  if (m.result == 1) {
    PlayerData::SetCounterPoints(m.counterPoints);
    PlayerWallet::SetPremiumResource(m.premiumAmount);
  }
  ServerApi::RunScreenSteps("ClaimClanWarReward", m);
}


void OnClanWarWallet(ClanWarRewardClaimRequest& m) {
  PlayerData::SetCounterPoints(m.counterPoints);
  PlayerData::SetCappedPoints(m.cappedPoints);
  PlayerWallet::SetResources(m.walletAmount1, m.walletAmount2, m.walletAmount3, m.premiumAmount);
  PlayerWallet::SetCappedPoints(m.cappedPoints);
  PlayLink::RequestKeyedLists();
}

// A change the server took: the member's units used and commanders used (the
// first and third lineup values; the second is its units maximum).
constexpr int32_t kLineupChangeTaken = 1;
constexpr int32_t kLineupChangeRefused = 0;

void OnWarLineupEntry(ClanWarLineupChangeRequest& m) {
  if (m.changeResult == kLineupChangeTaken) {
    if (const auto participant = ClanWarModel::Instance().FindParticipant(m.targetUserId)) {
      participant->lineupValue3 = m.lineupValue3;
      participant->lineupValue1 = m.lineupValue1;
    }
  } else if (m.changeResult == kLineupChangeRefused) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, 2, 136);
  }
  ServerApi::RunScreenSteps("SetWarLineupEntry", m);
}

// Every participant's lineup values the reply gave, in reply order.
void ApplyWarLineupValues(ClanWarLineupValuesRequest& m) {
  const ClanWarModel& model = ClanWarModel::Instance();
  for (const ClanWarLineupValues& values : m.lineups) {
    const std::shared_ptr<ClanWarParticipant> participant = model.FindParticipant(values.userId);
    if (!participant) continue;
    if (values.lineupValue1) participant->lineupValue1 = *values.lineupValue1;
    if (values.lineupValue2) participant->lineupValue2 = *values.lineupValue2;
    if (values.lineupValue3) participant->lineupValue3 = *values.lineupValue3;
    if (values.lineupValue4) participant->lineupValue4 = *values.lineupValue4;
  }
}

void OnWarAttack(ClanWarAttackCheckRequest& m) {
  ServerApi::HideWaitIndicator();
  if (m.result == 1) {
    ServerApi::RunScreenSteps("RequestWarAttack", m);
    FlowLink::Get().StartClanWarBattle();
    return;
  }
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, LocalizedStringTable::Instance().GetText(4517),
                                          FlowLink::Get().ChosenOpponentText(4678));
  ServerApi::RunScreenSteps("RequestWarAttack", m);
}

// ---- the rank's timed pass ----

void OnTimedPassReported(RankTimedEffectBuyRequest& m) {
  // Against the wallet as it stands now, resource 3 kept.
  ServerApi::ApplyWallet(WalletRule::CheckKeepThird, AmountsOf(PlayerWallet::GetWallet()),
                         {m.wallet1, m.wallet2, m.wallet3, m.walletPremium});
  // Server seconds kept in 32 bits, as the rank status stores them.
  PlayerData::SetTimedPassEnd(static_cast<int32_t>(
      std::clamp<int64_t>(m.effectEndTime, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}

}  // namespace

void ServerApi::detail::HideWaitOnDrop(ServerRequest& message) {
  AddFailureStep(message, [](ServerRequest&) { HideWaitIndicator(); });
}

void ServerApi::EndBoardBattle(int32_t entryId) {
  ServerCall<"EndBoardBattle", BoardBattleEndRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnBoardBattleEnded>>>::Send([entryId](auto& m) { m.entryId = entryId; });
}

void ServerApi::CommitEntryCommanders(const std::vector<int32_t>& commanderIds) {
  auto message = ServerCall<"CommitEntryCommanders", EntryAssignRequest, kBoardCall,
                            call::Reply<call::Apply<&OnEntryCommandersCommitted>>>::Send([&](auto& m) {
    m.commanderIds = commanderIds;
    m.entryId = Board().commitEntryId;
  });
  detail::HideWaitOnDrop(*message);
}

void ServerApi::OpenSingleEntry(int32_t entryId) {
  ServerCall<"OpenSingleEntry", EntryChallengeRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnSingleEntryOpened>>>::Send([entryId](auto& m) { m.entryId = entryId; });
}

void ServerApi::CommitSingleCommander(int32_t entryId, int32_t commanderId) {
  auto message = ServerCall<"CommitSingleCommander", ChallengeCommanderRequest, kBoardCall,
                            call::Reply<call::Apply<&OnSingleCommanderCommitted>>>::Send([&](auto& m) {
    m.entryId = entryId;
    m.commanderId = commanderId;
  });
  detail::HideWaitOnDrop(*message);
}

void ServerApi::RequestBoardStandings(bool show) {
  ServerCall<"RequestBoardStandings", BoardSidesRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnBoardStandings>>>::Send([show](auto& m) { m.viewKind = show ? 1 : 0; });
}

void ServerApi::RequestBoardResults(bool show) {
  ServerCall<"RequestBoardResults", BoardMemberListRequest, kBoardWaitingCall,
             call::Reply<call::Apply<&OnBoardResults>>>::Send([show](auto& m) { m.viewKind = show ? 1 : 0; });
}

void ServerApi::OpenClanWarRoom() {
  auto message = ServerCall<"OpenClanWarRoom", ClanWarEntryStatusRequest, CallTraits{},
                            call::Reply<call::Apply<&detail::ApplyClanWarRoom>, call::ScreenSteps<"OpenClanWarRoom">, call::WaitEnd>>::Send();
  detail::HideWaitOnDrop(*message);
}

namespace {

// The models take the overview as the refresh's reply does; then the open
// launcher redraws its clan war tile, and a closed one opens (the heads-up
// display's button sends this request alone while a war runs, and the
// launcher is kept, so a closed launcher must open again).
void OnClanWarOverviewForLauncher(ClanWarSidesRequest& message) {
  ServerApi::detail::ApplyClanWarOverview(message);
  ServerApi::RunScreenSteps("RequestClanWarOverview", message);
}

}  // namespace

void ServerApi::RequestClanWarOverview() {
  ServerCall<"RequestClanWarOverview", ClanWarSidesRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarOverviewForLauncher>>>::Send();
}

void ServerApi::RequestClanWarScores() {
  // Only the war overview shows the scores.
  ServerCall<"RequestClanWarScores", ClanWarBoostStatusRequest, CallTraits{},
             call::Reply<call::ScreenSteps<"RequestClanWarScores">>>::Send();
}

void ServerApi::ClaimClanWarReward(int32_t a, int32_t b, int32_t c) {
  // b goes first, then a (the offer: 1 the first, 2 the second), then c.
  ServerCall<"ClaimClanWarReward", ClanWarBoostPurchaseRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarClaim>>>::Send([&](auto& m) {
    m.kind = b;
    m.offerFlag = a == 1;
    m.offerValue = c;
  });
}

void ServerApi::RequestClanWarWallet() {
  ServerCall<"RequestClanWarWallet", ClanWarRewardClaimRequest, CallTraits{},
             call::Reply<call::Apply<&OnClanWarWallet>>>::Send();
}

void ServerApi::SetWarLineupEntry(const std::string& userId, int32_t kind, const std::string& itemId) {
  auto message = ServerCall<"SetWarLineupEntry", ClanWarLineupChangeRequest, CallTraits{},
                            call::Reply<call::Apply<&OnWarLineupEntry>>>::Send([&](auto& m) {
    m.targetUserId = userId;
    m.isCommander = kind != 0;
    m.itemId = itemId;
  });
  // A refusal or a drop still ends the wait a commander send holds.
  if (message) {
    AddFailureStep(*message, [](ServerRequest& failed) { RunScreenSteps("SetWarLineupEntry.Failed", failed); });
  }
}

void ServerApi::RequestWarLineup() {
  // The lineup values go into the war model's participants, also those of a
  // reply refused part-way.
  auto message = ServerCall<"RequestWarLineup", ClanWarLineupValuesRequest, CallTraits{},
                            call::Reply<call::Apply<&ApplyWarLineupValues>, call::ScreenSteps<"RequestWarLineup">>>::Send(
      [](auto& m) { m.participantIds = ClanWarModel::Instance().GetParticipantIds(); });
  ApplyWhenRefused(*message, &ApplyWarLineupValues);
  AddFailureStep(*message, [](ServerRequest& failed) { RunScreenSteps("RequestWarLineup.Failed", failed); });
}

void ServerApi::RequestWarLineupDetail(const std::string& userId) {
  // Only the unit selection window takes the detail; closed, only the models
  // change.
  auto message = ServerCall<"RequestWarLineupDetail", ClanWarLineupRequest, CallTraits{},
                            call::Reply<call::Apply<&ApplyWarLineup>, call::ScreenSteps<"RequestWarLineupDetail">>>::Send(
      [&](auto& m) { m.targetUserId = userId; });
  ApplyWhenRefused(*message, &ApplyWarLineup);
  // A refusal or a drop still ends the window's wait.
  AddFailureStep(*message, [](ServerRequest& failed) { RunScreenSteps("RequestWarLineupDetail.Failed", failed); });
}

void ServerApi::ClearWarLineupEntry(int32_t kind, const std::string& entryText) {
  auto message = ServerCall<"ClearWarLineupEntry", ClanWarLineupEntryRequest, CallTraits{},
                            call::Reply<call::ScreenSteps<"ClearWarLineupEntry">>>::Send([&](auto& m) {
    m.kind = kind;
    m.entryText = entryText;
  });
  // Refused or lost: no count changes; the war base is asked for again.
  AddFailureStep(*message, [](ServerRequest& failed) { RunScreenSteps("ClearWarLineupEntry.Failed", failed); });
}

void ServerApi::RequestWarAttack(const std::string& opponentId) {
  auto message =
      ServerCall<"RequestWarAttack", ClanWarAttackCheckRequest, CallTraits{},
                 call::Reply<call::Apply<&OnWarAttack>>>::Send([&](auto& m) { m.targetUserId = opponentId; });
  detail::HideWaitOnDrop(*message);
}

void ServerApi::ReportTimedPassPurchase(int32_t passRowId) {
  ServerCall<"ReportTimedPassPurchase", RankTimedEffectBuyRequest, CallTraits{.urgent = true},
             call::Reply<call::Apply<&OnTimedPassReported>>>::Send([&](auto& m) { m.effectId = passRowId; });
}

}  // namespace game
