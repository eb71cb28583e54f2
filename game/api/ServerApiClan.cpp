// The clan's server calls: membership and administration, information,
// squads and donations; with them the timed entries, unit production, unit
// levels and the commander roster, commander points in battle, named values
// and the battle log, squad data and the account web service.

#include "game/api/ServerApi.h"

#include <algorithm>
#include <string>

#include "engine/log/Debug.h"
#include "engine/math/Convert.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/platform/PlayLink.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerCall.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/models/SquadSet.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/DebugLog.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/FlowLink.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/TimedEntryRegistry.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/ClanStatusTexts.h"
#include "game/net/NamedValueNames.h"
#include "game/net/ReplyReader.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/items/AccountFlagsRequest.h"
#include "game/net/messages/battles/BattleLogEntryRequest.h"
#include "game/net/messages/lobby/ClanChatPostRequest.h"
#include "game/net/messages/clan/ClanCreateRequest.h"
#include "game/net/messages/clan/ClanEditRequest.h"
#include "game/net/messages/clan/ClanInfoRequest.h"
#include "game/net/messages/clan/ClanJoinRequest.h"
#include "game/net/messages/clan/ClanLeaveRequest.h"
#include "game/net/messages/clan/ClanMemberActionRequest.h"
#include "game/net/messages/clan/ClanMemberChangeRequest.h"
#include "game/net/messages/clan/ClanMemberMarkRequest.h"
#include "game/net/messages/clan/ClanMemberUpdateRequest.h"
#include "game/net/messages/clan/ClanMemberValuesRequest.h"
#include "game/net/messages/clan/ClanNamedNoteAltRequest.h"
#include "game/net/messages/clan/ClanNamedNoteRequest.h"
#include "game/net/messages/clan/ClanNicknameRequest.h"
#include "game/net/messages/clan/ClanPaidActionRequest.h"
#include "game/net/messages/clan/ClanPendingAnswerRequest.h"
#include "game/net/messages/clan/ClanPendingEntryRequest.h"
#include "game/net/messages/clan/ClanPendingListRequest.h"
#include "game/net/messages/clan/ClanPlainRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryAnswerRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryDropRequest.h"
#include "game/net/messages/clan/ClanPlayerEntryListRequest.h"
#include "game/net/messages/clan/ClanSearchRequest.h"
#include "game/net/messages/clan/ClanSquadListRequest.h"
#include "game/net/messages/lobby/ClanTextPostRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"
#include "game/net/messages/commanders/CommanderAddRequest.h"
#include "game/net/messages/commanders/CommanderCounterPaymentRequest.h"
#include "game/net/messages/commanders/CommanderPaidActionRequest.h"
#include "game/net/messages/commanders/CommanderPaidUpdateRequest.h"
#include "game/net/messages/commanders/CommanderPointsRequest.h"
#include "game/net/messages/commanders/CommanderSlotUpdateRequest.h"
#include "game/net/messages/production/CountUpPanelPaymentRequest.h"
#include "game/net/messages/lobby/LobbyCommanderPointsRequest.h"
#include "game/net/messages/player/NamedValuesRequest.h"
#include "game/net/messages/clan/PlayerClanValueRequest.h"
#include "game/net/messages/clan/SquadContributionRequest.h"
#include "game/net/messages/clan/SquadDataRequest.h"
#include "game/net/messages/clan/SquadStateRequest.h"
#include "game/net/messages/items/TimedEntryCreateRequest.h"
#include "game/net/messages/production/UnitLevelDoneRequest.h"
#include "game/net/messages/production/UnitLevelFinishNowRequest.h"
#include "game/net/messages/production/UnitLevelInstantRequest.h"
#include "game/net/messages/production/UnitLevelStartRequest.h"
#include "game/net/messages/production/UnitProductionRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AchievementService.h"
#include "game/models/ChatModel.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/ui/windows/PopupManager.h"

// ---- clan calls ---------------------------------------------------------------

namespace game {
namespace {
// The plain traits ask for nothing extra. Calls that must be urgent, record the wallet or count as
// waiting pass their own traits instead, as the third template argument of ServerCall.
constexpr CallTraits kPlainCall{};

// a - b as the 32-bit wrap the original arithmetic gave.
int32_t Difference(int32_t a, int32_t b) {
  // Subtracting as unsigned keeps an overflow defined, where the signed form would be undefined
  // behaviour. 30 minus 100 becomes 4294967226 and casts back to -70; the lowest int32 minus 1
  // comes out as 2147483647.
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}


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
  // The step takes what it needs from the dropped message itself and captures nothing, so it can
  // run long after the sending method has returned.
  ServerApi::AddFailureStep(message, [](ServerRequest& dropped) {
    ClanModel::Instance().AbandonRequest(dropped.resultCode);
  });
}

// The fill of a clan command whose reply settles the clan request: the
// call's own fields, then the drop that abandons the request.
template <class Fill>
auto Settled(Fill fill) {
  // The inner fill is copied into the returned callable, but whatever it captured by reference
  // stays a reference. The fills in this group capture their caller's arguments that way, so the
  // result has to be run before the sending method returns. Hand it straight to Send and do not
  // store it.
  return [fill](auto& m) {
    fill(m);
    AbandonClanRequestOnDrop(m);
  };
}

// The member commands send the own clan's id and the member's user id.
auto MemberFill(const std::string& memberUserId) {
  // The string is held by reference, so the callable must not outlive it. The four member calls
  // pass it to Send within the same expression. The clan id is read when the fill runs, not when
  // the callable is built.
  return Settled([&memberUserId](auto& m) {
    m.clanId = ClanModel::Instance().GetClanId();
    m.memberId = memberUserId;
  });
}

// The calls that read the own clan's lists need a clan.
bool InClan() { return ClanModel::Instance().GetClanId() > 0; }

// The chat waits while a squad status or squad entry call is under way.
void MarkChatBusy() { ChatModel::Instance().busy = true; }
// The counterpart of MarkChatBusy for a message that is dropped. The reply handlers clear the mark
// themselves; without this step a lost call would leave the chat waiting.
void ReleaseChatOnDrop(ServerRequest& message) {
  ServerApi::AddFailureStep(message, [](ServerRequest&) { ChatModel::Instance().busy = false; });
}

}  // namespace

// ---- membership and administration ----

void ServerApi::CreateClan(const std::string& name, int32_t emblemId, const std::string& description,
                           ClanJoinMode joinMode, int32_t option1, int32_t option2) {
  // The pending clan request is settled on one of two paths: OnClanCreated completes it from the
  // reply, or the step that Settled adds abandons it on a drop. A new clan command that the
  // screens wait for needs both.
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
  // Creating a clan and joining one both report here. During the tutorial nothing is sent, and the
  // event is not kept for later.
  if (FlowLink::Get().IsTutorialFinished()) AchievementService::Instance().ReportEvent(9, 0, 1);
}

}  // namespace

void ServerApi::detail::OnClanCreated(ClanCreateRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  std::optional<int32_t> clanId;
  // Only an accepted reply with status kA needs the id. For the other statuses clanId stays empty,
  // and their branches below do not read it.
  if (message.resultCode == 0 && message.statusText == ClanStatusTexts::kA) {
    int32_t parsed = 0;
    // A missing id text and one that does not parse end the same way: clanId stays empty and the
    // check below turns the reply into a failure. This has to happen before CompleteRequest,
    // because that call settles the outcome for the waiting screens and a success could not be
    // taken back afterwards.
    if (message.clanIdText && engine::TryParseInt32(*message.clanIdText, parsed)) clanId = parsed;
    if (!clanId) {
      // A success without the new clan's id cannot be applied: the screens
      // see a refused reply instead of a clan that does not exist.
      DebugLog::Warning("ServerApi: a clan creation reply without its clan id");
      // The reply's own result code is 0 at this point, so passing it on would count as success.
      // The unreadable code takes its place.
      clan.CompleteRequest(NetworkManager::kCodeUnreadable);
      return;
    }
  }
  // A false return ends the handler: the status is not looked at and the own clan's data stays as
  // it was.
  if (!clan.CompleteRequest(message.resultCode)) return;
  const std::string& status = message.statusText;
  // Statuses kA to kD are handed on as lastOutcome 1, 2, 4 and 5. kE and kF open a notice instead
  // and do not touch lastOutcome, and a status that matches none of these changes nothing further.
  if (status == ClanStatusTexts::kA) {
    clan.lastOutcome = 1;
    clan.inClan = true;
    // clanId is filled only for result code 0 with status kA, so this read relies on
    // CompleteRequest having returned false for any other code. Keep the two conditions in step
    // when changing either.
    clan.SetClanId(*clanId);
    ReportClanJoinAchievement();
    // A fresh clan starts with a remaining time of 0, stamped with the present run time. The
    // saturating conversion clamps a value outside the int32 range, where a plain cast would be
    // undefined.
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
  // An absent value keeps the time stored earlier, while a sent 0 is applied as zero. The span is
  // stored together with the run time of its arrival: 120 seconds received 50 seconds after the
  // start are stored as 120 and 50.
  if (!seconds) return;
  ClanModel::Instance().SetRemainingTime(*seconds, engine::SaturateToInt32(engine::Time::realtimeSinceStartup()));
}

void ServerApi::EditClan(int32_t clanId, ClanJoinMode joinMode, int32_t option1, int32_t option2, int32_t emblemId,
                         const std::string& description, std::function<void()> onSuccess) {
  // Three steps are listed for the reply: take over the remaining time, end the wait indicator,
  // then judge the status. OnClanEdited stands last because it may open a box or call back into
  // the screens, which should not happen under the indicator.
  auto message = ServerCall<"EditClan", ClanEditRequest, kPlainCall,
                            call::Reply<call::Apply<&ApplyRemainingTimeOf<ClanEditRequest>>, call::WaitEnd,
                                        call::Apply<&detail::OnClanEdited>>>::Send(Settled([&](auto& m) {
    // A refusal can carry the remaining time as well. Registering the same function for that case
    // keeps the stored time current even when the edit itself is turned down.
    ApplyWhenRefused(m, &ApplyRemainingTimeOf<ClanEditRequest>);
    // The callback travels inside the message until OnClanEdited calls it. It is moved out of the
    // method's own parameter, so this fill can be run just once.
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
    // The reply handler reads back the emblem that was sent. It is stored before the callback
    // runs, so a screen that redraws from the model there shows the new emblem. The join mode,
    // options and description are not written to the model here.
    clan.ownClan.emblem = message.emblemId;
    if (message.onSuccess) message.onSuccess();
  } else if (message.statusText == ClanStatusTexts::kD) {
    ClanBox(MessageBoxStyle::Notice, 4351);
  }
}

void ServerApi::LeaveClan(int32_t clanId) {
  // No step is attached to the reply, and neither the clan id nor inClan is changed here. Code
  // that relies on the player having left must not take this call for the change itself.
  ServerCall<"LeaveClan", ClanLeaveRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) { m.clanId = clanId; });
}

void ServerApi::DisbandClan(int32_t clanId) {
  ServerCall<"DisbandClan", ClanNamedNoteAltRequest, kPlainCall, call::Reply<call::Apply<&detail::OnClanDisbanded>>>::Send(
      [&](auto& m) {
        m.id = clanId;
        // The name goes into the message, so OnClanDisbanded can report it from there whatever the
        // model holds by the time the reply arrives.
        m.text = ClanModel::Instance().ownClan.name;
        m.nickname = AccountSession::Instance().GetNickname();
      });
}

void ServerApi::detail::OnClanDisbanded(ClanNamedNoteAltRequest& message) {
  // Unlike most membership commands, this one does not settle the pending clan request: its fill
  // is not wrapped in Settled and nothing is completed here. The status alone decides. -3 gets the
  // same cleanup as 1, and an unknown status does nothing.
  switch (message.status) {
    case 1:
    case -3:
      // The clan is gone, and its war with it.
      ClanWarState::Instance().Reset();
      // The open HUD's war clock and the open clan window follow.
      RunScreenSteps("DisbandClan", message);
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
      // This has to come before ApplyRename, while the model still holds the old name. The new
      // name is taken from the message that was sent.
      AnalyticsBridge::TrackCustomEvent(kRenameEvent, {{"old_name", clan.ownClan.name}, {"new_name", message.text}});
      clan.ApplyRename();
      RunScreenSteps("RenameClan", message);
      // The price is taken off locally after the server has confirmed, so a refused rename costs
      // nothing here. If the game constants are not loaded the price is unknown, and the deduction
      // is skipped.
      if (const GameConstants* constants = GameDataRegistry::Instance().GetGameConstants()) {
        ResourceOps::SpendPremium(constants->ClanRenamePrice);
      }
      break;
    case -2:
    case -3:
      // Both refusals show a notice and still run the screen steps, so an open window can react to
      // them: -2 picks text 123 and -3 picks text 4351. A status outside 1, -2 and -3 runs no
      // steps at all.
      ClanBox(MessageBoxStyle::Notice, message.status == -2 ? 123 : 4351);
      RunScreenSteps("RenameClan", message);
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
  // The raw status is stored before it is sorted, so refusals and unknown answers reach the
  // readers of lastOutcome too. The enum is used just for the cases handled below.
  clan.lastOutcome = message.status;
  const auto answer = static_cast<ClanJoinAnswer>(message.status);
  if (answer == ClanJoinAnswer::Joined) {
    // Membership and id are in the model before the screen steps run, so a redraw finds the player
    // in the clan. The war status is asked for afterwards, once the id is known.
    clan.inClan = true;
    // The id that was sent: the reply carries none.
    clan.SetClanId(message.id);
    RunScreenSteps("JoinClan", message);
    ReportClanJoinAchievement();
    ClanWarState::RequestStatus();
  }
  if (answer == ClanJoinAnswer::ClanFull) ClanBox(MessageBoxStyle::Notice, 127);
  if (answer == ClanJoinAnswer::NotTakingMembers) ClanBox(MessageBoxStyle::Notice, 130);
}

// The reply handler for commands that bring back nothing but their outcome: applying to a clan,
// rejecting an application and the member update. CompleteRequest's return value can be ignored
// because nothing follows that depends on it.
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
  // The status is copied only when the request completes; otherwise lastOutcome keeps its earlier
  // value. A reader should therefore check the request's result before trusting the number.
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
        // The message has a general text field, and here it carries the invited player's user id.
        // DisbandClan puts the clan's name into the field of the same name in its own message
        // type.
        m.text = userId;
        m.nickname = AccountSession::Instance().GetNickname();
      }));
}

void ServerApi::detail::OnClanInviteSent(ClanNamedNoteRequest& message) {
  if (!ClanModel::Instance().CompleteRequest(message.resultCode)) return;
  // Status 3 is the one answer that opens a box. The others end silently once the request has been
  // completed.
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
  // The answer is stored, and then the own clan is read again whatever the status says, so the
  // model follows the server and membership is not guessed from the number. The new call comes
  // after CompleteRequest because OnOwnClan completes the clan request as well.
  clan.lastOutcome = message.status;
  RequestOwnClan();
}

void ServerApi::DeclineClanInvitation(int32_t invitationId) {
  // Nothing waits for this reply. The invitation is not removed from the model here, so the list
  // shows it until it is changed elsewhere or read again.
  ServerCall<"DeclineClanInvitation", ClanPendingEntryRequest, kPlainCall, call::Reply<>>::Send(
      [&](auto& m) { m.entryId = invitationId; });
}

namespace {

// An absent status equals no text at all, so callers need not test for it separately before
// comparing.
bool IsStatus(const std::optional<std::string>& status, std::string_view text) { return status && *status == text; }

}  // namespace

void ServerApi::SendClanMemberAction(const std::string& memberUserId) {
  ServerCall<"SendClanMemberAction", ClanMemberActionRequest, kPlainCall,
             call::Reply<call::Apply<&detail::OnClanMemberAction>>>::Send(MemberFill(memberUserId));
}

void ServerApi::detail::OnClanMemberAction(ClanMemberActionRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  // 0 is the provisional outcome. The status check below replaces it with -5 for kE and kF, so
  // that check must stay after this line.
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

// The parameter type is ClanMemberActionRequest although SendClanMemberFlag sends a
// ClanMemberMarkRequest, so the sent type has to remain convertible to that reference.
// OnClanMemberRank relies on the same for its own message.
void ServerApi::detail::OnClanMemberFlag(ClanMemberActionRequest& message) {
  ClanModel::Instance().CompleteRequest(message.resultCode);
  // The promoted member is registered for the war: its row's markers follow
  // (the clan window's step).
  RunScreenSteps("SendClanMemberFlag", message);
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
    // Leaving here keeps the player's rank and skips the screen steps: the lead was not handed
    // over, so there is nothing to redraw.
    return;
  }
  // The player handed the lead over and is a plain member now.
  clan.ownMember.rank = 3;
  RunScreenSteps("SendClanMemberRank", message);
}

namespace {
void MarkCooldownRequested() { ClanModel::Instance().joinCooldownRequested = true; }
}  // namespace

void ServerApi::RequestClanJoinCooldown() {
  // The fourth template argument is a condition for sending, nullptr when there is none. The fifth
  // is a function that marks the model for the call, here as requested. OnClanJoinCooldown clears
  // that mark on a reply and the step added below clears it on a drop.
  auto message = ServerCall<"RequestClanJoinCooldown", PlayerClanValueRequest, kPlainCall,
                            call::Reply<call::Apply<&detail::OnClanJoinCooldown>>, nullptr, &MarkCooldownRequested>::Send(
      [](auto& m) { m.userId = AccountSession::Instance().GetUserId(); });
  AddFailureStep(*message, [](ServerRequest&) { ClanModel::Instance().joinCooldownRequested = false; });
}

void ServerApi::detail::OnClanJoinCooldown(PlayerClanValueRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  clan.joinCooldownRequested = false;
  clan.joinCooldownSeconds = static_cast<float>(message.value);
  // The steps run last, so a screen reading the model finds both the new seconds and the cleared
  // mark.
  RunScreenSteps("RequestClanJoinCooldown", message);
}

// ---- clan information ----

void ServerApi::RequestOwnClan() {
  // A reply to this call fills the own clan. RequestClanById and RequestClanOfPlayer send the same
  // message type, but their replies go to the viewed clan and do not settle the clan request.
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
  // The reply is handled by OnViewedClan just as for RequestClanById, so both lookups fill the
  // same viewed clan and a later reply replaces an earlier one. Here playerKey is sent as the user
  // id and the mode says to search by it.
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
  // The mark is raised after the data is in place and before the screen steps and the
  // notification, so a listener that tests it finds the clan already applied.
  ClanModel::Instance().viewedClanReady = true;
  // Also for a reply without a clan: the profile takes its wait indicator
  // down (its step of both clan lookups).
  RunScreenSteps("RequestClanById", message);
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
  // A clan id comes from the caller, so InClan is not asked. RequestClanDetails needs that
  // condition because it sends the own clan's id, which is not a valid one without a clan. Both
  // replies go into the same member data of the model.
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
  // The results are applied before the request is completed, for the same reason as in OnOwnClan:
  // a success callback should find the new list and not the previous search.
  ClanModel::Instance().ApplyClanList(message);
  ClanModel::Instance().CompleteRequest(message.resultCode);
}

void ServerApi::RequestClanApplications() {
  // Send is called without a fill because this message has no fields to set here. The invitation
  // list is requested the same way.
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
  // The premium is taken off before sending. What follows depends on the reply: result 1
  // reconciles with the server's figure if it sent one, results 2 and 3 give the price back, and a
  // refusal or a drop reads the player data again. With 500 premium and a price of 20 the wallet
  // holds 480 while waiting.
  PlayerWallet::SetPremiumResource(Difference(PlayerWallet::GetWallet().GetPremium(), premiumCost));
  auto message = ServerCall<"SendClanPaidRequest", ClanPaidActionRequest, kUrgentCall,
                            call::Reply<call::Apply<&detail::OnClanPaidRequest>>>::Send([&](auto& m) {
    // Besides being sent, the price stays in the message, and OnClanPaidRequest refunds from this
    // field. Changing it after the local charge would make the two differ.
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
      // The fields are copied one by one instead of assigning the reply's squad as a whole. That
      // leaves the rest of the own squad, such as unitSpaceUsed, as it was.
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
        PlayerWallet::ReconcilePremium(PlayerWallet::GetWallet().GetPremium(), message.premium);
      }
      break;
    }
    case 2:
    case 3:
      PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, LocalizedStringTable::Instance().GetText(2),
                                              LocalizedStringTable::Instance().GetText(message.resultKind == 2 ? 154
                                                                                                               : 590));
      // The price is added to the wallet's present amount, not to one remembered from before, so
      // changes made while waiting survive. If 500 became 480 and another 10 was spent meanwhile,
      // 470 goes to 490. The sum is formed unsigned to wrap as Difference does.
      PlayerWallet::SetPremiumResource(static_cast<int32_t>(
   static_cast<uint32_t>(PlayerWallet::GetWallet().GetPremium()) + static_cast<uint32_t>(message.price)));
      break;
    case 4: PopupManager::Instance().ShowErrorCode(1008130); break;
    default: break;
  }
}

void ServerApi::RequestSquadStatus(const std::string& userId) {
  // Two things wait for this reply, the clan request and the chat, so the message gets two drop
  // steps: the one from Settled abandons the request and the one below frees the chat.
  auto message = ServerCall<"RequestSquadStatus", SquadStateRequest, kPlainCall,
                            call::Reply<call::Apply<&detail::OnSquadStatus>>, nullptr, &MarkChatBusy>::Send(
      Settled([&](auto& m) { m.userId = userId; }));
  ReleaseChatOnDrop(*message);
}

void ServerApi::detail::OnSquadStatus(SquadStateRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (clan.CompleteRequest(message.resultCode)) clan.ApplyMemberSquadState(message);
  // This stands outside the condition on purpose: the chat has to be freed even when the request
  // does not complete and the squad state is not applied.
  ChatModel::Instance().busy = false;
}

void ServerApi::RequestOwnSquadStatus() {
  ServerCall<"RequestOwnSquadStatus", SquadStateRequest, kPlainCall, call::Reply<call::Apply<&detail::OnOwnSquadStatus>>>::Send(
      Settled([](auto& m) { m.userId = AccountSession::Instance().GetUserId(); }));
}

void ServerApi::detail::OnOwnSquadStatus(SquadStateRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.CompleteRequest(message.resultCode)) return;
  // These are the same two cooldown fields that an accepted paid request sets in
  // OnClanPaidRequest. Here they come from a plain status read, so the cooldown can be known
  // without having made a request in this session.
  clan.requestCooldownKnown = true;
  clan.requestCooldownStart = message.squad.requestTime;
}

void ServerApi::DonateToSquad(const std::string& memberUserId, bool byCommander, int32_t id) {
  ServerCall<"DonateToSquad", SquadContributionRequest, kUrgentCall, call::Reply<call::Apply<&detail::OnSquadDonation>>>::Send(
      Settled([&](auto& m) {
        m.userId = memberUserId;
        m.byCommander = byCommander;
        // The single id means a commander or a unit depending on the flag, and just the matching
        // field is set. The other keeps the message's default. OnSquadDonation picks the id for
        // its event by the same flag.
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
  // DonateToSquad does not set donationTarget, so it must already stand for the squad of the
  // member that was named. The reply's four counts are written into it without comparing the user
  // id.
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
    // The flag is carried as 1 or 0 in the message, so OnClanSquads still knows it when the reply
    // comes. The squads are applied either way; the value decides whether the screen steps run as
    // well.
    m.caller = refresh ? 1 : 0;
  }));
}

void ServerApi::detail::OnClanSquads(ClanSquadListRequest& message) {
  ClanModel& clan = ClanModel::Instance();
  if (!clan.CompleteRequest(message.resultCode)) return;
  clan.ApplyMemberSquads(message);
  clan.memberSquadsRequested = false;
  clan.memberSquadsReady = true;
  if (message.caller != 0) RunScreenSteps("RequestClanSquads", message);
}

void ServerApi::SendSquadEntryAction(const std::string& entryKey, const std::string& kindText) {
  auto message = ServerCall<"SendSquadEntryAction", ClanChatPostRequest, kPlainCall,
                            call::Reply<call::Apply<&detail::ClearClanPostMark>, call::Apply<&detail::OnSquadEntryAction>>, nullptr,
                            &MarkChatBusy>::Send([&](auto& m) {
    // The chat post message is reused for this action: the entry's key goes into text and the kind
    // into value.
    m.text = entryKey;
    m.value = kindText;
    // A post the transport gives up on must not leave the mark set.
    AddFailureStep(m, &detail::ClearClanPostMark);
  });
  ReleaseChatOnDrop(*message);
}

// The parameter is the base ServerRequest because the function serves twice, as the first reply
// step and as the failure step of SendSquadEntryAction. It reads nothing from the message.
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
  // The registry is given one of two kinds: 1 for the protocol's timed entry kind and 0 for
  // anything else, unknown kinds included.
  const int32_t kind = entry.kind == ProtocolKeys::kTimedEntryKind ? 1 : 0;
  TimedEntryRegistry::Instance().AddEntry(kind, entry.id, entry.value1, entry.value2, entry.value3,
                                          message.resultFirst);
}

// ---- unit production, unit levels and the commander roster ----

namespace {

// Recording the wallet when sending gives the reply something to be compared with. The calls using
// these traits need a reply step that makes the comparison, either WalletCheck or a handler of
// their own.
constexpr CallTraits kRosterWalletCall{.wallet = WalletRecord::All};
constexpr CallTraits kRosterUrgentCall{.urgent = true};

// The value of a name the reader required; 0 when it is not there.
int32_t NamedValue(const NamedValuesRequest& message, std::string_view name) {
  // No values at all, a missing name and a value of 0 give the same result, so callers cannot tell
  // them apart. OnBattleStatFlags thus reads a missing counter as no battles, and OnClanIdValue
  // reads a missing id as no clan.
  if (!message.values) return 0;
  const int32_t* value = message.values->find(std::string(name));
  return value ? *value : 0;
}

}  // namespace

void ServerApi::StartUnitLevel(TroopType unitType) {
  ServerCall<"StartUnitLevel", UnitLevelStartRequest, kRosterWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.unitType = TroopIndex(unitType);
        // The lane is looked up from the unit type here and not taken as a parameter, so the two
        // fields cannot contradict each other. The done and finish-now calls do the same.
        m.lane = UnitStatsModel::GetLaneOfType(unitType);
      });
}

void ServerApi::ReportUnitLevelDone(TroopType unitType) {
  // This report names no price, records no wallet and has no reply step. A failed report leaves no
  // trace in the client's data here.
  ServerCall<"ReportUnitLevelDone", UnitLevelDoneRequest, kPlainCall, call::Reply<>>::Send([&](auto& m) {
    m.unitType = TroopIndex(unitType);
    m.lane = UnitStatsModel::GetLaneOfType(unitType);
  });
}

void ServerApi::FinishUnitLevelNow(TroopType unitType, int32_t premiumAmount) {
  ServerCall<"FinishUnitLevelNow", UnitLevelFinishNowRequest, kRosterWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.unitType = TroopIndex(unitType);
        m.lane = UnitStatsModel::GetLaneOfType(unitType);
        m.premiumAmount = premiumAmount;
      });
}

void ServerApi::BuyUnitLevelNow(TroopType unitType, int32_t premiumAmount) {
  ServerCall<"BuyUnitLevelNow", UnitLevelInstantRequest, kRosterWalletCall, call::Reply<call::WalletCheck>>::Send(
      [&](auto& m) {
        m.unitType = TroopIndex(unitType);
        m.premiumAmount = premiumAmount;
      });
}

void ServerApi::ReportCommanderAdded(int32_t commanderId) {
  ServerCall<"ReportCommanderAdded", CommanderAddRequest, kPlainCall, call::Reply<>>::Send(
      [&](auto& m) { m.commanderId = commanderId; });
}

void ServerApi::CommanderPaidAction(int32_t commanderId, int32_t value) {
  // The third resource is left out of the record, so the common WalletCheck step does not fit.
  // OnCommanderPaidAction makes the comparison itself and takes that resource out first.
  ServerCall<"CommanderPaidAction", CommanderPaidActionRequest, CallTraits{.wallet = WalletRecord::WithoutThird},
             call::Reply<call::Apply<&detail::OnCommanderPaidAction>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.value1 = value;
  });
}

void ServerApi::detail::OnCommanderPaidAction(CommanderPaidActionRequest& message) {
  std::optional<ReturnedAmounts> returned = ParseReturned(message);
  // When the reply yields no amounts the wallet keeps the client's figures, since there is nothing
  // to compare or take over.
  if (!returned) return;
  // Resource 3 was not recorded: the server's is neither compared nor taken.
  (*returned)[2].reset();
  // The rule and the emptied third amount belong together: the recorded amounts are compared with
  // the returned ones while the client's own figure for resource 3 stays. With the rule that
  // checks all of them, the missing record would be compared too.
  ApplyWallet(WalletRule::CheckKeepThird, Expected(message), *returned);
}

void ServerApi::SendCountUpPanelPayment(int32_t amount) {
  ServerCall<"SendCountUpPanelPayment", CountUpPanelPaymentRequest, kPlainCall,
             // The result window's step: result 1 leaves it.
             call::Reply<call::ScreenSteps<"SendCountUpPanelPayment">>>::Send([&](auto& m) { m.amount = amount; });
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
      message.premiumSent && message.replyWallet4Value != PlayerWallet::GetWallet().GetPremium();
  if (pointsDiffer || premiumDiffer) {
    // Both figures are logged although just the differing one is set below. A figure the reply
    // left out therefore appears in the log as 0 without having been applied.
    DebugLog::Info("ServerApi: commander unlock corrected counter points to " + std::to_string(message.counterPoints) +
                   " and premium to " + std::to_string(message.replyWallet4Value));
    if (pointsDiffer) PlayerData::SetCounterPoints(message.counterPoints);
    if (premiumDiffer) PlayerWallet::SetPremiumResource(message.replyWallet4Value);
  }
  // The roster update does not depend on whether the amounts differed. If the commander is not
  // found a warning is logged and the method goes on, so the screen steps at the end still run and
  // the window is not left waiting.
  if (const std::shared_ptr<ProgressRecord> record = ProgressRecordManager::Instance().FindRecord(message.commanderId)) {
    // The record is shared, so the change is seen by whoever else holds it, and there is nothing
    // to write back to the manager.
    record->state = ProgressRecord::kStateAvailable;
  } else {
    DebugLog::Warning("ServerApi: an unlock reply for commander " + std::to_string(message.commanderId) +
                      ", which the roster does not hold");
  }
  // The commander window redraws in its step (the notice, the commander's
  // rows and the pages); the wait indicator goes with the callback, whatever
  // happened above.
  RunScreenSteps("UnlockCommander", message);
}

void ServerApi::UpdateCommanderSlots(int32_t commanderId, int32_t slot1, int32_t slot2, int32_t slot3,
                                     int32_t previousHolder) {
  ServerCall<"UpdateCommanderSlots", CommanderSlotUpdateRequest, kRosterWalletCall,
             call::Reply<call::WalletCheck>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    // All three slot values go out with each call, so a caller that changes one slot has to pass
    // the present values of the other two. previousHolder travels in the general value1 field.
    m.slot1Value = slot1;
    m.slot2Value = slot2;
    m.slot3Value = slot3;
    m.value1 = previousHolder;
  });
}

// ---- commander points in battle ----

namespace {
// This condition guards the battle report alone. ReportLobbyCommanderPoints passes nullptr in its
// place and is not held back by blocked skill reports.
bool ReportsAllowed() { return !FlowLink::Get().AreSkillReportsBlocked(); }
// The use is noted as part of the sending, not from the reply, so it counts even if the report is
// answered late or lost. Both point reports share this mark.
void MarkCommanderSkillUsed() { FlowLink::Get().NoteCommanderSkillUsed(); }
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
  // The reply's figure is a new total and replaces the client's. pointsSpent was sent for the
  // server's use; subtracting it here as well would count the use twice.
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
  // The wallet is recorded as for the other paid roster calls, but the reply goes to a handler of
  // its own, because WalletCheck would compare the amounts whatever mode the game is in.
  ServerCall<"SendCommanderPaidUpdate", CommanderPaidUpdateRequest, kRosterWalletCall,
             call::Reply<call::Apply<&detail::OnCommanderPaidUpdate>>>::Send([&](auto& m) {
    m.commanderId = commanderId;
    m.value1 = value1;
    m.premiumAmount = premiumAmount;
    m.value2 = value2;
  });
}

void ServerApi::detail::OnCommanderPaidUpdate(CommanderPaidUpdateRequest& message) {
  const FlowLink& flow = FlowLink::Get();
  // In campaign or attack mode the reply's amounts are ignored and the client's stand. The mode is
  // the one at the time of the reply, not of the request, so an update sent before a battle can be
  // answered inside it and then skips the check.
  if (flow.IsCampaignMode() || flow.IsAttackMode()) return;
  ReconcileWallet(message);
}

// ---- named values and the battle log ----

void ServerApi::RequestBattleStatFlags() {
  auto message = ServerCall<"RequestBattleStatFlags", NamedValuesRequest, kRosterUrgentCall,
                            call::Reply<call::Apply<&detail::OnBattleStatFlags>>>::Send([](auto& m) {
    // These names must match the ones OnBattleStatFlags looks up. A name that is not asked for
    // would not raise an error there but read as 0.
    m.valueNames = {std::string(NamedValueNames::kBattlesFought), std::string(NamedValueNames::kBattlesWon)};
  });
  // The opponent search waits for these counters: a drop counts as their
  // answer (with the flags as they stand), so the search is not held.
  AddFailureStep(*message, [](ServerRequest&) { BattleStatsModel::Instance().attackStatsReady = true; });
}

void ServerApi::detail::OnBattleStatFlags(NamedValuesRequest& message) {
  BattleStatsModel& stats = BattleStatsModel::Instance();
  // With no battle fought the bonus is on. After 5 battles of which 2 were won, the bonus is off
  // and hasWon is true. The ready mark follows last, so the search does not start with old flags.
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
  // Id and flag are set together because InClan tests the id while inClan is kept separately. A
  // missing or zero value gives id 0 and false, the state of a player without a clan.
  ClanModel::Instance().SetClanId(clanId);
  ClanModel::Instance().inClan = clanId > 0;
}

void ServerApi::SendBattleLogEntry(int64_t battleId, const std::string& name1, const std::string& name2,
                                   int32_t kind, std::function<void(int32_t result)> shown) {
  auto message = ServerCall<"SendBattleLogEntry", BattleLogEntryRequest, kPlainCall>::Send([&](auto& m) {
    m.userId = AccountSession::Instance().GetUserId();
    m.clientVersion = BattleCommandLog::GetClientVersion();
    m.battleId = battleId;
    m.playerName1 = name1;
    m.playerName2 = name2;
    m.kind = kind;
  });
  // The step is added after sending, not given as a template argument, because it has to carry the
  // caller's callback. Without a callback the entry is still sent and its reply goes unused.
  if (message && shown) {
    AddReplyStep(*message, [shown = std::move(shown)](ServerRequest& reply) {
      // Reply steps receive the base type. The cast down holds because the step hangs on the very
      // BattleLogEntryRequest that was created above.
      const auto& entry = static_cast<const BattleLogEntryRequest&>(reply);
      // The callback runs only for an accepted reply with a positive result. A refusal, 0 or a
      // negative result ends silently, so the caller must not hold anything open until it is
      // called.
      if (entry.resultCode == 0 && entry.logResult > 0) shown(entry.logResult);
    });
  }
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
  // Index 1 is the second value, counted from 0. The valuesRead test keeps a reply without values
  // from setting the capacity to 0. Accepted replies get here from their handlers and refused ones
  // through ApplyWhenRefused, so each squad data request needs both.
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
  // In the uses here the first flag is true for the own squad and false for the second one. The
  // last flag is set just when a copy is made, in OnSquadDataWithCopy.
  squads.ApplySquadReply(message, true, false);
  // The mark must follow the data: the battle loading waits for it and could otherwise go on with
  // the old squad.
  squads.ownSquadLoaded = true;
  RunScreenSteps("RequestSquadData", message);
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
  // This call clears and raises the own squad's mark, like RequestSquadData, although its reply
  // fills the second squad too. Whoever waits for the copy has to watch ownSquadLoaded.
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
  // The same reply is applied a second time, now to the second squad as a copy. Both are in place
  // before the mark goes up.
  squads.ApplySquadReply(message, false, true);
  squads.ownSquadLoaded = true;
}

void ServerApi::RequestWarSquads(const std::string& userId) {
  auto message = ServerCall<"RequestWarSquads", ClanWarLineupRequest, kPlainCall,
                            call::Reply<call::Apply<&ApplyWarLineup>, call::Apply<&detail::OnWarSquads>>>::Send(
      [&](auto& m) { m.targetUserId = userId; });
  ApplyWhenRefused(*message, &ApplyWarLineup);
  // The war squads use the second squad's ready mark, the same one as RequestViewedSquadData. A
  // reply or a drop of either call raises it, so the mark alone does not say which of the two was
  // answered.
  SetViewedSquadReadyOnDrop(*message);
}

void ServerApi::ApplyWarLineup(ClanWarLineupRequest& message) {
  // The lineup values and the last commander are tested separately, since a reply may carry one
  // without the other. That is what lets this function serve accepted and refused replies alike.
  // If the participant is no longer in the war's list the four values are dropped, but the
  // commander is still taken.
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
  // The lists are requested right after the flags are sent, without waiting for that call's reply,
  // so they must not be taken as proof that the flags have arrived.
  PlayLink::RequestKeyedLists();
}

}  // namespace game
