// The own clan page's header and war section as the player's rank, flags
// and the war's state decide them.

#include "game/screens/clan/ClanWindowFixture_test.h"

#include <memory>

#include "game/api/ServerApiCalls.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/platform/AccountSession.h"
#include "game/screens/entry_board/BoardSignUpPopup.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

using namespace game::testing;

// Checks what the own clan page shows for a given player and war. Each test opens the window
// through the bar, puts the war singletons or a scripted reply in place, and calls ShowClanPage,
// which writes the own clan and player straight into ClanModel and enters the page so that it is
// filled from them. Tables of cases vary rank, flags, war state and reply, and the assertions read
// the buttons, labels and member row back. Since the page is filled when it is entered, the state
// must be set before ShowClanPage is called.
class ClanHeaderTest : public BuildingWindowsTest, protected ClanWindowPart<ClanHeaderTest> {
  friend class ClanWindowPart<ClanHeaderTest>;

 protected:
  using ClanWindowPart::OpenThroughBar, ClanWindowPart::Settle, ClanWindowPart::Box;
  void SetUp() override { SetUpClanWindow(); }
  void TearDown() override {
    // The war model is a singleton that outlives the test; participants left in it would reach the
    // next one.
    ClanWarModel::Instance().Reset();
    TearDownClanWindow();
  }
  // The own clan page for the player at the rank and with status flags 4 to 6.
  void ShowClanPage(ClanWindow& w, int32_t rank, bool board, bool flag5, bool flag6) {
    ClanModel& clan = ClanModel::Instance();
    clan.SetClanId(7);
    clan.inClan = true;
    clan.ownClan.name = "Wolves";
    clan.ownClan.anyMemberFlagged = true;
    clan.ownMember.userId = AccountSession::Instance().GetUserId();
    clan.ownMember.rank = rank;
    // The array counts from 0 and GetStatusFlag from 1, so index 3 is the board flag the window
    // reads as flag 4.
    clan.ownMember.statusFlags[3] = board;
    clan.ownMember.statusFlags[4] = flag5;
    clan.ownMember.statusFlags[5] = flag6;
    // The table holds its own copy of the member, so this comes after the rank and flags are
    // written. It also gives the member list its single row.
    clan.ownClan.members.insert_or_assign(clan.ownMember.userId, clan.ownMember);
    // Passing through the landing page means the clan page is entered anew, wherever the window
    // stood before.
    w.SetPage(ClanWindow::kLandingPage);
    w.SetPage(ClanWindow::kClanPage);
  }
};

enum War { kNone, kSearching, kPhaseListed, kPhaseAbsent };
struct WarSectionCase {
  const char* name;
  int32_t rank;
  bool flag5, flag6;
  War war;
  // firstShown also decides where the second button is expected: place 1 beside a visible first
  // button, otherwise place 0.
  bool firstShown, secondUsable, optUsable;
};
using ClanWarSectionTest = ClanCaseTest<ClanHeaderTest, WarSectionCase>;

TEST_P(ClanWarSectionTest, TheWarSectionFollowsRankFlagsAndTheWar) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  const WarSectionCase& c = GetParam();
  SCOPED_TRACE(c.name);
  // Both singletons are emptied first, so a case that sets neither of them runs with no war at
  // all.
  ClanWarState::Instance().Reset();
  ClanWarModel::Instance().Reset();
  if (c.war == kSearching) ClanWarState::Instance().MarkSearching();
  if (c.war == kPhaseListed || c.war == kPhaseAbsent) {
    auto timing = std::make_shared<ClanWarTiming>();
    timing->participating = 1;
    // No search time and 600 seconds of the first phase: the cases count on this reading as a
    // started phase.
    timing->searchSeconds = -1;
    timing->phase1Seconds = 600;
    ClanWarState::Instance().ApplyTiming(timing);
    auto me = std::make_shared<ClanWarOwnParticipant>();
    // The participant list has a single entry either way; under another id it leaves the player
    // absent.
    me->userId = c.war == kPhaseListed ? AccountSession::Instance().GetUserId() : "someone";
    ClanWarModel::Instance().ApplyParticipants({me}, {});
  }
  // Every case starts from usable buttons: the section never enables the second.
  w->warSectionButtons[1]->Enable();
  ShowClanPage(*w, c.rank, false, c.flag5, c.flag6);
  EXPECT_EQ(Visible(w->tabSlots[1]), c.rank != 3);
  EXPECT_EQ(Visible(w->warSectionButtons[0]), c.firstShown);
  EXPECT_TRUE(Visible(w->warSectionButtons[1]));
  EXPECT_EQ(w->warSectionButtons[1]->transform()->localPosition(), w->warSectionRest[c.firstShown ? 1 : 0])
      << "a plain member's second button takes the first one's place";
  EXPECT_EQ(Enabled(w->warSectionButtons[1]), c.secondUsable);
  EXPECT_EQ(Enabled(w->warOptInButton), c.optUsable);
  EXPECT_EQ(Enabled(w->warOptOutButton), c.optUsable);
}

// The second button's results follow the lock rule. Flag 5 alone frees a member, and an officer
// needs no flag because ShowClanPage marks the clan as having a flagged member. In the searching
// case flag 6 rules the lock out, so it is the war's own flag that disables the button.
INSTANTIATE_TEST_SUITE_P(
    RanksAndWars, ClanWarSectionTest,
    ::testing::Values(WarSectionCase{"member", 3, true, false, kNone, false, true, true},
                      WarSectionCase{"member without flags 5 and 6", 3, false, false, kNone, false, false, true},
                      WarSectionCase{"officer", 2, false, false, kNone, true, true, true},
                      WarSectionCase{"searching", 1, true, true, kSearching, true, false, false},
                      WarSectionCase{"a phase, the player listed", 2, true, true, kPhaseListed, true, true, false},
                      WarSectionCase{"a phase, the player absent", 2, true, true, kPhaseAbsent, true, true, true}));

struct OwnBoardCase {
  int32_t rank;
  bool board, flag5;
  // shownUsable is for whichever button is visible; for a leader, who sees neither, it is not
  // checked.
  bool signUpShown, withdrawShown, shownUsable;
};
using ClanOwnBoardTest = ClanCaseTest<ClanHeaderTest, OwnBoardCase>;

TEST_P(ClanOwnBoardTest, TheOwnBoardButtonsShowTheFlagAndGreyWithoutTheFifthFlag) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  const OwnBoardCase& c = GetParam();
  SCOPED_TRACE(::testing::Message() << "rank " << c.rank << " board " << c.board << " flag 5 " << c.flag5);
  ShowClanPage(*w, c.rank, c.board, c.flag5, false);
  EXPECT_EQ(Visible(w->ownBoardSignUpButton), c.signUpShown);
  EXPECT_EQ(Visible(w->ownBoardWithdrawButton), c.withdrawShown);
  const engine::Ref<Button2D>& shown = c.signUpShown ? w->ownBoardSignUpButton : w->ownBoardWithdrawButton;
  if (c.signUpShown || c.withdrawShown) {
    EXPECT_EQ(Enabled(shown), c.shownUsable);
  }
  EXPECT_EQ(TextOf(w->clanHeader.nameLabel), "Wolves");
}

// The last row is the greyed withdraw button: flag 4 is set, so withdraw is shown, but flag 5 is
// missing.
INSTANTIATE_TEST_SUITE_P(RanksAndFlags, ClanOwnBoardTest,
                         ::testing::Values(OwnBoardCase{1, false, true, false, false, false},
                                           OwnBoardCase{2, false, true, true, false, true},
                                           OwnBoardCase{3, true, true, false, true, true},
                                           OwnBoardCase{3, false, false, true, false, false},
                                           OwnBoardCase{2, true, false, false, true, false}));

TEST_F(ClanHeaderTest, TheOwnBoardButtonOpensTheBoardPopupForThePlayerHimself) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  BoardSignUpPopup::RegisterWindow();
  ShowClanPage(*w, 3, true, true, false);
  Tap(w->ownBoardWithdrawButton.Get());
  auto* popup = WindowManager::Instance().Get<BoardSignUpPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->mode, BoardSignUpPopup::Mode::Withdraw);
  EXPECT_EQ(popup->userId, "") << "no member: the player";
  EXPECT_EQ(TextOf(w->clanHeader.membersLabel), "1/0") << "without a clan level row the clan has no room";
}

// The sign-up reply sets the member's board flag in the open window: the
// own buttons and the member row's board pair follow; a refusal keeps it.
struct SignUpReplyCase {
  const char* name;
  int32_t status;
  bool boardAfter;
};
using ClanSignUpReplyTest = ClanCaseTest<ClanHeaderTest, SignUpReplyCase>;

TEST_P(ClanSignUpReplyTest, TheBoardSignUpReplySetsTheFlagTheWindowShows) {
  ClanWindow* w = OpenThroughBar();
  ASSERT_NE(w, nullptr);
  Settle();
  BoardSignUpPopup::RegisterWindow();
  const SignUpReplyCase& c = GetParam();
  SCOPED_TRACE(c.name);
  ShowClanPage(*w, 3, true, true, false);
  // Scripted before the popup's button is tapped, so that the answer is ready when the command
  // goes out.
  ScriptReply(430011, JsonCodec::Deserialize(R"({"status":)" + std::to_string(c.status) + "}"));
  Tap(w->ownBoardWithdrawButton.Get());
  auto* popup = WindowManager::Instance().Get<BoardSignUpPopup>();
  ASSERT_TRUE(popup != nullptr && popup->IsOpen());
  Tap(popup->secondButton.Get());
  Settle();
  // A reply may bring up a message box; it is closed so that the later taps reach the window.
  if (MessageBoxPopup* box = Box()) box->Close();
  EXPECT_EQ(ClanModel::Instance().ownMember.GetStatusFlag(ClanWindow::kBoardFlag), c.boardAfter);
  EXPECT_EQ(Visible(w->ownBoardWithdrawButton), c.boardAfter);
  EXPECT_EQ(Visible(w->ownBoardSignUpButton), !c.boardAfter);
  // Row 0 is the player, the clan's single member. Only the off mark is checked, because the on
  // mark also depends on the player's main level.
  auto* off = CellPart<Element2D>(*w->memberList, 0, ClanWindow::kMemberOptionOff);
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->IsVisible(), !c.boardAfter);
  // The rest needs a board flag that is still set, so it runs for the refused reply alone.
  if (!c.boardAfter) return;

  // Closed, the window has left the notification: the reply still records
  // the flag in the model, and the window's buttons stay as they were.
  ASSERT_TRUE(Visible(w->ownBoardWithdrawButton));
  Tap(w->closeButton.Get());
  ASSERT_FALSE(w->IsOpen());
  ScriptReply(430011, JsonCodec::Deserialize(R"({"status":0})"));
  ServerApi::SetMemberBoardFlag(false, -1);
  Settle();
  EXPECT_FALSE(ClanModel::Instance().ownMember.GetStatusFlag(ClanMember::kBoardFlag));
  // The model keeps the player twice, as ownMember and in the clan's member table, and the reply
  // has to reach both.
  const ClanMember* listed = ClanModel::Instance().FindMember(ClanModel::Instance().ownMember.userId);
  ASSERT_NE(listed, nullptr);
  EXPECT_FALSE(listed->GetStatusFlag(ClanMember::kBoardFlag));
  EXPECT_TRUE(Visible(w->ownBoardWithdrawButton)) << "a closed window is not redrawn";
}

// Status 0 clears the flag and -4, a refusal, leaves it.
INSTANTIATE_TEST_SUITE_P(Replies, ClanSignUpReplyTest,
                         ::testing::Values(SignUpReplyCase{"taken", 0, false}, SignUpReplyCase{"refused", -4, true}));

}  // namespace
}  // namespace game
