// The clan window's membership actions through its rows and buttons: the
// member card's rank-gated buttons, joining and applying by a clan's join
// mode and requirements, leaving by rank and war, the name check and the
// search, removal, friends and join requests.

#include "game/screens/clan/ClanWindowFixture_test.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/models/ClanWarState.h"
#include "game/core/ServerConfig.h"
#include "game/net/keys/ChatKeys.h"
#include "game/models/FriendListService.h"
#include "game/net/messages/base/BaseLayoutModeRequest.h"
#include "game/models/PlayerData.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/ui/kit/TextField2D.h"

namespace game {
namespace {

using namespace game::testing;

// The tests count requests by these command numbers. They mostly compare a count taken just before
// the tap with one taken after Settle, so requests sent while the window opened do not disturb the
// result.
constexpr int32_t kJoinCommand = 220005;
constexpr int32_t kApplyCommand = 220007;
constexpr int32_t kLeaveCommand = 220002;
constexpr int32_t kLastLeaveCommand = 220016;
constexpr int32_t kSearchCommand = 220004;
constexpr int32_t kKickCommand = 220012;
constexpr int32_t kAcceptCommand = 220008;

// The selection a tap on a row makes, as the list reports it.
void TapRow(ListView2D* list, int32_t row) {
  // A failed ASSERT leaves only this helper, so the calling test goes on after it. The row is
  // selected before the click is raised, so that a handler which reads the selected row finds this
  // one.
  ASSERT_NE(list, nullptr);
  list->SelectItem(row);
  list->Raise(UiEventKind::ItemClicked);
}

// The window handling comes from a mixin that takes the fixture as its template argument. The
// friend line lets the mixin reach the fixture's protected members and convert itself back to the
// fixture through the protected base; the using line makes the mixin's helpers available to the
// tests. Most tests open the window, write a membership or a clan list straight into ClanModel,
// act on the rows and buttons, and then read boxes, notices and sent commands.
class ClanMembershipTest : public BuildingWindowsTest, protected ClanWindowPart<ClanMembershipTest> {
  friend class ClanWindowPart<ClanMembershipTest>;

 protected:
  using ClanWindowPart::OpenThroughBar, ClanWindowPart::Settle, ClanWindowPart::Box;
  void SetUp() override { SetUpClanWindow(); }
  void TearDown() override { TearDownClanWindow(); }
  // The window open on the landing page.
  ClanWindow* OpenOutside() {
    // May return null when the window did not open, so callers assert on the result before they
    // use it. Settle lets the traffic of the opening finish, so a late answer does not overwrite
    // what a test then writes into the model.
    ClanWindow* w = OpenThroughBar();
    if (w != nullptr) Settle();
    return w;
  }
  // The player in clan 7 at the rank, with the members after the own record.
  void JoinLocally(ClanWindow& w, int32_t rank, std::vector<ClanMember> others) {
    // Writes the membership into the shared model without sending a join. The own record is
    // completed before it goes into the member map, because the map holds a copy: a later change
    // to ownMember would not reach it. Members already in the map are not cleared.
    ClanModel& clan = ClanModel::Instance();
    clan.SetClanId(7);
    clan.inClan = true;
    clan.ownClan.name = "Wolves";
    clan.ownMember.userId = Own();
    clan.ownMember.rank = rank;
    // Index 4 is the flag that the failure messages below call flag 5, one of the two that allow
    // removal.
    clan.ownMember.statusFlags[4] = true;
    clan.ownClan.members.insert_or_assign(Own(), clan.ownMember);
    for (ClanMember& m : others) clan.ownClan.members.insert_or_assign(m.userId, m);
    // Going to the landing page and back makes the clan page be entered anew, so it shows the
    // records just written even if it was open already. Row 0 is then the own record and the
    // others follow from row 1.
    w.SetPage(ClanWindow::kLandingPage);
    w.SetPage(ClanWindow::kClanPage);
  }
  // The nickname is built from m.userId because id has been moved from by then. User "u2" becomes
  // "nu2", which is the name the card and box checks look for.
  static ClanMember Member(std::string id, int32_t rank, bool removable = true) {
    ClanMember m;
    m.userId = std::move(id);
    m.nickname = "n" + m.userId;
    m.rank = rank;
    m.statusFlags[4] = removable;
    return m;
  }
  // The clan list of one clan with that join mode and requirements.
  void ListClan(ClanWindow& w, ClanJoinMode mode, int32_t minLevel, int32_t minScore) {
    // Replaces the whole list, so the clan is at row 0 whatever an earlier search brought in.
    // FillClanList has to run after the fields are set, since it builds the rows from them.
    ClanModel& clan = ClanModel::Instance();
    clan.clanList.clear();
    ClanInfo& info = clan.clanList.emplace_back();
    info.id = 42;
    info.name = "Hawks";
    info.joinMode = mode;
    info.requiredLevel = minLevel;
    info.requiredScore = minScore;
    w.FillClanList();
  }
  // Gives an empty string both when no box is open and when the open box has no message, so a
  // check against "" does not tell the two apart.
  std::string BoxText() {
    MessageBoxPopup* box = Box();
    return box != nullptr ? box->message().value_or("") : std::string();
  }
  // Confirms the open box through its first button. If no box is open the ASSERT fails and ends
  // this helper only; the calling test carries on.
  void Yes() {
    MessageBoxPopup* box = Box();
    ASSERT_NE(box, nullptr);
    Tap(box->firstButton.Get());
  }
};

// Ranks run downwards: 1 is the leader, 2 an officer, 3 a member. The pair is usable when the
// viewer's number is lower than the member's and the war does not block it, so 2 on 3 passes while
// 2 on 2 and 2 on 1 do not.
struct RankGatedCase {
  const char* name;
  int32_t ownRank;
  int32_t memberRank;
  int32_t warStatus;  // 0: no timing record
  // Read only when warStatus is not 0, since otherwise no timing record is built. Here -1 stands
  // for no search and 0 already counts as a scheduled one.
  int32_t searchSeconds;
  bool usable;
};
using ClanRankGatedTest = ClanCaseTest<ClanMembershipTest, RankGatedCase>;

TEST_P(ClanRankGatedTest, TheRankGatedPairFollowsTheViewersRankTheMembersRankAndTheWar) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  const RankGatedCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // The war state is a singleton that outlives a test, so it is reset before the case sets its
  // own. Without the reset, a search left by an earlier test could disable the buttons.
  ClanWarState::Instance().Reset();
  if (c.warStatus != 0) {
    auto timing = std::make_shared<ClanWarTiming>();
    timing->participating = c.warStatus;
    timing->searchSeconds = c.searchSeconds;
    // The phases are set to -1 as well, so that only the status and the search time can decide the
    // outcome.
    timing->phase1Seconds = timing->phase2Seconds = timing->phase3Seconds = -1;
    ClanWarState::Instance().ApplyTiming(timing);
  }
  // The war state is in place before the clan page is entered, and the member is at row 1 behind
  // the own record.
  JoinLocally(*w, c.ownRank, {Member("u2", c.memberRank)});
  TapRow(w->memberList.Get(), 1);
  ASSERT_TRUE(w->detailOpen);
  const size_t layout = c.ownRank == 1 ? ClanWindow::kLeaderLayout
                        : c.ownRank == 2 ? ClanWindow::kOfficerLayout
                                         : ClanWindow::kMemberLayout;
  // Checks all the layouts, not just the expected one, so a second card left visible fails too.
  for (size_t i = 0; i < w->cardLayouts.size(); ++i) EXPECT_EQ(Visible(w->cardLayouts[i].root), i == layout) << i;
  EXPECT_EQ(Enabled(w->rankGatedFirst), c.usable);
  EXPECT_EQ(Enabled(w->rankGatedSecond), c.usable);
  EXPECT_EQ(TextOf(w->cardLayouts[layout].nameLabel), "nu2");
  TapRow(w->memberList.Get(), 1);
  EXPECT_FALSE(w->detailOpen) << "the same row again closes the card";
  EXPECT_FALSE(Visible(w->cardLayouts[layout].root));
}

// The last three rows use rank pairs that would pass without a war, so the war alone decides them.
// Status 1 blocks even with no search time; status 2 blocks with a search time of 0 but not with
// -1.
INSTANTIATE_TEST_SUITE_P(
    RanksAndWars, ClanRankGatedTest,
    ::testing::Values(RankGatedCase{"leader on a member", 1, 3, 0, 0, true},
                      RankGatedCase{"leader on an officer", 1, 2, 0, 0, true},
                      RankGatedCase{"officer on a member", 2, 3, 0, 0, true},
                      RankGatedCase{"officer on an officer", 2, 2, 0, 0, false},
                      RankGatedCase{"officer on the leader", 2, 1, 0, 0, false},
                      RankGatedCase{"member on a member", 3, 3, 0, 0, false},
                      RankGatedCase{"war status 1", 1, 3, 1, -1, false},
                      RankGatedCase{"a search scheduled", 2, 3, 2, 0, false},
                      RankGatedCase{"a timing without a search", 1, 3, 2, -1, true}));

TEST_F(ClanMembershipTest, TheLeaderCardOffersDemotionForAnOfficerAndRemovalOnlyWithPermission) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  // Row 1 is an officer who may be removed, row 2 a plain member who may not. One card therefore
  // has to switch both its rank button and its removal button when the row changes.
  JoinLocally(*w, 1, {Member("u2", 2), Member("u3", 3, false)});
  ClanWindow::CardLayout& leader = w->cardLayouts[ClanWindow::kLeaderLayout];
  TapRow(w->memberList.Get(), 1);
  EXPECT_TRUE(Visible(leader.demoteGroup));
  EXPECT_FALSE(Visible(leader.promoteGroup));
  EXPECT_EQ(leader.demoteButton->GetText(), "t62");
  EXPECT_TRUE(Enabled(leader.removalButton));
  TapRow(w->memberList.Get(), 2);
  EXPECT_TRUE(w->detailOpen) << "another row moves the card";
  EXPECT_TRUE(Visible(leader.promoteGroup));
  EXPECT_EQ(leader.promoteButton->GetText(), "t63");
  EXPECT_FALSE(Enabled(leader.removalButton)) << "flags 5 and 6 clear";

  // However often the card fills, each button runs its action once.
  for (int i = 0; i < 20; ++i) w->SetMemberCard(true);
  // A listener added on each fill would raise these counts above 1, and a single tap would then
  // run the action several times.
  EXPECT_EQ(w->rankGatedFirst->GetListenerCount(UiEventKind::Click), 1);
  EXPECT_EQ(w->boardSignUpButton->GetListenerCount(UiEventKind::Click), 1);
  EXPECT_EQ(leader.promoteButton->GetListenerCount(UiEventKind::Click), 1);
}

// An officer's removal button follows the member on the card: disabled for
// one without a removal permission, usable again for the next who has one.
TEST_F(ClanMembershipTest, TheOfficerCardsRemovalFollowsEachMembersPermission) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  // The order matters: the member without permission comes first, so a disabled state left behind
  // on the button would show up on the second member.
  JoinLocally(*w, 2, {Member("u2", 3, false), Member("u3", 3)});
  ClanWindow::CardLayout& officer = w->cardLayouts[ClanWindow::kOfficerLayout];
  TapRow(w->memberList.Get(), 1);
  ASSERT_TRUE(Visible(officer.root));
  EXPECT_FALSE(Enabled(officer.removalButton)) << "flags 5 and 6 clear";
  TapRow(w->memberList.Get(), 2);
  ASSERT_TRUE(Visible(officer.root));
  EXPECT_EQ(TextOf(officer.nameLabel), "nu3");
  EXPECT_TRUE(Enabled(officer.removalButton));
}

TEST_F(ClanMembershipTest, TheOwnRowShowsTheSquadPanelAndNeverTheCard) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  JoinLocally(*w, 3, {Member("u2", 3)});
  TapRow(w->memberList.Get(), 0);
  EXPECT_TRUE(Visible(w->squadPanel));
  // The pages array starts at 0 while page numbers start at 1, hence the minus one.
  EXPECT_FALSE(Visible(w->pages[ClanWindow::kClanPage - 1]));
  EXPECT_FALSE(w->detailOpen);
  Tap(w->squadCloseButton.Get());
  EXPECT_FALSE(Visible(w->squadPanel));
  EXPECT_TRUE(Visible(w->pages[ClanWindow::kClanPage - 1]));
}

TEST_F(ClanMembershipTest, JoiningChecksTheRequirementsOfJoinModesOneAndTwoOnly) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  // The score is fixed at 500 and the level is read from the player data, so the limits in the
  // table sit exactly at or one above the player's values. A required score of 500 passes and 501
  // is refused.
  PlayerData::SetScore(500);
  const int32_t level = PlayerData::GetLevel();
  // Both limits are inclusive, and the level is tested with the score requirement at 0 so that
  // only one check can refuse. Mode 3 goes out as an application although level + 50 and 9999 are
  // far out of reach.
  const struct {
    const char* name;
    ClanJoinMode mode;
    int32_t minLevel, minScore;
    std::string refusal;
    int32_t sent;  // the command that goes out, 0 for none
  } cases[] = {
      {"level and score equal", ClanJoinMode::Open, level, 500, "", kJoinCommand},
      {"one level below", ClanJoinMode::Open, level + 1, 0, "t138", 0},
      {"score below", ClanJoinMode::Open, level, 501, "t139", 0},
      {"application below the level", ClanJoinMode::OnRequest, level + 1, 0, "t138", 0},
      {"application", ClanJoinMode::OnRequest, level, 500, "", kApplyCommand},
      {"join mode 3 unchecked", ClanJoinMode{3}, level + 50, 9999, "", kApplyCommand},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaving for the landing page first makes the search page be entered again in each pass. That
    // entry sends a search of its own, so Settle must come before ListClan or its answer could
    // replace the list under test.
    w->SetPage(ClanWindow::kLandingPage);
    w->SetPage(ClanWindow::kSearchPage);
    Settle();
    ListClan(*w, c.mode, c.minLevel, c.minScore);
    TapRow(w->clanList.Get(), 0);
    ASSERT_TRUE(Visible(w->joinPanel));
    const size_t joins = Sent(kJoinCommand), applications = Sent(kApplyCommand);
    Tap(w->joinButton.Get());
    // The notice is read before Settle because a refusal is decided locally, without waiting for
    // the server.
    EXPECT_EQ(TakeNotice(), c.refusal);
    Settle();
    EXPECT_EQ(Sent(kJoinCommand), joins + (c.sent == kJoinCommand ? 1u : 0u));
    EXPECT_EQ(Sent(kApplyCommand), applications + (c.sent == kApplyCommand ? 1u : 0u));
    if (c.sent == kApplyCommand) {
      EXPECT_EQ(BoxText(), "t1232") << "the application went out";
      EXPECT_FALSE(Visible(w->joinPanel));
    }
    PopupManager::Instance().CloseMessageBox();
    // A join that went through may have changed the membership, so the player is put outside again
    // before the next case.
    ClanModel::Instance().inClan = false;
    ClanModel::Instance().SetClanId(0);
  }
}

TEST_F(ClanMembershipTest, AJoinAnsweredFiveTurnsTheClanIntoAnApplicationClan) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  // The answer has to be scripted before the tap that sends the command.
  ScriptReply(kJoinCommand, JsonCodec::Deserialize(R"({"status":"5"})"));
  w->SetPage(ClanWindow::kSearchPage);
  Settle();
  ListClan(*w, ClanJoinMode::Open, 0, 0);
  TapRow(w->clanList.Get(), 0);
  Tap(w->joinButton.Get());
  Settle();
  EXPECT_EQ(TakeNotice(), "t133");
  EXPECT_EQ(ClanModel::Instance().clanList[0].joinMode, ClanJoinMode::OnRequest);
  // The join panel is still open from the first tap. The same button now follows the mode changed
  // in the model: one join and one application in total.
  Tap(w->joinButton.Get());
  Settle();
  EXPECT_EQ(Sent(kJoinCommand), 1u);
  EXPECT_EQ(Sent(kApplyCommand), 1u) << "the next tap applies";
}

TEST_F(ClanMembershipTest, EachAnswerReadsItsCodesByItsOwnCommand) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  JoinLocally(*w, 1, {});
  ClanModel& clan = ClanModel::Instance();
  // The same code means different things by command: code 1 shows t131 for a join, t128 for an
  // invitation and t124 for an applicant. The handlers are called directly with the code in
  // lastOutcome, so no request is needed.
  enum class Answer { Join, Invitation, Applicant };
  const struct {
    Answer answer;
    int32_t code;
    std::string notice;  // the type-2 box, empty for none
    std::string box;     // the type-1 box, empty for none
    // Codes 1 and 2 settle the applicant and drop both requests, while the other codes keep them.
    // The count is compared only for applicant answers.
    int32_t applicantsLeft;  // of the two requests of one applicant, after an applicant answer
  } cases[] = {
      {Answer::Join, 1, "", "t131", 2},       {Answer::Join, 2, "", "", 2},
      {Answer::Join, 3, "t132", "", 2},       {Answer::Join, 4, "", "", 2},
      {Answer::Join, 5, "t133", "", 2},       {Answer::Join, 6, "", "", 2},
      {Answer::Invitation, 1, "", "t128", 2}, {Answer::Invitation, 2, "", "t127", 2},
      {Answer::Invitation, 3, "", "t129", 2}, {Answer::Invitation, 4, "", "t130", 2},
      {Answer::Invitation, 5, "", "", 2},     {Answer::Applicant, 0, "", "", 2},
      {Answer::Applicant, 1, "", "t124", 0},  {Answer::Applicant, 2, "", "t125", 0},
      {Answer::Applicant, 3, "", "t126", 2},  {Answer::Applicant, 4, "", "t127", 2},
      {Answer::Applicant, 5, "", "t134", 2},  {Answer::Applicant, 6, "", "t148", 2},
      {Answer::Applicant, 7, "", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.answer)) + " answered " + std::to_string(c.code));
    Settle();  // the own clan an earlier answer asked for is in before the requests are set
    clan.applicants.clear();
    // Two request ids belong to the same user. Only 11 is marked as answered below, yet codes 1
    // and 2 must leave none, which shows that the removal goes by user and not by request id.
    clan.applicants.insert_or_assign(11, Member("u5", 3));
    clan.applicants.insert_or_assign(12, Member("u5", 3));
    w->answeredJoinRequestId = 11;
    clan.lastOutcome = c.code;
    switch (c.answer) {
      case Answer::Join: w->OnJoinClanResult(); break;
      case Answer::Invitation: w->OnAcceptInvitationResult(); break;
      case Answer::Applicant: w->OnAcceptApplicantResult(); break;
    }
    EXPECT_EQ(TakeNotice(), c.notice);
    EXPECT_EQ(BoxText(), c.box);
    if (c.answer == Answer::Applicant) {
      EXPECT_EQ(clan.GetApplicantCount(), c.applicantsLeft);
    }
    PopupManager::Instance().CloseMessageBox();
  }
}

struct LeavingCase {
  const char* name;
  int32_t rank;
  // Works as a switch: any value above 0 adds a single plain member.
  int32_t others;
  bool searching;
  const char* text;
  // Also decides which box is expected: a command means a box with two buttons, 0 a box that only
  // informs.
  int32_t sentOnYes;  // 0: no confirmation
};
using ClanLeavingTest = ClanCaseTest<ClanMembershipTest, LeavingCase>;

// The war is looked at before rank and members: a leader alone gets t141 in peace but t4657 during
// a search, although nothing else differs.
TEST_P(ClanLeavingTest, LeavingDependsOnRankMembersAndTheWar) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  const LeavingCase& c = GetParam();
  SCOPED_TRACE(c.name);
  ClanWarState::Instance().Reset();
  if (c.searching) ClanWarState::Instance().MarkSearching();
  std::vector<ClanMember> others;
  if (c.others > 0) others.push_back(Member("u2", 3));
  JoinLocally(*w, c.rank, others);
  const size_t leaves = Sent(kLeaveCommand), lastLeaves = Sent(kLastLeaveCommand);
  Tap(w->leaveButton.Get());
  EXPECT_EQ(BoxText(), c.text);
  MessageBoxPopup* box = Box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->layout() == MessageBoxPopup::kTwoButtons, c.sentOnYes != 0);
  // Yes is tapped only on a box with two buttons, because the first button of an informing box
  // confirms nothing.
  if (c.sentOnYes != 0) Yes();
  PopupManager::Instance().CloseMessageBox();
  Settle();
  EXPECT_EQ(Sent(kLeaveCommand), leaves + (c.sentOnYes == kLeaveCommand ? 1u : 0u));
  EXPECT_EQ(Sent(kLastLeaveCommand), lastLeaves + (c.sentOnYes == kLastLeaveCommand ? 1u : 0u));
  // Only a plain member's leave is checked here, since it takes effect without an answer. The last
  // leader's leave waits for one and has its own test.
  if (c.sentOnYes == kLeaveCommand) {
    EXPECT_EQ(w->GetPage(), ClanWindow::kLandingPage) << "a member's leave is not answered";
    EXPECT_FALSE(ClanModel::Instance().IsInClan());
  }
}

INSTANTIATE_TEST_SUITE_P(RanksAndWars, ClanLeavingTest,
                         ::testing::Values(LeavingCase{"leader alone", 1, 0, false, "t141", kLastLeaveCommand},
                                           LeavingCase{"leader with one more", 1, 1, false, "t142", 0},
                                           LeavingCase{"member", 3, 1, false, "t143", kLeaveCommand},
                                           LeavingCase{"leader in war", 1, 0, true, "t4657", 0},
                                           LeavingCase{"member in war", 3, 1, true, "t4657", 0}));

// A leader who hands the lead over during a war search is a plain member on
// the server's answer: the leader's element goes and the opt-out comes back.
TEST_F(ClanMembershipTest, HandingTheLeadOverOffersTheWarOptOutAgain) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  ClanWarState::Instance().Reset();
  ClanWarState::Instance().MarkSearching();
  JoinLocally(*w, 1, {Member("u2", 3)});
  w->UpdateLeaderOnlyElement();
  EXPECT_TRUE(Visible(w->leaderOnlyElement));
  EXPECT_FALSE(Visible(w->warOptOutButton)) << "a leader has no opt buttons";
  // The selection is set directly on the window instead of through a row and its card, because
  // TransferLeadership works on the selected member.
  w->selectedMember = Member("u2", 3);
  w->hasSelectedMember = true;
  // An empty object is enough as an answer: the new rank is not read from it, and the own rank
  // goes from 1 to 3 when it arrives.
  ScriptReply(220015, JsonData(JsonObject{}));
  w->TransferLeadership();
  Settle();
  ASSERT_EQ(Sent(220015), 1u);
  EXPECT_EQ(ClanModel::Instance().ownMember.rank, 3);
  EXPECT_FALSE(Visible(w->leaderOnlyElement));
  EXPECT_TRUE(Visible(w->warOptOutButton));
  EXPECT_FALSE(Visible(w->warOptInButton));
  // Clears the search from the shared war state so that it does not reach later tests.
  ClanWarState::Instance().Reset();
}

TEST_F(ClanMembershipTest, TheLastMembersLeaveReturnsToTheLandingPageOnTheServersAnswer) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  // Unlike a plain member's leave, this one changes the page only when the answer is in. The check
  // before Settle therefore still finds the clan page, and the one after it the landing page.
  ScriptReply(kLastLeaveCommand, JsonCodec::Deserialize(R"({"status":"1"})"));
  JoinLocally(*w, 1, {});
  Tap(w->leaveButton.Get());
  Yes();
  EXPECT_EQ(w->GetPage(), ClanWindow::kClanPage) << "the leader waits for the answer";
  Settle();
  EXPECT_EQ(w->GetPage(), ClanWindow::kLandingPage);
  EXPECT_FALSE(ClanModel::Instance().IsInClan());
}

TEST_F(ClanMembershipTest, ClanNamesAreCheckedByCodePoints) {
  // Result 1 is an empty name, 0 one above sixteen code points, 2 one containing the clan tag, and
  // 3 a name that passes. Length is tested before the tag, so "seventeen [clan]!" with 17
  // characters gives 0 and not 2. The last name has 8 x 2 + 8 x 3 = 40 bytes but 16 points, so a
  // check by bytes would refuse it.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"", 1},
      {"Wolves", 3},
      {"16 chars exactly", 3},
      {"seventeen chars!!", 0},
      {"seventeen [clan]!", 0},
      {"my [clan]", 2},
      // Sixteen points of two and three bytes each.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5",
       3},
  };
  for (const auto& [name, result] : cases) EXPECT_EQ(ClanWindow::CheckClanName(name), result) << name;
}

TEST_F(ClanMembershipTest, TheSearchSendsItsTrimmedTextOrRefusesIt) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  w->SetPage(ClanWindow::kSearchPage);
  Settle();
  ASSERT_EQ(Sent(kSearchCommand), 1u) << "the page entry searches";
  // Blank text is still sent as a search, and the tag is taken out instead of being refused. Only
  // the text of 17 characters is held back, with a notice.
  const struct {
    std::string typed;
    std::string refusal;
    bool sent;
  } cases[] = {{"   ", "", true}, {" [clan]Hawks ", "", true}, {"seventeen chars!!", "t4362", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const size_t before = Sent(kSearchCommand);
    w->searchField->SetText(c.typed);
    Tap(w->searchButton.Get());
    EXPECT_EQ(TakeNotice(), c.refusal);
    Settle();
    EXPECT_EQ(Sent(kSearchCommand), before + (c.sent ? 1u : 0u));
  }
  // The refused third case sent nothing, so the latest search is still the second one: it must
  // carry the name without its tag. A case added after it that sends would change what these two
  // lines read.
  EXPECT_NE(Params(kSearchCommand).find("Hawks"), std::string::npos);
  EXPECT_EQ(Params(kSearchCommand).find("[clan]"), std::string::npos);
}

// An empty refusal means that the removal goes through to the confirmation.
struct RemovalCase {
  const char* name;
  bool searching;
  bool removable;
  std::string refusal;
};
using ClanRemovalTest = ClanCaseTest<ClanMembershipTest, RemovalCase>;

TEST_P(ClanRemovalTest, RemovalIsRefusedInWarFirstThenWithoutPermission) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  const RemovalCase& c = GetParam();
  SCOPED_TRACE(c.name);
  ClanWarState::Instance().Reset();
  if (c.searching) ClanWarState::Instance().MarkSearching();
  // In the war case the member lacks the permission too, so getting t4658 and not t3253 shows that
  // the war is checked first.
  JoinLocally(*w, 1, {Member("u2", 3, c.removable)});
  TapRow(w->memberList.Get(), 1);
  // The leader layout's removal button is greyed without permission; the
  // handler refuses just the same.
  w->OnKickClicked();
  // The two refusals appear in different places: the one for war in a message box, the one for
  // permission as a notice. Reading the wrong one would give an empty text.
  const std::string shown = c.searching ? BoxText() : TakeNotice();
  if (!c.refusal.empty()) {
    EXPECT_EQ(shown, c.refusal);
    PopupManager::Instance().CloseMessageBox();
    return;
  }
  EXPECT_EQ(BoxText(), "Remove nu2?");
  Yes();
  Settle();
  EXPECT_EQ(Sent(kKickCommand), 1u);
  EXPECT_EQ(ClanModel::Instance().FindMember("u2"), nullptr);
  // The list held the own record and u2, so one row is left after the removal.
  EXPECT_EQ(w->memberList->GetItemCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Permissions, ClanRemovalTest,
                         ::testing::Values(RemovalCase{"in war", true, false, "t4658"},
                                           RemovalCase{"no permission", false, false, "t3253"},
                                           RemovalCase{"allowed", false, true, ""}));

// A friend made or dropped on the member card is told to the chat service
// too, with the player's and the member's user ids.
TEST_F(ClanMembershipTest, BefriendingStopsAtFiftyFriends) {
  // Collects the target user ids of the signed requests to one path. It runs up to 400 frames and
  // stops at the first pass that finds one, so a request is not gathered twice. An empty result
  // means that nothing arrived in all those frames, so checking for absence takes the full wait.
  const auto told = [this](std::string_view path) {
    std::vector<std::string> targets;
    for (int frame = 0; frame < 400 && targets.empty(); ++frame) {
      for (const auto& request : server_->signedRequests()) {
        if (request.path != "/" + std::string(path)) continue;
        for (const auto& [key, value] : request.params) {
          if (key == ProtocolKeys::kChatTargetUser) targets.push_back(value);
        }
      }
      if (targets.empty()) {
        Frame(0.02f);
        // The short sleep gives the server time to receive the request between frames; 400 sleeps
        // of 300 microseconds add up to at least 0.12 seconds.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
      }
    }
    return targets;
  };
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  ServerConfig::SetEndpointAddresses(Endpoint::Chat, server_->HostUrl("/"), server_->Url("/"));
  ServerConfig::ApplyNormalOrder();  // the lists were built at the opening
  // Each chat path gets an empty JSON object as its answer, so that the requests for adding and
  // removing a friend both have something to reach.
  for (std::string_view path : ServerConfig::kChatPaths) {
    server_->ServeSigned("/" + std::string(path), "", [](const FakeGameServer::Signed&) { return std::string("{}"); });
  }
  JoinLocally(*w, 3, {Member("u2", 3)});
  TapRow(w->memberList.Get(), 1);
  ClanWindow::CardLayout& card = w->cardLayouts[ClanWindow::kMemberLayout];
  auto& friends = FriendListService::Instance().GetFriends();
  // Filler entries bring the list to the limit: at 50 the tap is refused with a notice, at 49 it
  // opens the confirmation. The reference is to the service's own list, so resizing it changes
  // what the window counts.
  friends.resize(50);
  Tap(card.nonFriendButton.Get());
  EXPECT_EQ(TakeNotice(), "t4506");
  friends.resize(49);
  Tap(card.nonFriendButton.Get());
  EXPECT_EQ(BoxText(), "t4505");
  Yes();
  EXPECT_TRUE(FriendListService::Instance().IsFriend("u2"));
  // The two buttons trade places as soon as the box is confirmed, before the chat request is
  // looked for.
  EXPECT_TRUE(Visible(card.friendButton));
  EXPECT_FALSE(Visible(card.nonFriendButton));
  EXPECT_EQ(told("chat/friend/add"), std::vector<std::string>{"u2"});
  EXPECT_TRUE(told("chat/friend/remove").empty());

  Tap(card.friendButton.Get());
  Yes();
  EXPECT_FALSE(FriendListService::Instance().IsFriend("u2"));
  EXPECT_EQ(told("chat/friend/remove"), std::vector<std::string>{"u2"});
}

TEST_F(ClanMembershipTest, AcceptingAnApplicantIntoAFullClanIsRefusedWithoutARequest) {
  ClanWindow* w = OpenOutside();
  ASSERT_NE(w, nullptr);
  JoinLocally(*w, 1, {});
  ClanModel& clan = ClanModel::Instance();
  ClanMember applicant = Member("u5", 3);
  // The same applicant has two open requests, so a refusal that dropped even one of them would
  // show in the count at the end.
  clan.applicants.insert_or_assign(11, applicant);
  clan.applicants.insert_or_assign(12, applicant);
  w->SetPage(ClanWindow::kJoinRequestsPage);
  TapRow(w->joinRequestList.Get(), 0);
  ASSERT_TRUE(Visible(w->joinRequestPanel));
  // Without a clan level row the clan has room for nobody.
  Tap(w->joinRequestAcceptButton.Get());
  EXPECT_EQ(TakeNotice(), "t127");
  Settle();
  // Counted after Settle, so that a request sent a few frames late would still be noticed.
  EXPECT_EQ(Sent(kAcceptCommand), 0u);

  // A local refusal: the requests stay.
  EXPECT_EQ(clan.GetApplicantCount(), 2);
}

TEST_F(ClanMembershipTest, AVisitLoadsTheMembersOrTheApplicantsBaseBehindTheWaitWindow) {
  // The window type has to be registered before the visit, because the test later fetches it from
  // the WindowManager by its type.
  ServerWaitWindow::RegisterWindow();
  for (const bool applicant : {false, true}) {
    SCOPED_TRACE(applicant ? "applicant" : "member");
    ClanWindow* w = OpenOutside();
    ASSERT_NE(w, nullptr);
    // A leader answers applicants; a member's card is seen in the member layout.
    JoinLocally(*w, applicant ? 1 : 3, {Member("u2", 3)});
    ClanModel& clan = ClanModel::Instance();
    // These values feed the visited player's card: a member's card gets clan id 7 and the emblem
    // 12 as the text "12". An applicant's card must stay without both, although the own clan has
    // them.
    clan.ownClan.id = 7;
    clan.ownClan.emblem = 12;
    clan.applicants.insert_or_assign(11, Member("u5", 3));
    // The visited base: an empty layout.
    ScriptReply(BaseLayoutModeRequest::kCommand, JsonCodec::Deserialize("[]"));
    // Taken anew in each pass, because the count goes on growing across the loop and only the one
    // request of this visit is meant.
    const size_t layouts = Sent(BaseLayoutModeRequest::kCommand);
    if (applicant) {
      w->SetPage(ClanWindow::kJoinRequestsPage);
      TapRow(w->joinRequestList.Get(), 0);
      Tap(w->joinRequestVisitButton.Get());
    } else {
      TapRow(w->memberList.Get(), 1);
      Tap(w->cardLayouts[ClanWindow::kMemberLayout].furtherButtons[1].Get());
    }
    // Read right after the tap and before Settle: the selected player is set, the clan window
    // closed and the wait window open without an answer from the server.
    const PlayerSummary* card = FriendListService::Instance().GetSelectedPlayer();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->userId, applicant ? "u5" : "u2");
    EXPECT_EQ(card->nickname, applicant ? "nu5" : "nu2");
    // Only a member's card carries the own clan.
    EXPECT_EQ(card->inClan, !applicant);
    EXPECT_EQ(card->clanId, applicant ? 0 : 7);
    EXPECT_EQ(card->clanBadge.value_or(""), applicant ? "" : "12");
    EXPECT_FALSE(w->IsOpen());
    auto* wait = WindowManager::Instance().Get<ServerWaitWindow>();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->IsOpen());
    Settle();
    EXPECT_EQ(Sent(BaseLayoutModeRequest::kCommand), layouts + 1) << "the visited base's layout is asked for";
    // Closed by hand so that the next pass does not find the wait window still open from this one.
    wait->Close();
  }
}

}  // namespace
}  // namespace game
