// The clan window's membership actions: choosing, joining and applying to
// a clan, answering invitations, leaving, the clan search, and the actions
// on members and applicants (ranks, removal, friends, join requests).

#include <string>

#include "engine/text/Ascii.h"
#include "engine/text/Utf16.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanWarState.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/models/FriendListService.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/ChatModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/clan/ClanWindow.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/profile/PlayerProfileWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// Analytics names (ours to choose).
constexpr std::string_view kMembershipEvent = "clan_join";

// Text ids of the membership actions.
constexpr int32_t kTitleNoticeText = 3;
constexpr int32_t kJoinedText = 131;
constexpr int32_t kJoinRefusedText = 132;
constexpr int32_t kNowByApplicationText = 133;
constexpr int32_t kLevelTooLowText = 138;
constexpr int32_t kScoreTooLowText = 139;
constexpr int32_t kLeaveAloneText = 141;
constexpr int32_t kLeaderNotAloneText = 142;
constexpr int32_t kLeaveText = 143;
constexpr int32_t kTransferText = 145;
constexpr int32_t kKickText = 146;
constexpr int32_t kSuccessTitleText = 1332;
constexpr int32_t kRequestSentText = 1232;
constexpr int32_t kNoPermissionText = 3253;
constexpr int32_t kLeavePermissionText = 4659;
constexpr int32_t kKickInWarText = 4658;
constexpr int32_t kTooLongText = 4362;
constexpr int32_t kForbiddenText = 4388;
constexpr int32_t kFriendsFullText = 4506;
constexpr int32_t kAddFriendTitle = 4503;
constexpr int32_t kAddFriendText = 4505;
constexpr int32_t kRemoveFriendTitle = 2124;
constexpr int32_t kRemoveFriendText = 4504;
constexpr int32_t kClanFullText = 127;
constexpr int32_t kInvitationJoinedText = 128;
constexpr int32_t kInvitationGoneText = 129;
constexpr int32_t kNotTakingMembersText = 130;
constexpr int32_t kApplicantJoinedText = 124;
constexpr int32_t kInOtherClanText = 125;
constexpr int32_t kRequestGoneText = 126;
constexpr int32_t kCannotJoinYetText = 134;
constexpr int32_t kLeftClanFeatureText = 148;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Shows a notice with an empty title. The optional handler is passed on to the message box; by
// default it is an empty one.
void Notice(int32_t textId, const UiEventHandler& then = {}) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(textId), then);
}

void Box(int32_t titleId, int32_t textId, const UiEventHandler& then = {}) {
  PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, titleId, textId, then);
}

void Confirm(int32_t titleId, const std::string& text, const UiEventHandler& yes) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::TwoButtons, Text(titleId), text, yes);
}

// Turns a window method without parameters into a click handler. The method is a template
// argument, so each action gets its own instance of Run. Handlers that need the event, such as the
// row taps, are bound directly instead.
template <void (ClanWindow::*Action)()>
UiEventHandler On(ClanWindow* w) {
  return UiEventHandler::Bind(w, &ClanWindow::Run<Action>);
}

// The text with every occurrence of the forbidden clan text removed, trimmed.
std::string CleanClanName(std::string text) {
  const std::string_view forbidden = ClanWindow::kForbiddenClanText;
  // The search goes on from the cut and not from the start, so an occurrence that directly follows
  // the erased one is found too.
  for (size_t at = text.find(forbidden); at != std::string::npos; at = text.find(forbidden, at)) {
    text.erase(at, forbidden.size());
  }
  return std::string(engine::AsciiTrim(text));
}

// Counts characters as code points, so that a name limit does not depend on the encoding. The
// letter a followed by one emoji is five bytes in UTF-8 and three UTF-16 units, but counts as 2.
size_t CountCodePoints(std::string_view text) {
  size_t n = 0;
  for (char16_t unit : engine::Utf8ToUtf16(text)) {
    if (unit < 0xDC00 || unit > 0xDFFF) ++n;  // a trailing surrogate finishes the point its leader began
  }
  return n;
}

// Finds the key at a row's position in the map's iteration order, so a list must show its rows in
// that same order for a tap to hit the right entry. A negative index or one past the end gives
// nullptr. The pointer leads into the map, so copy the key before changing the map.
template <class Map>
const typename Map::key_type* KeyAt(const Map& map, int32_t index) {
  int32_t i = 0;
  for (const auto& [key, value] : map) {
    if (i++ == index) return &key;
  }
  return nullptr;
}

}  // namespace

// Answers 0 for a name that is too long, 1 for an empty one, 2 for one holding the forbidden text
// and 3 for a usable one. The length is tested first, so a name that is both too long and
// forbidden gives 0. A name of exactly kMaxNameLength code points still passes.
int32_t ClanWindow::CheckClanName(std::string_view name) {
  if (CountCodePoints(name) > static_cast<size_t>(ClanModel::kMaxNameLength)) return 0;
  if (name.empty()) return 1;
  if (name.find(kForbiddenClanText) != std::string_view::npos) return 2;
  return 3;
}

// ---- wiring ----

void ClanWindow::WireMembershipHandlers() {
  BindClick(joinButton, On<&ClanWindow::OnJoinClicked>(this));
  BindClick(joinCloseButton, On<&ClanWindow::OnCloseJoinPanel>(this));
  BindClick(invitationAcceptButton, On<&ClanWindow::OnAcceptInvitationClicked>(this));
  BindClick(invitationDeclineButton, On<&ClanWindow::OnDeclineInvitationClicked>(this));
  BindClick(invitationCloseButton, On<&ClanWindow::OnCloseInvitationPanel>(this));
  BindClick(joinRequestAcceptButton, On<&ClanWindow::OnAcceptApplicantClicked>(this));
  BindClick(joinRequestRejectButton, On<&ClanWindow::OnRejectApplicantClicked>(this));
  BindClick(joinRequestCloseButton, On<&ClanWindow::OnCloseJoinRequestPanel>(this));
  BindClick(joinRequestVisitButton, On<&ClanWindow::OnVisitApplicantClicked>(this));
  BindClick(leaveButton, On<&ClanWindow::OnLeaveClicked>(this));
  BindClick(homeButton, On<&ClanWindow::OnHomeClicked>(this));
  BindClick(searchButton, On<&ClanWindow::SearchClans>(this));
  BindClick(squadCloseButton, On<&ClanWindow::CloseSquadPanel>(this));
  BindClick(warOptInButton, On<&ClanWindow::OpenOwnWarOptIn>(this));
  BindClick(warOptOutButton, On<&ClanWindow::OpenOwnWarOptIn>(this));
  BindClick(ownBoardSignUpButton, On<&ClanWindow::OpenOwnBoardSignUp>(this));
  BindClick(ownBoardWithdrawButton, On<&ClanWindow::OpenOwnBoardWithdraw>(this));
  BindEvent(clanList, UiEventKind::ItemClicked, this, &ClanWindow::OnClanRowTapped);
  BindEvent(invitationList, UiEventKind::ItemClicked, this, &ClanWindow::OnInvitationRowTapped);
  BindEvent(memberList, UiEventKind::ItemClicked, this, &ClanWindow::OnMemberRowTapped);
  BindEvent(joinRequestList, UiEventKind::ItemClicked, this, &ClanWindow::OnJoinRequestRowTapped);
  // The friend buttons exist once per card layout but share two handlers. Each button therefore
  // carries the number of its layout, which TappedLayout reads back from the sender of the click.
  for (size_t i = 0; i < cardLayouts.size(); ++i) {
    CardLayout& layout = cardLayouts[i];
    for (Button2D* button : {layout.nonFriendButton.Get(), layout.friendButton.Get()}) {
      if (button != nullptr) button->index = static_cast<int32_t>(i);
    }
    BindClick(layout.nonFriendButton, UiEventHandler::Bind(this, &ClanWindow::OnAddFriendTapped));
    BindClick(layout.friendButton, UiEventHandler::Bind(this, &ClanWindow::OnRemoveFriendTapped));
  }
}

namespace {
// Gives -1 when the sender is not a list view. The selection methods below ignore negative rows,
// so such an event has no effect.
int32_t TappedRow(const UiEvent& event) {
  const auto* list = event.GetSenderAs<ListView2D>();
  return list != nullptr ? list->GetSelectedIndex() : -1;
}
// A sender that is no button counts as the member layout. A negative button index turns into a
// huge size_t here, which the range check in the friend methods maps to the member layout as well.
size_t TappedLayout(const UiEvent& event) {
  const auto* button = event.GetSenderAs<Button2D>();
  return button != nullptr ? static_cast<size_t>(button->index) : ClanWindow::kMemberLayout;
}
}  // namespace

void ClanWindow::OnClanRowTapped(const UiEvent& event) { OnClanSelected(TappedRow(event)); }
void ClanWindow::OnInvitationRowTapped(const UiEvent& event) { OnInvitationSelected(TappedRow(event)); }
void ClanWindow::OnMemberRowTapped(const UiEvent& event) { OnMemberSelected(TappedRow(event)); }
void ClanWindow::OnJoinRequestRowTapped(const UiEvent& event) { OnJoinRequestSelected(TappedRow(event)); }
void ClanWindow::OnAddFriendTapped(const UiEvent& event) { OnAddFriendClicked(TappedLayout(event)); }
void ClanWindow::OnRemoveFriendTapped(const UiEvent& event) { OnRemoveFriendClicked(TappedLayout(event)); }

// ---- choosing and joining a clan ----

void ClanWindow::OnClanSelected(int32_t index) {
  // A second tap on the row whose panel is open closes it, while a tap on another row keeps the
  // panel open for the new clan. For example, tapping row 2 opens it, tapping 2 again closes it
  // and sets rememberedRow to -1, and a third tap opens it again. The clan, invitation, member and
  // join request lists share detailOpen and rememberedRow for this.
  const auto& clans = ClanModel::Instance().clanList;
  if (index < 0 || static_cast<size_t>(index) >= clans.size()) return;
  selectedClan = clans[static_cast<size_t>(index)];
  if (detailOpen && index == rememberedRow) {
    SetJoinPanel(false);
    rememberedRow = -1;
    return;
  }
  SetJoinPanel(true);
  rememberedRow = index;
}

void ClanWindow::OnCloseJoinPanel() {
  if (detailOpen) SetJoinPanel(false);
}

void ClanWindow::OnJoinClicked() {
  // An id of 0 stands for no chosen clan, so there is nothing to join.
  if (selectedClan.id == 0) return;
  const ClanJoinMode mode = selectedClan.joinMode;
  // The level and score requirements are compared here, before sending, for the open and
  // on-request modes. A clan in another mode skips both checks and its tap goes out as an
  // application.
  const bool checked = mode == ClanJoinMode::Open || mode == ClanJoinMode::OnRequest;
  if (checked && !selectedClan.MeetsRequiredLevel(PlayerData::GetLevel())) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, kFailTitleText, kLevelTooLowText);
    return;
  }
  if (checked && !selectedClan.MeetsRequiredScore(PlayerData::GetScore())) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, kFailTitleText, kScoreTooLowText);
    return;
  }
  ClanModel& clan = ClanModel::Instance();
  // The callbacks hold a plain pointer to this window, so it has to be alive when the reply
  // arrives. The same goes for the other requests below.
  const auto failed = [this](int64_t code) { OnClanRequestFailed(code); };
  if (mode == ClanJoinMode::Open) {
    ServerApi::JoinClan(selectedClan.id);
    // The request methods here share one pattern: send the call, then hand the model a success and
    // a failure callback. The success callback gets no arguments; where the answer matters, it
    // reads lastOutcome from the model.
    clan.BeginRequest([this] { OnJoinClanResult(); }, failed);
  } else {
    ServerApi::ApplyToClan(selectedClan.id);
    clan.BeginRequest([this] { OnJoinRequestResult(); }, failed);
  }
}

void ClanWindow::OnJoinClanResult() {
  ClanModel& clan = ClanModel::Instance();
  // The follow-up runs after the joined and refused messages. The case where the clan now wants
  // applications does without it, because the player may go on to apply to the same selection.
  const UiEventHandler followUp = UiEventHandler::Bind(this, &ClanWindow::OnFailureFollowUp);
  switch (static_cast<ClanJoinAnswer>(clan.lastOutcome)) {
    case ClanJoinAnswer::Joined:
      Box(kSuccessTitleText, kJoinedText, followUp);
      AnalyticsBridge::TrackCustomEvent(kMembershipEvent,
                                        {{"name", selectedClan.name}, {"clan_id", std::to_string(clan.GetClanId())}});
      // Joining by invitation sets this switch as well, and LeaveClan clears it again.
      ModeSlotModel::Instance().clanSwitch = true;
      break;
    case ClanJoinAnswer::Refused: Notice(kJoinRefusedText, followUp); break;
    case ClanJoinAnswer::NowByApplication:
      Notice(kNowByApplicationText);
      // The clan takes applications now, without requirements: the next join
      // tap applies, whether on this selection or the clan's row again.
      selectedClan.SetJoinSettings(ClanJoinMode::OnRequest, 0, 0);
      // OnClanSelected overwrites selectedClan from this list, so changing the selection alone
      // would be undone by the next tap on the row. The entry is found by clan id and not by the
      // remembered row, since the list can change while the request is running.
      for (ClanInfo& listed : clan.clanList) {
        if (listed.id == selectedClan.id) listed.SetJoinSettings(ClanJoinMode::OnRequest, 0, 0);
      }
      break;
    default: break;  // the reply itself told of a full or closed clan
  }
}

void ClanWindow::OnJoinRequestResult() {
  // An application that got through has one result, so lastOutcome is not consulted here; failures
  // take the other callback.
  Box(kSuccessTitleText, kRequestSentText);
  SetJoinPanel(false);
}

// ---- invitations ----

void ClanWindow::OnInvitationSelected(int32_t index) {
  const int32_t* key = KeyAt(ClanModel::Instance().entryRecords, index);
  if (key == nullptr) return;
  // The invitation's id is kept, not its row or a pointer. Accepting and declining look the record
  // up again, and so notice when it has gone in the meantime.
  selectedInvitationId = *key;
  if (detailOpen && index == rememberedRow) {
    SetInvitationPanel(false);
    rememberedRow = -1;
    return;
  }
  SetInvitationPanel(true);
  rememberedRow = index;
}

void ClanWindow::OnAcceptInvitationClicked() {
  SetInvitationPanel(false);
  ClanModel& clan = ClanModel::Instance();
  const ClanEntryRecord* invitation = clan.entryRecords.find(selectedInvitationId);
  if (invitation == nullptr) return;
  // The clan's name is saved now because the analytics event is sent with the reply, when the
  // invitation may no longer be in the model.
  acceptedInvitationClan = invitation->clanName;
  ServerApi::AnswerClanInvitation(selectedInvitationId, invitation->nickname);
  clan.BeginRequest([this] { OnAcceptInvitationResult(); }, [this](int64_t code) { OnClanRequestFailed(code); });
}

// Joining has the same effects as in OnJoinClanResult: message with follow-up, clan switch and
// analytics event. The three refusals just show their reason and leave the invitation record
// untouched here.
void ClanWindow::OnAcceptInvitationResult() {
  ClanModel& clan = ClanModel::Instance();
  switch (static_cast<ClanInvitationAnswer>(clan.lastOutcome)) {
    case ClanInvitationAnswer::Joined:
      Box(kSuccessTitleText, kInvitationJoinedText, UiEventHandler::Bind(this, &ClanWindow::OnFailureFollowUp));
      ModeSlotModel::Instance().clanSwitch = true;
      AnalyticsBridge::TrackCustomEvent(
          kMembershipEvent, {{"name", acceptedInvitationClan}, {"clan_id", std::to_string(clan.GetClanId())}});
      break;
    case ClanInvitationAnswer::ClanFull: Box(kFailTitleText, kClanFullText); break;
    case ClanInvitationAnswer::InvitationGone: Box(kFailTitleText, kInvitationGoneText); break;
    case ClanInvitationAnswer::NotTakingMembers: Box(kFailTitleText, kNotTakingMembersText); break;
    default: break;
  }
}

void ClanWindow::OnDeclineInvitationClicked() {
  SetInvitationPanel(false);
  ClanModel& clan = ClanModel::Instance();
  // The server is told only if the record still exists, but the local removal and the refill
  // happen either way, so a stale row disappears too. The window does not wait for an answer to a
  // refusal.
  if (clan.entryRecords.find(selectedInvitationId) != nullptr) ServerApi::DeclineClanInvitation(selectedInvitationId);
  clan.RemoveEntryRecord(selectedInvitationId);
  FillInvitationList();
}

// ---- leaving ----

void ClanWindow::OnLeaveClicked() {
  ClanModel& clan = ClanModel::Instance();
  const ClanWarState& war = ClanWarState::Instance();
  // An empty user id means that the player's own member record is not there. The war flag can
  // block leaving even then, which is why the war test comes before the return for a missing
  // record.
  const bool hasOwnRecord = !clan.ownMember.userId.empty();
  // Status flag 2 on the own record ties the player to the war until its last phase; once
  // IsLastPhase is true, this lock no longer holds.
  const bool warLock = hasOwnRecord && clan.ownMember.GetStatusFlag(2) && !war.IsLastPhase();
  if (war.IsFlagSet() || warLock) {
    ShowWarBlocksLeaving();
    return;
  }
  if (!hasOwnRecord) return;
  // Either flag is enough to go on; the message appears only when both 5 and 6 are unset.
  if (!clan.ownMember.GetStatusFlag(5) && !clan.ownMember.GetStatusFlag(6)) {
    Notice(kLeavePermissionText);
    return;
  }
  SetMemberCard(false);
  // A leader can go only as the last member. With two members the box explains the block and
  // nothing is sent; with exactly one, the confirmation leads to LeaveAsLastMember, which disbands
  // the clan. Everybody else is led to LeaveClan.
  if (clan.ownMember.rank == kLeaderRank) {
    if (clan.ownClan.CountMembers() != 1) {
      Box(kLeaveBlockedTitle, kLeaderNotAloneText);
      return;
    }
    Confirm(kLeaveBlockedTitle, Text(kLeaveAloneText), On<&ClanWindow::LeaveAsLastMember>(this));
    return;
  }
  Confirm(kLeaveBlockedTitle, Text(kLeaveText), On<&ClanWindow::LeaveClan>(this));
}

void ClanWindow::LeaveClan() {
  ModeSlotModel::Instance().clanSwitch = false;
  ClanModel& clan = ClanModel::Instance();
  clan.joinCooldownRequested = true;
  // A member's leave is not answered: the window forgets the clan at once.
  ServerApi::LeaveClan(clan.GetClanId());
  // This comes last because the call above still needs the clan id from the model.
  ResetAfterClanChange();
}

// Unlike LeaveClan, this sends the call and changes neither the window nor the switch itself.
void ClanWindow::LeaveAsLastMember() { ServerApi::DisbandClan(ClanModel::Instance().GetClanId()); }

void ClanWindow::OnHomeClicked() { SetPage(ClanModel::Instance().IsInClan() ? kClanPage : kLandingPage); }

// ---- the clan search ----

void ClanWindow::SearchClans() {
  SetJoinPanel(false);
  // A missing search field counts as an empty text. The forbidden text is cut out before the
  // check, so most names containing it are searched for without it and not refused.
  const std::string text = CleanClanName(searchField ? searchField->GetText() : std::string());
  // Results 1 and 3 both fall through to the search, so an empty field is sent as an empty search
  // text.
  switch (CheckClanName(text)) {
    case 0: Notice(kTooLongText); return;
    // Still reachable after the cleaning: a cut can join the characters around it into a new
    // occurrence that begins before the point where the scan goes on. If the forbidden text were
    // ab, aabb would become ab and be refused here.
    case 2: Notice(kForbiddenText); return;
    default: break;
  }
  ServerApi::SearchClans(text);
  ClanModel::Instance().BeginRequest([this] { RefillClanList(); }, [this](int64_t code) { OnClanRequestFailed(code); });
}

// ---- members ----

void ClanWindow::OnMemberSelected(int32_t index) {
  ClanModel& clan = ClanModel::Instance();
  const std::string* userId = KeyAt(clan.ownClan.members, index);
  if (userId == nullptr) return;
  // The lookup has to succeed, as the key was just taken from this same map. The window keeps its
  // own copy of the member, so later rank changes must be made both here and in the model.
  selectedMember = *clan.ownClan.members.find(*userId);
  hasSelectedMember = true;
  // The player's own row has no member card; it swaps the clan page for the squad panel, and
  // CloseSquadPanel swaps them back. Page numbers start at 1 but the pages array at 0, hence the
  // subtraction.
  if (ClanModel::IsOwnUserId(selectedMember.userId)) {
    SetShown(squadPanel.Get(), true);
    SetShown(pages[kClanPage - 1].Get(), false);
    FillSquadPanel();
    SetMemberCard(false);
    rememberedRow = index;
    return;
  }
  // The card's new state has to be set before the next line, which reads detailOpen to decide what
  // to remember. With the card open on row 4, another tap on 4 closes it and stores -1, while a
  // tap on 5 keeps it open and stores 5.
  SetMemberCard(!(detailOpen && index == rememberedRow));
  rememberedRow = detailOpen ? index : -1;
}

void ClanWindow::CloseSquadPanel() {
  SetShown(squadPanel.Get(), false);
  SetShown(pages[kClanPage - 1].Get(), true);
}

// Despite its general name, SendClanMemberFlag is the call that promotes. Likewise
// SendClanMemberUpdate demotes, SendClanMemberRank hands over the leadership and
// SendClanMemberAction removes a member.
void ClanWindow::OnPromoteClicked() {
  SetMemberCard(false);
  ServerApi::SendClanMemberFlag(selectedMember.userId);
  ClanModel::Instance().BeginRequest([this] { OnPromoteMemberResult(); },
                                     [this](int64_t code) { OnClanRequestFailed(code); });
}

void ClanWindow::OnDemoteClicked() {
  SetMemberCard(false);
  ServerApi::SendClanMemberUpdate(selectedMember.userId);
  ClanModel::Instance().BeginRequest([this] { OnDemoteMemberResult(); },
                                     [this](int64_t code) { OnClanRequestFailed(code); });
}

void ClanWindow::OnPromoteMemberResult() {
  // Rank 3 is the ordinary member's. Promotion goes from there to officer and nowhere else, so a
  // selection that already holds another rank is left alone.
  if (!hasSelectedMember || selectedMember.rank != 3) return;
  ClanModel::Instance().PromoteToOfficer(selectedMember.userId);
  selectedMember.rank = kOfficerRank;
  FillMemberList();
}

void ClanWindow::OnDemoteMemberResult() {
  // The reverse step: only an officer goes back to rank 3. The model and the window's copy change
  // together, before the list is filled again.
  if (!hasSelectedMember || selectedMember.rank != kOfficerRank) return;
  ClanModel::Instance().DemoteToMember(selectedMember.userId);
  selectedMember.rank = 3;
  FillMemberList();
}

void ClanWindow::OnTransferLeadershipClicked() {
  SetMemberCard(false);
  Confirm(kTitleNoticeText, Text(kTransferText), On<&ClanWindow::TransferLeadership>(this));
}

void ClanWindow::TransferLeadership() {
  SetMemberCard(false);
  ServerApi::SendClanMemberRank(selectedMember.userId);
  ClanModel::Instance().BeginRequest([this] { OnTransferLeadershipResult(); },
                                     [this](int64_t code) { OnClanRequestFailed(code); });
}

void ClanWindow::OnTransferLeadershipResult() {
  // Outcome 0 means the server accepted the transfer; with any other value the ranks stay as they
  // are.
  if (!hasSelectedMember || ClanModel::Instance().lastOutcome != 0) return;
  ClanModel::Instance().PromoteToLeader(selectedMember.userId);
  selectedMember.rank = kLeaderRank;
  ShowClanPage();
}

void ClanWindow::OnKickClicked() {
  // The war check comes first, so during a war search or a started phase the player gets the war
  // message whatever member is selected.
  if (ClanWarState::Instance().IsSearchingOrPhaseStarted()) {
    Box(kLeaveBlockedTitle, kKickInWarText);
    return;
  }
  if (!hasSelectedMember) return;
  if (!selectedMember.GetStatusFlag(5) && !selectedMember.GetStatusFlag(6)) {
    Notice(kNoPermissionText);
    return;
  }
  SetMemberCard(false);
  // The nickname is text chosen by a player, so its colour tags are escaped; otherwise they would
  // recolour the question instead of being shown.
  Confirm(kTitleNoticeText, SafeFormat::Format(Text(kKickText), EscapeColourTags(selectedMember.nickname)),
          On<&ClanWindow::KickMember>(this));
}

void ClanWindow::KickMember() {
  ServerApi::SendClanMemberAction(selectedMember.userId);
  ClanModel::Instance().BeginRequest([this] { OnKickMemberResult(); },
                                     [this](int64_t code) { OnClanRequestFailed(code); });
}

void ClanWindow::OnKickMemberResult() {
  // The member stays listed unless the server answered 0. The removal then precedes both refills,
  // so that they work with the shortened member list.
  if (ClanModel::Instance().lastOutcome != 0) return;
  ClanModel::Instance().RemoveMember(selectedMember.userId);
  FillClanHeader();
  FillMemberList();
}

void ClanWindow::OnViewProfileClicked() {
  SetMemberCard(false);
  // The user id and the other-player mode are set before the window opens, so that it opens for
  // the selected member and not for the player.
  ClanModel::Instance().viewedUserId = selectedMember.userId;
  if (auto* profile = WindowManager::Instance().GetOrCreate<PlayerProfileWindow>()) {
    profile->SetOtherPlayerMode();
    profile->Open();
  }
}

namespace {

// The card by which the friend service knows the base to visit.
PlayerSummary VisitCardOf(const ClanMember& player) {
  // Fills what members and applicants have in common. The clan fields keep their defaults, and
  // OnVisitMemberClicked adds them afterwards.
  PlayerSummary card;
  card.nickname = player.nickname;
  card.userId = player.userId;
  card.avatar = player.avatarId;
  card.extraText = player.displayText;
  return card;
}

}  // namespace

void ClanWindow::VisitBase(PlayerSummary card) {
  FriendListService& friends = FriendListService::Instance();
  friends.SetSelectedPlayer(std::move(card));
  // If the service holds no selected player after the call, there is no base to visit and the clan
  // window stays open. Otherwise it closes before the wait window comes up.
  if (friends.GetSelectedPlayer() == nullptr) return;
  Close();
  ServerWaitWindow::OpenForVisit();
}

void ClanWindow::OnVisitMemberClicked() {
  const ClanInfo& own = ClanModel::Instance().ownClan;
  PlayerSummary card = VisitCardOf(selectedMember);
  // A listed member belongs to the player's own clan, so the clan details come from ownClan. An
  // applicant's card goes without them.
  card.inClan = true;
  card.clanId = own.id;
  card.clanName = own.name;
  card.clanBadge = std::to_string(own.emblem);
  VisitBase(std::move(card));
}

void ClanWindow::OnVisitApplicantClicked() {
  const ClanMember* applicant = ClanModel::Instance().applicants.find(selectedJoinRequestId);
  if (applicant == nullptr) return;
  VisitBase(VisitCardOf(*applicant));
}

// ---- friends ----

void ClanWindow::OnAddFriendClicked(size_t layout) {
  // The layout is stored because the change happens only after the confirmation, whose action
  // takes no arguments. AddFriend and RemoveFriend index cardLayouts with it unchecked, so an
  // invalid number must be replaced here.
  friendLayout = layout < cardLayouts.size() ? layout : kMemberLayout;
  // A list that already holds kMaxFriends entries is full; with one fewer, one more friend can
  // still be added.
  if (FriendListService::Instance().GetFriends().size() >= static_cast<size_t>(kMaxFriends)) {
    Notice(kFriendsFullText);
    return;
  }
  Confirm(kAddFriendTitle, Text(kAddFriendText), On<&ClanWindow::AddFriend>(this));
}

void ClanWindow::OnRemoveFriendClicked(size_t layout) {
  friendLayout = layout < cardLayouts.size() ? layout : kMemberLayout;
  Confirm(kRemoveFriendTitle, Text(kRemoveFriendText), On<&ClanWindow::RemoveFriend>(this));
}

void ClanWindow::AddFriend() {
  PlayerSummary player;
  player.nickname = selectedMember.nickname;
  player.userId = selectedMember.userId;
  player.avatar = selectedMember.avatarId;
  player.extraText = selectedMember.displayText;
  // The friend list and the two buttons change at once, before the request is sent and without
  // waiting for its answer.
  FriendListService::Instance().GetFriends().push_back(std::move(player));
  SetShown(cardLayouts[friendLayout].friendButton.Get(), true);
  SetShown(cardLayouts[friendLayout].nonFriendButton.Get(), false);
  ChatModel::Instance().RequestAddFriend(selectedMember.userId);
}

void ClanWindow::RemoveFriend() {
  // Mirrors AddFriend: the local lists and buttons change first, then the server is asked.
  FriendListService::Instance().RemoveFromFriendLists(selectedMember.userId);
  SetShown(cardLayouts[friendLayout].friendButton.Get(), false);
  SetShown(cardLayouts[friendLayout].nonFriendButton.Get(), true);
  ChatModel::Instance().RequestRemoveFriend(selectedMember.userId);
}

// ---- join requests ----

void ClanWindow::OnJoinRequestSelected(int32_t index) {
  const int32_t* key = KeyAt(ClanModel::Instance().applicants, index);
  if (key == nullptr) return;
  selectedJoinRequestId = *key;
  if (detailOpen && index == rememberedRow) {
    SetJoinRequestPanel(false);
    rememberedRow = -1;
    return;
  }
  SetJoinRequestPanel(true);
  rememberedRow = index;
}

void ClanWindow::OnAcceptApplicantClicked() {
  SetJoinRequestPanel(false);
  ClanModel& clan = ClanModel::Instance();
  // Refuses early when the model knows of no free slot. The server can still answer ClanFull, for
  // instance when the last place was taken meanwhile, so the result handles that case as well.
  if (!clan.HasFreeSlot()) {
    PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::Notice, kFailTitleText, kClanFullText);
    return;
  }
  // The answered id is kept apart from the selection, so a tap on another row before the reply
  // does not change which application gets settled.
  answeredJoinRequestId = selectedJoinRequestId;
  ServerApi::AcceptClanApplication(answeredJoinRequestId);
  clan.BeginRequest([this] { OnAcceptApplicantResult(); }, [this](int64_t code) { OnClanRequestFailed(code); });
}

void ClanWindow::OnAcceptApplicantResult() {
  ClanModel& clan = ClanModel::Instance();
  switch (static_cast<ClanApplicantAnswer>(clan.lastOutcome)) {
    case ClanApplicantAnswer::Joined:
      Box(kSuccessTitleText, kApplicantJoinedText);
      clan.AcceptApplicant(answeredJoinRequestId);
      break;
    case ClanApplicantAnswer::InOtherClan:
      Box(kFailTitleText, kInOtherClanText);
      // An applicant who is already in another clan can no longer be accepted, so the application
      // is dropped just as if it had been rejected.
      clan.RejectApplicant(answeredJoinRequestId);
      break;
    // Refusals that leave the request and the clan as they are.
    case ClanApplicantAnswer::RequestGone: Box(kFailTitleText, kRequestGoneText); return;
    case ClanApplicantAnswer::ClanFull: Box(kFailTitleText, kClanFullText); return;
    case ClanApplicantAnswer::CannotJoinYet: Box(kFailTitleText, kCannotJoinYetText); return;
    // Unlike the three refusals above, this one goes on to the reload, though it does not touch
    // the application itself.
    case ClanApplicantAnswer::LeftClanFeature: Box(kFailTitleText, kLeftClanFeatureText); break;
    default: return;
  }
  // Reached after a join, a dropped application or LeftClanFeature. The own clan's data is
  // requested anew, and the list is filled again from the applicants that remain.
  RequestOwnClanData();
  FillJoinRequestList();
}

void ClanWindow::OnRejectApplicantClicked() {
  SetJoinRequestPanel(false);
  answeredJoinRequestId = selectedJoinRequestId;
  ServerApi::RejectClanApplication(answeredJoinRequestId);
  ClanModel::Instance().BeginRequest([this] { OnRejectApplicantResult(); },
                                     [this](int64_t code) { OnClanRequestFailed(code); });
}

void ClanWindow::OnRejectApplicantResult() {
  // No outcome is read here: once the request succeeds, the application is removed whatever
  // lastOutcome holds.
  ClanModel::Instance().RejectApplicant(answeredJoinRequestId);
  FillJoinRequestList();
}

}  // namespace game
